// TStellung::Bewertung: the sum of the 58 regions' stage-interpolated values, read from
// the row of the position's empties count in the block of interpolated values, where a
// colour-swapped configuration (negative index) already holds the negated value.
#include <cstddef>

#include "board/Stellung.h"
#include "eval/LeerWerte.h"

int32_t TStellung::Bewertung() const {
  const int16_t* zeile = LeerWerteZeile(leer);
  // Two sums, so that the additions do not wait on each other; every region's place in
  // the row is a constant.
  int32_t a = 0, b = 0;
#pragma GCC unroll 29
  for (int r = 0; r < kAnzahlGebiete; r += 2) {
    a += zeile[kWertBasis[r] + static_cast<ptrdiff_t>(gebiete[r])];
    b += zeile[kWertBasis[r + 1] + static_cast<ptrdiff_t>(gebiete[r + 1])];
  }
  return a + b;
}
