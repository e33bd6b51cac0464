// The analysis solver's exact layer for few empties, without a table: below kTabelleAb
// empties a plain alpha-beta over the empty squares in parity order (those in quadrants with
// an odd number of empties first, squares next to a corner last within each group); the
// last four squares by hand, the very last one counted from its lines. Fail-soft; every
// position visited counts one node.
#pragma once

#include <cstdint>

#include "search/AnalyseMasken.h"

class TAnalyseWenige {
 public:
  // The value of a position with fewer than kTabelleAb empties (`anzahl`) in the window
  // (alpha, beta).
  int Loesen(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl) {
    if (anzahl > 4) return Flach(eigen, gegner, alpha, beta, anzahl, analyse::Paritaet(~(eigen | gegner)));
    return Klein(eigen, gegner, alpha, beta, anzahl);
  }

  uint64_t knoten = 0;

 private:
  // `paritaet`: the quadrants with an odd number of empties.
  int Flach(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl, unsigned paritaet);
  // 1 to 4 empties (or none): the squares in parity order, then by hand.
  int Klein(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl);
  int Eins(uint64_t eigen, uint64_t gegner, int x);
  int Zwei(uint64_t eigen, uint64_t gegner, int x1, int x2, int alpha, int beta);
  int Drei(uint64_t eigen, uint64_t gegner, int x1, int x2, int x3, int alpha, int beta);
  int Vier(uint64_t eigen, uint64_t gegner, int x1, int x2, int x3, int x4, int alpha, int beta);
};

inline int TAnalyseWenige::Klein(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl) {
  uint64_t leer = ~(eigen | gegner);
  if (anzahl == 0) return analyse::Endwert(eigen, gegner);
  int x[4];
  int n = 0;
  if (anzahl == 4) {
    // Squares alone in their quadrant first.
    const uint64_t ungerade = analyse::kQuadrantMasken.maske[analyse::Paritaet(leer)];
    for (uint64_t m = leer & ungerade; m != 0; m &= m - 1) x[n++] = std::countr_zero(m);
    for (uint64_t m = leer & ~ungerade; m != 0; m &= m - 1) x[n++] = std::countr_zero(m);
    return Vier(eigen, gegner, x[0], x[1], x[2], x[3], alpha, beta);
  }
  for (; leer != 0; leer &= leer - 1) x[n++] = std::countr_zero(leer);
  if (anzahl == 3) return Drei(eigen, gegner, x[0], x[1], x[2], alpha, beta);
  if (anzahl == 2) return Zwei(eigen, gegner, x[0], x[1], alpha, beta);
  return Eins(eigen, gegner, x[0]);
}

// The last empty square: the counts straight from the lines, no flips needed.
inline int TAnalyseWenige::Eins(uint64_t eigen, uint64_t gegner, int x) {
  ++knoten;
  const int e = analyse::Anzahl(eigen);
  if (const int n = TBitBrett::LetzteUmdrehungen(x, eigen); n > 0) return 2 * (e + n) - 62;
  if (const int n = TBitBrett::LetzteUmdrehungen(x, gegner); n > 0) return 2 * (e - n) - 64;
  return 2 * e > 63 ? 2 * e - 62 : 2 * e - 64;
}
