// Loading opening books from any bytes. The entries must be those of a separate reading of
// the file (sorted, unique keys, the greater depth kept, the first of equal depths; a value
// beyond +-32767 or a depth beyond 0..90 rejects the file), the settings and the message
// must follow the once-only rule, lookups must agree with the entries, the root search's
// book phase must value every move by its successor's entry, and a saved book must reload
// to the same entries.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/Stellung.h"
#include "eval/FortschrittsAnzeige.h"
#include "eval/TabellenAufbau.h"
#include "fuzz/FuzzUmgebung.h"
#include "game/Eroeffnungsbuch.h"
#include "platform/ZahlEinstellungen.h"
#include "reference/ReferenzBrett.h"
#include "search/MeldungsZiel.h"
#include "search/SuchKontext.h"
#include "search/WurzelSuche.h"
#include "search/ZugListe.h"

namespace {

using TSchluessel = std::array<uint32_t, 4>;

constexpr const char* kFehlerText =
    "File with opening book 'book.dat' is not available or corrupted. Will use an empty "
    "opening book until this is fixed.";
constexpr size_t kKennung = 5;
constexpr size_t kSatz = 24;
constexpr int32_t kGroessterWert = 32767;  // the search's infinity
constexpr int32_t kGroessteTiefe = 90;     // a leaf search of 30 below ply 60

// Settings that keep what is written.
class TMerkEinstellungen : public TZahlEinstellungen {
 public:
  int32_t LeseZahl(const std::string& schluessel, const std::string& name, int32_t vorgabe) override {
    const auto it = werte.find({schluessel, name});
    return it == werte.end() ? vorgabe : it->second;
  }
  void SchreibeZahl(const std::string& schluessel, const std::string& name, int32_t wert) override {
    werte[{schluessel, name}] = wert;
  }
  int32_t Wert(const char* name, int32_t fehlt) const {
    const auto it = werte.find({"Pfade", name});
    return it == werte.end() ? fehlt : it->second;
  }
  std::map<std::pair<std::string, std::string>, int32_t> werte;
};

class TPruefAnzeige : public TFortschrittsAnzeige {
 public:
  void NextStage() override {
    ++stufen;
    letzter = 0;
  }
  void SetStagePercent(int prozent) override {
    FUZZ_PRUEFEN(stufen > 0 && prozent >= letzter && prozent <= 100);
    letzter = prozent;
  }
  int stufen = 0;
  int letzter = 0;
};

struct TPosition {
  TStellung stellung;
  int farbe;
};

// Positions to look up: the start position with both colours and the first positions of
// a fixed game (each key takes eight images, so there are few).
const std::vector<TPosition>& Positionen() {
  static const std::vector<TPosition> positionen = [] {
    std::vector<TPosition> liste;
    std::mt19937 zufall(20240611);
    TStellung stellung;
    stellung.Grundstellung();
    liste.push_back({stellung, 1});
    liste.push_back({stellung, 2});
    int zuege = 0;
    for (const TReferenzZug& zug : ZufallsPartie(zufall)) {
      if (++zuege > 4) break;
      stellung.ZugAusfuehren(TZug{zug.farbe, zug.feld});
      liste.push_back({stellung, 3 - zug.farbe});
    }
    return liste;
  }();
  return positionen;
}

// The board a key describes when read as an image with colour 1 to move: bit pair k of the
// row code of row r is square 8r + 7 - k for rows 0-3 and 8r + k for rows 4-7; word w holds
// rows 2w (low half) and 2w + 1. False when a digit is 3.
bool AusSchluessel(const TSchluessel& schluessel, TStellung& stellung) {
  stellung.Leeren();
  for (int r = 0; r < 8; ++r) {
    const uint32_t reihe = (schluessel[r / 2] >> (16 * (r % 2))) & 0xFFFF;
    for (int k = 0; k < 8; ++k) {
      const uint32_t ziffer = (reihe >> (2 * k)) & 3;
      if (ziffer == 3) return false;
      if (ziffer != 0) stellung.SteinSetzen(r < 4 ? 8 * r + 7 - k : 8 * r + k, static_cast<int>(ziffer));
    }
  }
  return true;
}

struct TErwartet {
  int32_t tiefe;
  int32_t wert;
};

// Whether every whole record holds a value and a depth the builder can write.
bool SaetzeMoeglich(const uint8_t* d, size_t n) {
  for (size_t p = kKennung; p + kSatz <= n; p += kSatz) {
    const int32_t wert = fuzz::Lese32(d + p + 16);
    const int32_t tiefe = fuzz::Lese32(d + p + 20);
    if (wert < -kGroessterWert || wert > kGroessterWert || tiefe < 0 || tiefe > kGroessteTiefe) return false;
  }
  return true;
}

// Keeps the report lines; formatting them is part of what is checked.
class TZeilenSammler : public TMeldungsZiel {
 public:
  void ZeileHinzufuegen(const std::string& zeile) override { zeilen += zeile.size(); }
  size_t zeilen = 0;
};

// The root's book phase at a position with `farbe` to move, with the highest variation: when
// it decides, every move's value is the negated entry of its successor and within the
// search's window, and the move chosen is one of the best within the tolerance.
void PruefeBuchzug(TEroeffnungsbuch& buch, const std::map<TSchluessel, TErwartet>& erwartet, const TStellung& stellung,
                   int farbe) {
  TSuchKontext k;
  TZeilenSammler sammler;
  k.meldungen = &sammler;
  k.buch = &buch;
  k.buchBenutzen = true;
  k.variation = 2;
  k.wurzel = stellung;
  k.farbe = farbe;
  k.Zuruecksetzen();
  TZugListe liste;
  liste.Bauen(k.wurzel, k.farbe);
  if (liste.Anzahl() == 0) return;
  const bool entschieden = Buchzug(k, liste);
  FUZZ_PRUEFEN(!entschieden || erwartet.count(TEroeffnungsbuch::Schluessel(stellung, farbe)) != 0);
  if (!entschieden) return;
  int32_t bester = -kGroessterWert - 1;
  for (int i = 1; i <= liste.Anzahl(); ++i) {
    const TListenEintrag& e = liste.Eintrag(i);
    TStellung kind = stellung;
    kind.ZugAusfuehren(e.zug);
    const auto it = erwartet.find(TEroeffnungsbuch::Schluessel(kind, 3 - farbe));
    FUZZ_PRUEFEN(it != erwartet.end() && e.wert == -it->second.wert);
    FUZZ_PRUEFEN(e.wert >= -kGroessterWert && e.wert <= kGroessterWert);
    bester = std::max(bester, e.wert);
  }
  FUZZ_PRUEFEN(liste.Eintrag(1).wert >= bester - 100);
}

// The separate reading of a book file with a valid header.
std::map<TSchluessel, TErwartet> Lesen(const uint8_t* d, size_t n) {
  std::map<TSchluessel, TErwartet> buch;
  for (size_t p = kKennung; p + kSatz <= n; p += kSatz) {
    TSchluessel k;
    for (int w = 0; w < 4; ++w) k[w] = static_cast<uint32_t>(fuzz::Lese32(d + p + 4 * w));
    const TErwartet e{fuzz::Lese32(d + p + 20), fuzz::Lese32(d + p + 16)};
    const auto [it, neu] = buch.try_emplace(k, e);
    if (!neu && it->second.tiefe < e.tiefe) it->second = e;
  }
  return buch;
}

void PruefeEintraege(const TEroeffnungsbuch& buch, const std::map<TSchluessel, TErwartet>& erwartet) {
  const std::vector<TBuchEntry>& eintraege = buch.Eintraege();
  FUZZ_PRUEFEN(eintraege.size() == erwartet.size());
  size_t i = 0;
  for (const auto& [k, e] : erwartet) {
    const TBuchEntry& x = eintraege[i];
    FUZZ_PRUEFEN(x.schluessel == k && x.tiefe == e.tiefe && x.wert == e.wert);
    FUZZ_PRUEFEN(i == 0 || eintraege[i - 1].schluessel < x.schluessel);
    ++i;
  }
}

// One lookup against the separate reading.
void PruefeSuche(TEroeffnungsbuch& buch, const std::map<TSchluessel, TErwartet>& erwartet, const TStellung& stellung,
                 int farbe) {
  const auto it = erwartet.find(TEroeffnungsbuch::Schluessel(stellung, farbe));
  const bool gefunden = buch.Suchen(stellung, farbe);
  FUZZ_PRUEFEN(gefunden == (it != erwartet.end()));
  if (gefunden) {
    FUZZ_PRUEFEN(buch.LetzterWert() == it->second.wert && buch.LetzteTiefe() == it->second.tiefe);
  } else {
    FUZZ_PRUEFEN(buch.LetzterWert() == TBuchEntry{}.wert && buch.LetzteTiefe() == TBuchEntry{}.tiefe);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TabellenAufbauen();
  Positionen();
  fuzz::ScratchOrdner("buch");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string datei = (fuzz::ScratchOrdner("buch") / "Book.dat").string();
  const std::string kopie = (fuzz::ScratchOrdner("buch") / "Kopie.dat").string();
  fuzz::DateiSchreiben(datei, daten, groesse);

  TMerkEinstellungen einstellungen;
  fuzz::TAufzeichnendeBox box;
  TPruefAnzeige anzeige;
  TEroeffnungsbuch buch(&einstellungen, &box);
  const bool geladen = buch.Laden(datei, &anzeige);
  FUZZ_PRUEFEN(anzeige.stufen == 1);
  const bool kopfGut = groesse >= kKennung && std::memcmp(daten, "BRev", kKennung) == 0;
  FUZZ_PRUEFEN(geladen == (kopfGut && SaetzeMoeglich(daten, groesse)));

  if (!geladen) {
    // The message once, then "Book" = 1 keeps it quiet at the next attempt.
    FUZZ_PRUEFEN(box.meldungen.size() == 1 && box.meldungen[0].text == kFehlerText);
    FUZZ_PRUEFEN(box.meldungen[0].knoepfe == TBoxKnoepfe::Ok);
    FUZZ_PRUEFEN(einstellungen.Wert("Book", -1) == 1 && einstellungen.Wert("BookSize", -1) == -1);
    FUZZ_PRUEFEN(buch.Anzahl() == 0);
    FUZZ_PRUEFEN(!buch.Laden(datei, &anzeige) && box.meldungen.size() == 1);
    FUZZ_PRUEFEN(!buch.Suchen(Positionen()[0].stellung, 1));
    return 0;
  }

  FUZZ_PRUEFEN(box.meldungen.empty());
  const std::map<TSchluessel, TErwartet> erwartet = Lesen(daten, groesse);
  PruefeEintraege(buch, erwartet);
  FUZZ_PRUEFEN(einstellungen.Wert("Book", -1) == 0);
  FUZZ_PRUEFEN(einstellungen.Wert("BookSize", -1) == static_cast<int32_t>((groesse - kKennung) / kSatz));

  // Lookups: fixed positions, and boards decoded from the first entries' keys, which must be
  // found whenever the decoded board's canonical key is the stored one.
  for (const TPosition& p : Positionen()) PruefeSuche(buch, erwartet, p.stellung, p.farbe);
  size_t dekodiert = 0;
  for (const auto& [k, e] : erwartet) {
    if (++dekodiert > 3) break;
    TStellung stellung;
    if (!AusSchluessel(k, stellung)) continue;
    PruefeSuche(buch, erwartet, stellung, 1);
    if (TEroeffnungsbuch::Schluessel(stellung, 1) == k) {
      FUZZ_PRUEFEN(buch.Suchen(stellung, 1) && buch.LetzterWert() == e.wert);
    }
    PruefeBuchzug(buch, erwartet, stellung, 1);
  }
  for (const TPosition& p : Positionen()) PruefeBuchzug(buch, erwartet, p.stellung, p.farbe);

  // Loading the same file again merges every record with itself: nothing changes.
  FUZZ_PRUEFEN(buch.Laden(datei, &anzeige));
  PruefeEintraege(buch, erwartet);

  // Saving writes the entries in key order; the copy reloads to the same book.
  FUZZ_PRUEFEN(buch.Speichern(kopie));
  std::string bytes("BRev", kKennung);
  for (const auto& [k, e] : erwartet) {
    for (uint32_t w : k) fuzz::Schreibe32(bytes, static_cast<int32_t>(w));
    fuzz::Schreibe32(bytes, e.wert);
    fuzz::Schreibe32(bytes, e.tiefe);
  }
  FUZZ_PRUEFEN(fuzz::DateiLesen(kopie) == bytes);
  TEroeffnungsbuch zweites;
  FUZZ_PRUEFEN(zweites.Laden(kopie));
  PruefeEintraege(zweites, erwartet);
  return 0;
}
