// Opening book: canonical keys, sorted insertion, and the "Book.dat" format
// ("BRev", a zero byte, then 24-byte little-endian records: key words 0-3, value, depth).
#include "game/Eroeffnungsbuch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "board/Stellung.h"
#include "eval/FortschrittsAnzeige.h"
#include "search/SuchKonstanten.h"
#include "platform/AtomarSchreiben.h"
#include "platform/LeseDatei.h"
#include "platform/MeldungsBox.h"
#include "platform/ZahlEinstellungen.h"

namespace {

constexpr char kKennung[5] = {'B', 'R', 'e', 'v', '\0'};
constexpr size_t kKennungGroesse = sizeof(kKennung);
constexpr size_t kSatzGroesse = 24;
constexpr size_t kSaetzeProBlock = 4096;  // ~96 KiB read at a time
constexpr int32_t kFortschrittsSchritt = 1000;

constexpr const char* kSchluesselPfade = "Pfade";
constexpr const char* kWertBuch = "Book";
constexpr const char* kWertBuchGroesse = "BookSize";
constexpr int32_t kVorgabeBuchGroesse = 100000;

constexpr const char* kFehlerText =
    "File with opening book 'book.dat' is not available or corrupted. Will use an empty "
    "opening book until this is fixed.";

// Square (row, column) that symmetry g takes square (r, c) to: identity, rotations by
// 90, 180 and 270 degrees, reflections in the two middle lines and the two diagonals.
constexpr int SymmetrieFeld(int g, int r, int c) {
  switch (g) {
    case 0: return 8 * r + c;
    case 1: return 8 * c + (7 - r);
    case 2: return 8 * (7 - r) + (7 - c);
    case 3: return 8 * (7 - c) + r;
    case 4: return 8 * (7 - r) + c;
    case 5: return 8 * r + (7 - c);
    case 6: return 8 * c + r;
    default: return 8 * (7 - c) + (7 - r);
  }
}

// Square of row r at digit k of its row code: rows 0-3 from column 7 down, rows 4-7 up.
constexpr int ReihenFeld(int r, int k) { return r < 4 ? 8 * r + 7 - k : 8 * r + k; }

// Row: symmetry, column: bit pair j of the 64-bit image (word j / 16, bits 2 (j % 16));
// entry: the square of the original board whose content lands there.
constexpr std::array<std::array<uint8_t, 64>, 8> kBildQuelle = [] {
  std::array<std::array<uint8_t, 64>, 8> t{};
  for (int g = 0; g < 8; ++g)
    for (int j = 0; j < 64; ++j) {
      const int feld = ReihenFeld(j / 8, j % 8);
      t[g][j] = static_cast<uint8_t>(SymmetrieFeld(g, feld / 8, feld % 8));
    }
  return t;
}();

uint32_t LeseLE32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void SchreibeLE32(unsigned char* p, uint32_t wert) {
  p[0] = static_cast<unsigned char>(wert);
  p[1] = static_cast<unsigned char>(wert >> 8);
  p[2] = static_cast<unsigned char>(wert >> 16);
  p[3] = static_cast<unsigned char>(wert >> 24);
}

// Whether the builder can have written the entry (see kBuchGroessteTiefe).
bool SatzMoeglich(const TBuchEntry& e) {
  return e.wert >= -kUnendlich && e.wert <= kUnendlich && e.tiefe >= 0 && e.tiefe <= kBuchGroessteTiefe;
}

TBuchEntry SatzLesen(const unsigned char* p) {
  TBuchEntry e;
  for (int w = 0; w < 4; ++w) e.schluessel[w] = LeseLE32(p + 4 * w);
  e.wert = static_cast<int32_t>(LeseLE32(p + 16));
  e.tiefe = static_cast<int32_t>(LeseLE32(p + 20));
  return e;
}

}  // namespace

TEroeffnungsbuch::TEroeffnungsbuch(TZahlEinstellungen* einstellungen, TMeldungsBox* box)
    : einstellungen(einstellungen), box(box) {}

std::array<uint32_t, 4> TEroeffnungsbuch::Schluessel(const TStellung& stellung, int farbe) {
  // 1. Content relative to the mover.
  std::array<uint32_t, 64> d;
  for (int s = 0; s < 64; ++s) {
    const int inhalt = stellung.FeldInhalt(s);
    d[s] = inhalt == kLeer ? 0u : (inhalt == farbe ? 1u : 2u);
  }
  // 2.-5. Key of each image; the smallest wins.
  std::array<uint32_t, 4> bester{};
  for (int g = 0; g < 8; ++g) {
    const auto& quelle = kBildQuelle[g];
    std::array<uint32_t, 4> k{};
    for (int w = 0; w < 4; ++w) {
      uint32_t wort = 0;
      for (int j = 0; j < 16; ++j) wort |= d[quelle[16 * w + j]] << (2 * j);
      k[w] = wort;
    }
    if (g == 0 || k < bester) bester = k;
  }
  return bester;
}

size_t TEroeffnungsbuch::Untergrenze(const std::array<uint32_t, 4>& schluessel) const {
  const auto it = std::lower_bound(eintraege.begin(), eintraege.end(), schluessel,
                                   [](const TBuchEntry& e, const std::array<uint32_t, 4>& k) { return e.schluessel < k; });
  return static_cast<size_t>(it - eintraege.begin());
}

bool TEroeffnungsbuch::Suchen(const TStellung& stellung, int farbe) {
  const auto schluessel = Schluessel(stellung, farbe);
  const size_t i = Untergrenze(schluessel);
  if (i < eintraege.size() && eintraege[i].schluessel == schluessel) {
    letzterGefunden = static_cast<int64_t>(i);
    return true;
  }
  letzterGefunden = -1;
  return false;
}

const TBuchEntry* TEroeffnungsbuch::Nachsehen(const TStellung& stellung, int farbe) const {
  const auto schluessel = Schluessel(stellung, farbe);
  const size_t i = Untergrenze(schluessel);
  return i < eintraege.size() && eintraege[i].schluessel == schluessel ? &eintraege[i] : nullptr;
}

int32_t TEroeffnungsbuch::LetzterWert() const {
  return letzterGefunden >= 0 ? eintraege[static_cast<size_t>(letzterGefunden)].wert : TBuchEntry{}.wert;
}

int32_t TEroeffnungsbuch::LetzteTiefe() const {
  return letzterGefunden >= 0 ? eintraege[static_cast<size_t>(letzterGefunden)].tiefe : TBuchEntry{}.tiefe;
}

void TEroeffnungsbuch::Einfuegen(const TBuchEntry& eintrag) {
  // Entries may move, so a remembered position would no longer be the one found.
  letzterGefunden = -1;
  // Records of a sorted file arrive in ascending order and go straight to the end.
  if (eintraege.empty() || eintraege.back() < eintrag) {
    eintraege.push_back(eintrag);
    return;
  }
  const size_t i = Untergrenze(eintrag.schluessel);
  if (i < eintraege.size() && eintraege[i] == eintrag) {
    if (eintraege[i].tiefe < eintrag.tiefe) eintraege[i] = eintrag;
    return;
  }
  eintraege.insert(eintraege.begin() + static_cast<std::ptrdiff_t>(i), eintrag);
}

bool TEroeffnungsbuch::Laden(const std::string& datei, TFortschrittsAnzeige* anzeige) {
  ladeFehler = TBuchLadeFehler::Keiner;
  beschaedigterSatz = 0;
  // 1. Next progress stage.
  if (anzeige != nullptr) anzeige->NextStage();

  // 2. Open; only a regular file, since a pipe or a device may never end.
  TLeseDatei f;
  switch (f.Oeffnen(datei)) {
    case TOeffnenErgebnis::Geoeffnet: break;
    case TOeffnenErgebnis::Fehlt: return LadenFehlgeschlagen(TBuchLadeFehler::Fehlt);
    case TOeffnenErgebnis::KeineDatei: return LadenFehlgeschlagen(TBuchLadeFehler::KeineDatei);
    case TOeffnenErgebnis::Unlesbar: return LadenFehlgeschlagen(TBuchLadeFehler::Unlesbar);
  }

  // 3. Header.
  unsigned char kopf[kKennungGroesse];
  if (f.Lesen(kopf, kKennungGroesse) != static_cast<int64_t>(kKennungGroesse) ||
      std::memcmp(kopf, kKennung, kKennungGroesse) != 0) {
    return LadenFehlgeschlagen(TBuchLadeFehler::FalscheKennung);
  }

  // 4. Expected record count, only for the progress.
  const int32_t erwartet = einstellungen != nullptr
                               ? einstellungen->LeseZahl(kSchluesselPfade, kWertBuchGroesse, kVorgabeBuchGroesse)
                               : kVorgabeBuchGroesse;

  // 5. Records to the end of the file, in large blocks; a short tail is ignored. Each is
  //    checked as it is read; they go into the book together afterwards.
  std::vector<TBuchEntry> neue;
  if (f.Groesse() > static_cast<int64_t>(kKennungGroesse))
    neue.reserve(static_cast<size_t>(f.Groesse() - static_cast<int64_t>(kKennungGroesse)) / kSatzGroesse);
  std::vector<unsigned char> block(kSaetzeProBlock * kSatzGroesse);
  size_t gefuellt = 0;  // bytes of an incomplete record carried over from the last block
  int64_t anzahl = 0;
  for (;;) {
    const int64_t gelesen = f.Lesen(block.data() + gefuellt, block.size() - gefuellt);
    if (gelesen < 0) return LadenFehlgeschlagen(TBuchLadeFehler::Unlesbar);
    gefuellt += static_cast<size_t>(gelesen);
    const size_t saetze = gefuellt / kSatzGroesse;
    for (size_t i = 0; i < saetze; ++i) {
      ++anzahl;
      if (anzahl % kFortschrittsSchritt == 0 && anzahl <= erwartet && anzeige != nullptr)
        anzeige->SetStagePercent(static_cast<int>(anzahl * 100 / erwartet));
      const TBuchEntry e = SatzLesen(block.data() + i * kSatzGroesse);
      if (!SatzMoeglich(e)) {
        beschaedigterSatz = anzahl;
        return LadenFehlgeschlagen(TBuchLadeFehler::BeschaedigterSatz);
      }
      neue.push_back(e);
    }
    const size_t rest = gefuellt - saetze * kSatzGroesse;
    std::memmove(block.data(), block.data() + saetze * kSatzGroesse, rest);
    gefuellt = rest;
    if (gelesen == 0) break;
  }
  Zusammenfuehren(std::move(neue));

  // 6. Remember the size.
  if (einstellungen != nullptr) {
    einstellungen->SchreibeZahl(kSchluesselPfade, kWertBuch, 0);
    einstellungen->SchreibeZahl(kSchluesselPfade, kWertBuchGroesse,
                                static_cast<int32_t>(std::min<int64_t>(anzahl, std::numeric_limits<int32_t>::max())));
  }
  return true;
}

void TEroeffnungsbuch::Zusammenfuehren(std::vector<TBuchEntry> neue) {
  letzterGefunden = -1;
  // A sorted file without duplicates, the usual case, goes in as it is.
  const auto aufsteigend = [](const std::vector<TBuchEntry>& v) {
    return std::adjacent_find(v.begin(), v.end(), [](const TBuchEntry& a, const TBuchEntry& b) { return !(a < b); }) ==
           v.end();
  };
  if (eintraege.empty() && aufsteigend(neue)) {
    eintraege = std::move(neue);
    return;
  }
  // Otherwise: the old entries first, then the file's in their order; a stable sort keeps
  // that order among equal keys, and of each run the first of the greatest depth stays.
  std::vector<TBuchEntry> alle = std::move(eintraege);
  alle.insert(alle.end(), neue.begin(), neue.end());
  std::stable_sort(alle.begin(), alle.end());
  size_t ziel = 0;
  for (size_t i = 0; i < alle.size();) {
    size_t bester = i;
    size_t j = i + 1;
    for (; j < alle.size() && alle[j] == alle[i]; ++j)
      if (alle[j].tiefe > alle[bester].tiefe) bester = j;
    alle[ziel++] = alle[bester];
    i = j;
  }
  alle.resize(ziel);
  eintraege = std::move(alle);
}

bool TEroeffnungsbuch::LadenFehlgeschlagen(TBuchLadeFehler fehler) {
  ladeFehler = fehler;
  // 7. The message is shown once, until a load succeeds again.
  const int32_t gemeldet = einstellungen != nullptr ? einstellungen->LeseZahl(kSchluesselPfade, kWertBuch, 0) : 0;
  if (gemeldet == 0) {
    if (box != nullptr) box->Zeigen(kFehlerText, TBoxKnoepfe::Ok, TBoxSymbol::Fehler);
    if (einstellungen != nullptr) einstellungen->SchreibeZahl(kSchluesselPfade, kWertBuch, 1);
  }
  return false;
}

bool TEroeffnungsbuch::Speichern(const std::string& datei) const {
  std::vector<unsigned char> daten(kKennungGroesse + kSatzGroesse * eintraege.size());
  std::memcpy(daten.data(), kKennung, kKennungGroesse);
  unsigned char* p = daten.data() + kKennungGroesse;
  for (const TBuchEntry& e : eintraege) {
    for (int w = 0; w < 4; ++w) SchreibeLE32(p + 4 * w, e.schluessel[w]);
    SchreibeLE32(p + 16, static_cast<uint32_t>(e.wert));
    SchreibeLE32(p + 20, static_cast<uint32_t>(e.tiefe));
    p += kSatzGroesse;
  }
  const std::string_view text(reinterpret_cast<const char*>(daten.data()), daten.size());
  return AtomarSchreiben(datei, text) == TSchreibErgebnis::Geschrieben;
}
