// The end-game board: construction from a position, flips along one direction, legality
// and playing a move with the incremental hash. Only the useful directions of a square
// (reach at least 2, longest first) can bracket discs. The bit-mask forms of legality and
// flips serve the solver's move loop (the shared bit-mask board); both forms give the same
// squares and discs.
#include "search/EndspielStellung.h"

#include "board/BitBrett.h"
#include "board/FeldSchluessel.h"
#include "board/Konstanten.h"
#include "search/HashTable.h"

namespace {

TRichtungsTabellen RichtungsTabellenBauen() {
  // Column and row change of each direction: +1, +9, +8, +7, -1, -9, -8, -7.
  constexpr int kSpalte[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  constexpr int kReihe[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  TRichtungsTabellen t{};
  for (int s = 0; s < kAnzahlFelder; ++s) {
    for (int d = 0; d < 8; ++d) {
      int reihe = s / 8 + kReihe[d], spalte = s % 8 + kSpalte[d], n = 0;
      while (reihe >= 0 && reihe < 8 && spalte >= 0 && spalte < 8) {
        ++n;
        reihe += kReihe[d];
        spalte += kSpalte[d];
      }
      t.reichweite[s][d] = static_cast<int8_t>(n);
      t.liste[s][d] = static_cast<int8_t>(d);
    }
    // Exchange sort by reach, longest first.
    for (int i = 0; i < 8; ++i) {
      for (int j = i + 1; j < 8; ++j) {
        if (t.reichweite[s][t.liste[s][i]] < t.reichweite[s][t.liste[s][j]]) {
          const int8_t tausch = t.liste[s][i];
          t.liste[s][i] = t.liste[s][j];
          t.liste[s][j] = tausch;
        }
      }
    }
    int n = 0;
    while (n < 8 && t.reichweite[s][t.liste[s][n]] >= 2) ++n;
    t.nuetzlich[s] = static_cast<int8_t>(n);
  }
  return t;
}

// The even bits of a word packed into its low 16 bits.
constexpr uint32_t GeradeBits(uint32_t x) {
  x &= 0x55555555u;
  x = (x | (x >> 1)) & 0x33333333u;
  x = (x | (x >> 2)) & 0x0F0F0F0Fu;
  x = (x | (x >> 4)) & 0x00FF00FFu;
  return (x | (x >> 8)) & 0x0000FFFFu;
}

}  // namespace

const TRichtungsTabellen& RichtungsTabellen() {
  // Initialised once, thread-safe.
  static const TRichtungsTabellen tabellen = RichtungsTabellenBauen();
  return tabellen;
}

TEndspielStellung::TEndspielStellung(const TStellung& stellung) {
  RichtungsTabellen();
  for (int s = 0; s < kAnzahlFelder; ++s) {
    const int c = stellung.FeldInhalt(s);
    if (c == kLeer) continue;
    brett[s >> 4] |= static_cast<uint32_t>(c) << (2 * (s & 15));
    hash ^= kFeldSchluessel[s][c];
    if (c == kFarbe1) ++steine1;
    --leer;
  }
}

int TEndspielStellung::Umdrehbar(int feld, int farbe, int richtung) const {
  return UmdrehbarIn(RichtungsTabellen(), feld, farbe, richtung);
}

bool TEndspielStellung::IstLegal(const TZug& zug) const {
  if (zug.IstNull() || Inhalt(zug.feld) != kLeer) return false;
  const TRichtungsTabellen& t = RichtungsTabellen();
  const int n = t.nuetzlich[zug.feld];
  for (int i = 0; i < n; ++i) {
    if (UmdrehbarIn(t, zug.feld, zug.farbe, t.liste[zug.feld][i]) > 0) return true;
  }
  return false;
}

void TEndspielStellung::Spielen(const TZug& zug) {
  const int s = zug.feld, c = zug.farbe;
  brett[s >> 4] |= static_cast<uint32_t>(c) << (2 * (s & 15));
  hash ^= kFeldSchluessel[s][c];
  if (c == kFarbe1) ++steine1;
  --leer;
  const int32_t aenderung1 = c == kFarbe1 ? 1 : -1;
  const TRichtungsTabellen& t = RichtungsTabellen();
  const int n = t.nuetzlich[s];
  for (int i = 0; i < n; ++i) {
    const int richtung = t.liste[s][i];
    const int schritt = kRichtungsSchritt[richtung];
    int anzahl = UmdrehbarIn(t, s, c, richtung);
    // Both colours' codes are 1 and 2: XOR with 3 turns a disc.
    for (int f = s + schritt; anzahl > 0; --anzahl, f += schritt) {
      brett[f >> 4] ^= 3u << (2 * (f & 15));
      hash ^= kFlipWerte[f];
      steine1 += aenderung1;
    }
  }
}

uint64_t TEndspielStellung::Steine(int farbe) const {
  // Colour 1 is the low bit of a square's pair, colour 2 the high bit.
  const int verschiebung = farbe == kFarbe1 ? 0 : 1;
  uint64_t maske = 0;
  for (int w = 0; w < 4; ++w) maske |= static_cast<uint64_t>(GeradeBits(brett[w] >> verschiebung)) << (16 * w);
  return maske;
}

uint64_t TEndspielStellung::LegaleFelder(uint64_t eigen, uint64_t gegner) {
  return TBitBrett::LegaleFelder(eigen, gegner);
}

uint64_t TEndspielStellung::Umdrehungen(int feld, uint64_t eigen, uint64_t gegner) {
  return TBitBrett::Umdrehungen(feld, eigen, gegner);
}
