// The game record: entering moves and passes, navigation, replay, the move-list check
// and the "rev" file format (little-endian 32-bit fields, 21-byte header, 20 bytes per
// entry with the square before the colour).
#include "game/Partie.h"

#include <algorithm>
#include <cstring>

#include "board/Konstanten.h"
#include "game/ZugText.h"
#include "platform/AtomarSchreiben.h"
#include "platform/LeseDatei.h"
#include "platform/StringTabelle.h"

namespace {

constexpr const char* kTextNichtOeffnen = "Cannot open file.";
constexpr const char* kTextKeinePartie = "This file ist not a correct game file.";

// File layout.
constexpr unsigned char kMagie[5] = {'F', 'R', 'e', 'v', '\0'};
constexpr int32_t kFormatNummer = 8;
constexpr size_t kKopfGroesse = 21;
constexpr size_t kSatzGroesse = 20;

void Schreibe32(unsigned char* ziel, int32_t wert) {
  const uint32_t u = static_cast<uint32_t>(wert);
  for (int i = 0; i < 4; ++i) ziel[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t Lese32(const unsigned char* quelle) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(quelle[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace

TPartie::TPartie(TMeldungsBox* meldungen) : meldungen(meldungen) {}

// 1. Enter a move; appended while browsing, it cuts off the rest of the list.
void TPartie::ZugEintragen(const TZug& zug, TZeit zugzeit, TZeit gesamtzeit) {
  // 1. A new entry means the game goes on.
  beendet = false;
  // 2. Drop what follows, but keep a pass that follows directly: the same colour passed
  //    in the same position, so the new move is the other colour's reply to it.
  if (index < anzahl) {
    if (eintraege[index + 1].pass) ++index;
    SlotsLeeren(index + 1);
    anzahl = index;
  }
  // 3. - 5. Append and mark the list changed.
  ++anzahl;
  ++index;
  eintraege[anzahl] = {zug.farbe, zug.feld, false, zugzeit, gesamtzeit};
  geaendert = true;
}

// 2. Enter a pass; the index rests on it.
void TPartie::PassEintragen(int32_t farbe, TZeit zugzeit, TZeit gesamtzeit) {
  beendet = false;
  if (index < anzahl) {
    SlotsLeeren(index + 1);
    anzahl = index;
  }
  ++anzahl;
  ++index;
  eintraege[anzahl] = {farbe, 0, true, zugzeit, gesamtzeit};
  geaendert = true;
}

// 3. Go to index k, stepping over a pass in the direction of travel.
void TPartie::SetzeIndex(int32_t k) {
  // 1. - 2. Nothing to do at the same index.
  if (k == index) return;
  const bool vorwaerts = k > index;
  // 3. Clamp to 0 .. count.
  index = std::clamp(k, 0, anzahl);
  // 4. A pass that is the last entry is the resting place when moving forward onto it.
  if (index > 0 && eintraege[index].pass) {
    index = vorwaerts ? std::min(index + 1, anzahl) : index - 1;
  }
}

void TPartie::Beenden() { beendet = true; }

void TPartie::Zuruecksetzen() {
  beendet = false;
  SlotsLeeren(1);
  anzahl = 0;
  SetzeIndex(0);
  geaendert = false;
  start = TStartStellung{};
}

void TPartie::StartSetzen(const TStartStellung& neu) {
  start = neu;
  if (start.amZug != kFarbe2) start.amZug = kFarbe1;
}

const TPartieEintrag& TPartie::Eintrag(int32_t k) const {
  return eintraege[std::max(std::min(k, anzahl), 1)];
}

// 4. The colour to move at the current index.
int32_t TPartie::AmZug() const {
  // 1. The record does not know the first mover at the standard start; a set-up start
  //    names its side to move, which may have passed in entry 1.
  if (IstBeendet()) return 0;
  if (index == 0) {
    if (start.IstStandard()) return 0;
    return anzahl > 0 && eintraege[1].pass ? Gegner(eintraege[1].farbe) : start.amZug;
  }
  // 2. The other colour passed next, so the same colour moves again.
  if (index < anzahl && eintraege[index + 1].pass) return eintraege[index].farbe;
  // 3. Otherwise the colours alternate.
  return Gegner(eintraege[index].farbe);
}

// 5. Replay entries 1 .. k; an index above the count replays the whole list once.
TStellung TPartie::StellungBeiIndex(int32_t k) const {
  TStellung stellung = start.Stellung();
  const int32_t ende = std::min(k, anzahl);
  for (int32_t j = 1; j <= ende; ++j) {
    const TPartieEintrag& e = Eintrag(j);
    if (e.pass) continue;
    stellung.SteineUmdrehen(e.feld, e.farbe);
    stellung.SteinSetzen(e.feld, e.farbe);
  }
  return stellung;
}

// 6. The check of a loaded move list.
bool TPartie::IstGueltig() const {
  // 1. An empty list is valid; a set-up start must leave a side a move.
  if (!start.IstStandard() && start.Art() == TStartStellung::TArt::KeinZug) return false;
  if (anzahl == 0) return true;
  // 2. Start position; the first entry decides the first colour, or a set-up start does.
  TStellung stellung = start.Stellung();
  int32_t erwartet = start.IstStandard() ? eintraege[1].farbe : start.amZug;
  // 3. - 4. Colours alternate; a pass needs a full board or no move of the passer.
  for (int32_t j = 1; j <= anzahl; ++j) {
    const TPartieEintrag& e = eintraege[j];
    if (e.farbe != erwartet) return false;
    if (e.farbe != kFarbe1 && e.farbe != kFarbe2) return false;
    if (e.pass) {
      // Every square counts, the centre squares of a set-up start too.
      if (stellung.Leer() > 0 && stellung.HatZug(e.farbe)) return false;
    } else {
      if (e.feld < 0 || e.feld >= kAnzahlFelder) return false;
      if (!stellung.IstLegal(e.feld, e.farbe)) return false;
      stellung.ZugAusfuehren(e.Zug());
    }
    erwartet = Gegner(erwartet);
  }
  return true;
}

// 7. "xy; " per entry, "--; " for a pass.
std::string TPartie::AlsText() const {
  std::string text;
  for (int32_t j = 1; j <= anzahl; ++j) {
    const TPartieEintrag& e = eintraege[j];
    text += e.pass ? std::string("--") : ZugText(e.Zug());
    text += "; ";
  }
  return text;
}

int32_t TPartie::SucheZug(int32_t buchstabe, int32_t ziffer) const {
  for (int32_t j = 1; j <= anzahl; ++j) {
    const TPartieEintrag& e = eintraege[j];
    if (!e.pass && e.feld / 8 + 1 == buchstabe && e.feld % 8 + 1 == ziffer) return j;
  }
  return 0;
}

std::string TPartie::DateiInhalt() const {
  // 1. - 3. Header and one record per entry, built in memory.
  unsigned char puffer[kKopfGroesse + kSatzGroesse * kKapazitaet];
  std::memcpy(puffer, kMagie, sizeof kMagie);
  Schreibe32(puffer + 5, kFormatNummer);
  Schreibe32(puffer + 9, beendet ? 1 : 0);
  Schreibe32(puffer + 13, anzahl);
  Schreibe32(puffer + 17, index);
  unsigned char* satz = puffer + kKopfGroesse;
  for (int32_t j = 1; j <= anzahl; ++j, satz += kSatzGroesse) {
    const TPartieEintrag& e = eintraege[j];
    Schreibe32(satz, e.feld);
    Schreibe32(satz + 4, e.farbe);
    Schreibe32(satz + 8, e.pass ? 1 : 0);
    Schreibe32(satz + 12, e.zugzeit.Wert());
    Schreibe32(satz + 16, e.gesamtzeit.Wert());
  }
  return std::string(reinterpret_cast<const char*>(puffer), static_cast<size_t>(satz - puffer));
}

bool TPartie::Speichern(const std::string& dateiName) {
  // A game file has no room for a start of its own.
  if (!start.IstStandard()) {
    Melden(LadeString(kStrAufstellungKeineDatei).c_str());
    return false;
  }
  // 4. The file is replaced as a whole or not at all, so a failed save keeps the game
  //    saved before; a write error is reported like a file that cannot be opened.
  switch (AtomarSchreiben(dateiName, DateiInhalt())) {
    case TSchreibErgebnis::Geschrieben: break;
    case TSchreibErgebnis::NichtGeoeffnet: Melden(kTextNichtOeffnen); return false;
    case TSchreibErgebnis::Schreibfehler: Melden(LadeString(kStrSpeichernFehler).c_str()); return false;
  }
  geaendert = false;
  return true;
}

TLadeErgebnis TPartie::Laden(const std::string& dateiName) {
  // The file is read into a record of its own; this one changes only when all of it is right.
  TPartie gelesen;
  const TLadeErgebnis ergebnis = gelesen.DateiLesen(dateiName);
  switch (ergebnis) {
    case TLadeErgebnis::Geladen: TPartie::Uebernehmen(gelesen); break;
    case TLadeErgebnis::NichtGeoeffnet: Melden(kTextNichtOeffnen); break;
    case TLadeErgebnis::KeinePartieDatei:
    case TLadeErgebnis::Verworfen: Melden(kTextKeinePartie); break;
  }
  return ergebnis;
}

TLadeErgebnis TPartie::DateiLesen(const std::string& dateiName) {
  // 1. Open; only a regular file (a folder, a pipe or a device is no game file, and a pipe
  //    would keep the program waiting).
  TLeseDatei datei;
  if (datei.Oeffnen(dateiName) != TOeffnenErgebnis::Geoeffnet) return TLadeErgebnis::NichtGeoeffnet;
  // 2. Magic (exact, case-sensitive) and format number.
  unsigned char kopf[kKopfGroesse];
  const int64_t kopfGelesen = datei.Lesen(kopf, kKopfGroesse);
  if (kopfGelesen < 9 || std::memcmp(kopf, kMagie, sizeof kMagie) != 0 || Lese32(kopf + 5) != kFormatNummer) {
    return TLadeErgebnis::KeinePartieDatei;
  }
  // 3. Game-over flag (any nonzero value), count and index. A negative count or index is
  //    as wrong as one that is too large.
  if (kopfGelesen != static_cast<int64_t>(kKopfGroesse)) return TLadeErgebnis::Verworfen;
  const int32_t zahl = Lese32(kopf + 13);
  if (zahl < 0 || zahl > kKapazitaet) return TLadeErgebnis::Verworfen;
  beendet = Lese32(kopf + 9) != 0;
  anzahl = zahl;
  index = Lese32(kopf + 17);
  // 4. Up to count records; whatever follows them is ignored.
  unsigned char saetze[kSatzGroesse * kKapazitaet];
  const size_t laenge = kSatzGroesse * static_cast<size_t>(anzahl);
  if (datei.Lesen(saetze, laenge) != static_cast<int64_t>(laenge)) return TLadeErgebnis::Verworfen;
  for (int32_t j = 1; j <= anzahl; ++j) {
    const unsigned char* satz = saetze + kSatzGroesse * static_cast<size_t>(j - 1);
    TPartieEintrag& e = eintraege[j];
    e.farbe = Lese32(satz + 4);
    e.pass = Lese32(satz + 8) != 0;
    e.feld = e.pass ? -1 : Lese32(satz);
    e.zugzeit = TZeit(Lese32(satz + 12));
    e.gesamtzeit = TZeit(Lese32(satz + 16));
  }
  // 5. Index within the list, a legal move list and times of a real game.
  if (!IstVollstaendigGueltig()) return TLadeErgebnis::Verworfen;
  geaendert = false;
  return TLadeErgebnis::Geladen;
}

void TPartie::Uebernehmen(const TPartie& quelle) {
  TMeldungsBox* const box = meldungen;
  *this = quelle;
  meldungen = box;
}

bool TPartie::ZeitenGueltig() const {
  // Each colour's time in all is its largest total; every single time is within the limit
  // too, so the sum cannot overflow.
  int32_t groesste[3] = {0, 0, 0};
  for (int32_t j = 1; j <= anzahl; ++j) {
    const TPartieEintrag& e = eintraege[j];
    const int32_t zug = e.zugzeit.Wert();
    const int32_t gesamt = e.gesamtzeit.Wert();
    if (zug < 0 || zug > kGroessteSpielzeit || gesamt < 0 || gesamt > kGroessteSpielzeit) return false;
    const int32_t farbe = e.farbe == kFarbe2 ? kFarbe2 : kFarbe1;
    groesste[farbe] = std::max(groesste[farbe], gesamt);
  }
  return groesste[kFarbe1] + groesste[kFarbe2] <= kGroessteSpielzeit;
}

bool TPartie::IstVollstaendigGueltig() const {
  return index >= 0 && index <= anzahl && IstGueltig() && ZeitenGueltig();
}

void TPartie::Melden(const char* text) const {
  if (meldungen) meldungen->Zeigen(text, TBoxKnoepfe::Ok, TBoxSymbol::Keines);
}

void TPartie::SlotsLeeren(int32_t erster) {
  for (int32_t j = std::max(erster, 1); j <= kKapazitaet; ++j) eintraege[j] = TPartieEintrag{};
}
