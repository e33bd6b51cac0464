// Position and move execution through the precomputed flip deltas.
#include "board/Stellung.h"

#include <cassert>
#include <cstring>

#include "board/BitBrett.h"
#include "board/Definition.h"
#include "board/ReihenDaten.h"

std::atomic<int32_t> gFreierZugHinweis[3] = {0, 0, 0};

namespace {

// Per square, the change of every region's index when a colour-1 disc is placed there:
// 3^digit in the lanes of the regions that hold the square, 0 elsewhere and in the six
// lanes beyond the 58 regions. Turning a disc changes the indices by twice its row.
struct TSetzTabelle {
  alignas(64) int16_t felder[kAnzahlFelder][64];
};

constexpr TSetzTabelle SetzTabelleBauen() {
  TSetzTabelle t{};
  int ziffer[kAnzahlGebiete] = {};
  for (const TDefinitionsPaar& p : kGebietsDefinition) {
    t.felder[p.feld][p.gebiet] = static_cast<int16_t>(kPotenz3[ziffer[p.gebiet]++]);
  }
  return t;
}

constexpr TSetzTabelle kSetzen = SetzTabelleBauen();

// Eight 16-bit lanes in one register (the compiler's vector extension; plain SSE2 on every
// x86-64), eight of them for a row of the table.
using TSpuren = int16_t __attribute__((vector_size(16)));
constexpr int kSpurGruppen = 8;

inline TSpuren SpurenLesen(const int16_t* p) {
  TSpuren v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void SpurenSchreiben(int16_t* p, TSpuren v) { std::memcpy(p, &v, sizeof v); }

}  // namespace

void TStellung::Leeren() {
  leer = kAnzahlFelder;
  steine1 = 0;
  gebiete.fill(0);
}

void TStellung::Grundstellung() {
  Leeren();
  SteinSetzen(28, kFarbe1);
  SteinSetzen(27, kFarbe2);
  SteinSetzen(36, kFarbe2);
  SteinSetzen(35, kFarbe1);
}

void TStellung::ZugAusfuehren(const TZug& zug) {
  // SteineUmdrehen, then SteinSetzen, in one pass over the regions.
  uint64_t eigen = 0, gegner = 0;
  Steine(zug.farbe, eigen, gegner);
  ZugAusfuehrenMit(zug, TBitBrett::Umdrehungen(zug.feld, eigen, gegner));
}

void TStellung::SteinSetzen(int feld, int farbe) {
  // On an occupied square the steps below would move the references past their tables.
  assert(FeldInhalt(feld) == kLeer);
  const TFeld& f = gFelder[feld];
  const int vorzeichen = farbe == kFarbe1 ? 1 : -1;
  for (int j = 0; j < f.gebietsAnzahl; ++j) {
    int16_t& index = gebiete[f.gebietsListe[j]];
    index = static_cast<int16_t>(index + vorzeichen * kPotenz3[f.ziffernListe[j]]);
  }
  --leer;
  if (farbe == kFarbe1) ++steine1;
}

namespace {

// The change of every region's index by the discs of `umgedreht` turning to colour 1:
// twice the sum of their rows, summed in eight registers of eight 16-bit lanes (every
// partial sum stays within the indices' range); `anzahl` counts the discs.
inline void UmdrehenSummieren(uint64_t umgedreht, TSpuren (&summe)[kSpurGruppen], int32_t& anzahl) {
  for (uint64_t rest = umgedreht; rest != 0; rest &= rest - 1) {
    const int16_t* zeile = kSetzen.felder[__builtin_ctzll(rest)];
#pragma GCC unroll 8
    for (int c = 0; c < kSpurGruppen; ++c) summe[c] += SpurenLesen(zeile + 8 * c);
    ++anzahl;
  }
#pragma GCC unroll 8
  for (int c = 0; c < kSpurGruppen; ++c) summe[c] += summe[c];
}

// The indices plus `summe`, negated for colour 2: 56 of the 58 regions in seven groups,
// the last two one by one.
inline void SummeAnwenden(std::array<int16_t, kAnzahlGebiete>& gebiete, TSpuren (&summe)[kSpurGruppen], int farbe) {
  if (farbe != kFarbe1) {
#pragma GCC unroll 8
    for (int c = 0; c < kSpurGruppen; ++c) summe[c] = -summe[c];
  }
#pragma GCC unroll 7
  for (int c = 0; c < kAnzahlGebiete / 8; ++c) SpurenSchreiben(&gebiete[8 * c], SpurenLesen(&gebiete[8 * c]) + summe[c]);
  for (int j = 8 * (kAnzahlGebiete / 8); j < kAnzahlGebiete; ++j) {
    gebiete[j] = static_cast<int16_t>(gebiete[j] + summe[j / 8][j % 8]);
  }
}

}  // namespace

void TStellung::ZugAusfuehrenMit(const TZug& zug, uint64_t umgedreht) {
  assert(FeldInhalt(zug.feld) == kLeer);
  // Twice the turned discs' rows plus the placed disc's row, with the mover's sign.
  TSpuren summe[kSpurGruppen] = {};
  int32_t anzahl = 0;
  UmdrehenSummieren(umgedreht, summe, anzahl);
  const int16_t* setzen = kSetzen.felder[zug.feld];
#pragma GCC unroll 8
  for (int c = 0; c < kSpurGruppen; ++c) summe[c] += SpurenLesen(setzen + 8 * c);
  SummeAnwenden(gebiete, summe, zug.farbe);
  steine1 += zug.farbe == kFarbe1 ? anzahl + 1 : -anzahl;
  --leer;
}

void TStellung::SteineUmdrehen(int feld, int farbe) {
  // The lines' flip deltas change the regions of the bracketed discs; the same changes
  // come from the discs themselves, found on the bit masks of the rows. An occupied
  // square turns nothing, as its flip entries are the shared empty delta.
  uint64_t eigen = 0, gegner = 0;
  Steine(farbe, eigen, gegner);
  if (((eigen | gegner) >> feld) & 1) return;
  TSpuren summe[kSpurGruppen] = {};
  int32_t anzahl = 0;
  UmdrehenSummieren(TBitBrett::Umdrehungen(feld, eigen, gegner), summe, anzahl);
  SummeAnwenden(gebiete, summe, farbe);
  steine1 += farbe == kFarbe1 ? anzahl : -anzahl;
}

bool TStellung::IstLegal(const TFeld& f, int farbe) const {
  // Same answer as asking each line's flip entry at this square for a non-zero disc
  // change, read from the lines' move-square sets.
  const uint64_t bit = uint64_t{1} << f.feldNummer;
  for (int j = 0; j < f.linienAnzahl; ++j) {
    if (Status(f.gebietsListe[j]).ZugFelder(farbe) & bit) return true;
  }
  return false;
}

uint64_t TStellung::LegaleFelder(int farbe) const {
  // The union of the lines' move squares is the set of squares where a move brackets
  // discs: read from the bit masks of the rows.
  uint64_t eigen = 0, gegner = 0;
  Steine(farbe, eigen, gegner);
  return TBitBrett::LegaleFelder(eigen, gegner);
}

void TStellung::NaechsterZug(TZugGenerator& g) const {
  for (;;) {
    ++g.index;
    if (g.index >= g.anzahl) return;
    g.aktuell = TZug{g.farbe, (*g.reihenfolge)[g.index]};
    if (g.ueberspringenAusstehend && g.aktuell == g.ueberspringen) {
      g.ueberspringenAusstehend = false;
      continue;
    }
    if (IstLegal(gFelder[g.aktuell.feld], g.farbe)) return;
  }
}

bool TStellung::HatZug(int farbe) const { return LegaleFelder(farbe) != 0; }

namespace {

// The flag bit of `farbe` in the value record of r, read through the colour swap (which
// the record's copy of the flags has already applied).
bool FlagGesetzt(const TStatusInfo& r, int farbe, uint32_t bit1, uint32_t bit2) {
  return (r.flags & (farbe == kFarbe1 ? bit1 : bit2)) != 0;
}

constexpr int kEckLinien[6] = {8, 7, 15, 0, 32, 21};

}  // namespace

bool TStellung::HatEckzug(int farbe) const {
  for (int r : kEckLinien) {
    if (FlagGesetzt(Status(r), farbe, kEckZug1, kEckZug2)) return true;
  }
  return false;
}

bool TStellung::HatFreienZug(int farbe) const {
  if (FlagGesetzt(Status(gFreierZugHinweis[farbe].load(std::memory_order_relaxed)), farbe, kFreierZug1, kFreierZug2))
    return true;
  for (int r = 0; r < kAnzahlLinien; ++r) {
    if (FlagGesetzt(Status(r), farbe, kFreierZug1, kFreierZug2)) {
      gFreierZugHinweis[farbe].store(r, std::memory_order_relaxed);
      return true;
    }
  }
  return false;
}

int TStellung::FeldInhalt(int feld) const {
  const TFeld& f = gFelder[feld];
  return ZifferFarbe(Ziffer(gebiete[f.gebietsListe[0]], f.ziffernListe[0]));
}

uint64_t TStellung::Steine(int farbe) const {
  uint64_t eigen = 0, gegner = 0;
  Steine(farbe, eigen, gegner);
  return eigen;
}

void TStellung::Steine(int farbe, uint64_t& eigen, uint64_t& gegner) const {
  uint64_t steine1 = 0, steine2 = 0;
  for (int r = 0; r < kAnzahlReihen; ++r) {
    const TReihenDaten& d = ReihenDaten(r, gebiete[r]);
    steine1 |= static_cast<uint64_t>(d.steine1) << (8 * r);
    steine2 |= static_cast<uint64_t>(d.steine2) << (8 * r);
  }
  eigen = farbe == kFarbe1 ? steine1 : steine2;
  gegner = farbe == kFarbe1 ? steine2 : steine1;
}

uint32_t TStellung::Hash() const {
  uint32_t h = 0;
  for (int r = 0; r < kAnzahlReihen; ++r) h ^= ReihenDaten(r, gebiete[r]).hash;
  return h;
}

std::array<uint32_t, 4> TStellung::Schluessel() const {
  std::array<uint32_t, 4> k{};
  for (int i = 0; i < 4; ++i) {
    k[i] = ReihenDaten(2 * i, gebiete[2 * i]).code | (uint32_t{ReihenDaten(2 * i + 1, gebiete[2 * i + 1]).code} << 16);
  }
  return k;
}
