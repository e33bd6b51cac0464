// The game record: entering moves and passes, navigation, replay, the move-list check
// and the "rev" file format (little-endian 32-bit fields, 21-byte header, 20 bytes per
// entry with the square before the colour).
#include "game/Partie.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "board/Konstanten.h"
#include "board/ZugGenerator.h"
#include "game/ZugText.h"

namespace {

constexpr const char* kTextNichtOeffnen = "Cannot open file.";
constexpr const char* kTextKeinePartie = "This file ist not a correct game file.";

// File layout.
constexpr unsigned char kMagie[5] = {'F', 'R', 'e', 'v', '\0'};
constexpr int32_t kFormatNummer = 8;
constexpr size_t kKopfGroesse = 21;
constexpr size_t kSatzGroesse = 20;

struct TDateiSchliesser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using TDatei = std::unique_ptr<std::FILE, TDateiSchliesser>;

void Schreibe32(unsigned char* ziel, int32_t wert) {
  const uint32_t u = static_cast<uint32_t>(wert);
  for (int i = 0; i < 4; ++i) ziel[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t Lese32(const unsigned char* quelle) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(quelle[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// Reads four bytes as a little-endian number; false at the end of the file.
bool Lese32(std::FILE* f, int32_t& wert) {
  unsigned char b[4];
  if (std::fread(b, 1, 4, f) != 4) return false;
  wert = Lese32(b);
  return true;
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
  // 1. - 2.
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
}

void TPartie::Uebernehmen(const TPartie& quelle, bool neuGeaendert) {
  beendet = quelle.beendet;
  anzahl = quelle.anzahl;
  index = quelle.index;
  eintraege = quelle.eintraege;
  geaendert = neuGeaendert;
}

const TPartieEintrag& TPartie::Eintrag(int32_t k) const {
  return eintraege[std::max(std::min(k, anzahl), 1)];
}

// 4. The colour to move at the current index.
int32_t TPartie::AmZug() const {
  // 1. The record does not know the first mover at the start position.
  if (IstBeendet() || index == 0) return 0;
  // 2. The other colour passed next, so the same colour moves again.
  if (index < anzahl && eintraege[index + 1].pass) return eintraege[index].farbe;
  // 3.
  return Gegner(eintraege[index].farbe);
}

// 5. Replay entries 1 .. k; an index above the count replays the whole list once.
TStellung TPartie::StellungBeiIndex(int32_t k) const {
  TStellung stellung;
  stellung.Grundstellung();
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
  // 1. An empty list is valid.
  if (anzahl == 0) return true;
  // 2. Start position; the first entry decides the first colour.
  TStellung stellung;
  stellung.Grundstellung();
  int32_t erwartet = eintraege[1].farbe;
  // 3. - 4. Colours alternate; a pass needs a full board or no move of the passer.
  for (int32_t j = 1; j <= anzahl; ++j) {
    const TPartieEintrag& e = eintraege[j];
    if (e.farbe != erwartet) return false;
    if (e.farbe != kFarbe1 && e.farbe != kFarbe2) return false;
    if (e.pass) {
      if (stellung.Leer() > 0) {
        TZugGenerator generator = ZugGeneratorStarten(stellung, e.farbe);
        stellung.NaechsterZug(generator);
        if (generator.Gefunden()) return false;
      }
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

bool TPartie::Speichern(const std::string& dateiName) {
  // 1. Open, creating or truncating.
  TDatei datei(std::fopen(dateiName.c_str(), "wb"));
  if (!datei) {
    Melden(kTextNichtOeffnen);
    return false;
  }
  // 2. - 3. Header and one record per entry, built in memory and written at once.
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
  // 4. Write errors after a successful open are not reported.
  std::fwrite(puffer, 1, static_cast<size_t>(satz - puffer), datei.get());
  datei.reset();
  geaendert = false;
  return true;
}

TLadeErgebnis TPartie::Laden(const std::string& dateiName) {
  // 1. Open; a folder opens on Linux but is no file.
  std::error_code fehler;
  TDatei datei(std::filesystem::is_directory(dateiName, fehler) ? nullptr : std::fopen(dateiName.c_str(), "rb"));
  if (!datei) {
    Melden(kTextNichtOeffnen);
    return TLadeErgebnis::NichtGeoeffnet;
  }
  std::FILE* f = datei.get();
  // 2. Magic (exact, case-sensitive) and format number; a wrong header leaves the record.
  unsigned char magie[sizeof kMagie];
  int32_t format = 0;
  if (std::fread(magie, 1, sizeof magie, f) != sizeof magie || std::memcmp(magie, kMagie, sizeof kMagie) != 0 ||
      !Lese32(f, format) || format != kFormatNummer) {
    datei.reset();
    Melden(kTextKeinePartie);
    return TLadeErgebnis::KeinePartieDatei;
  }
  // 3. Game-over flag (any nonzero value), count and index. From here on a fault clears
  //    the record. A negative count or index is as wrong as one that is too large.
  int32_t flag = 0, zahl = 0, stelle = 0;
  bool korrekt = Lese32(f, flag) && Lese32(f, zahl) && Lese32(f, stelle) && zahl >= 0 && zahl <= kKapazitaet;
  // 4. Up to count records; whatever follows them is ignored.
  if (korrekt) {
    beendet = flag != 0;
    SlotsLeeren(1);
    anzahl = zahl;
    index = stelle;
    for (int32_t j = 1; j <= anzahl; ++j) {
      unsigned char satz[kSatzGroesse];
      if (std::fread(satz, 1, kSatzGroesse, f) != kSatzGroesse) {
        korrekt = false;
        break;
      }
      TPartieEintrag& e = eintraege[j];
      e.farbe = Lese32(satz + 4);
      e.pass = Lese32(satz + 8) != 0;
      e.feld = e.pass ? -1 : Lese32(satz);
      e.zugzeit = TZeit(Lese32(satz + 12));
      e.gesamtzeit = TZeit(Lese32(satz + 16));
    }
  }
  // 5. Close; index within the list and a legal move list.
  datei.reset();
  korrekt = korrekt && index >= 0 && index <= anzahl && IstGueltig();
  if (korrekt) {
    geaendert = false;
    return TLadeErgebnis::Geladen;
  }
  // 6. Rejected contents clear the record.
  Melden(kTextKeinePartie);
  Zuruecksetzen();
  return TLadeErgebnis::Verworfen;
}

void TPartie::Melden(const char* text) const {
  if (meldungen) meldungen->Zeigen(text, TBoxKnoepfe::Ok, TBoxSymbol::Keines);
}

void TPartie::SlotsLeeren(int32_t erster) {
  for (int32_t j = std::max(erster, 1); j <= kKapazitaet; ++j) eintraege[j] = TPartieEintrag{};
}
