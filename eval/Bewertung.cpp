// TStellung::Bewertung: the sum of the 58 regions' stage-interpolated values, read from
// the row of the position's empties count in the block of interpolated values, where a
// colour-swapped configuration (negative index) already holds the negated value.
#include "board/Stellung.h"
#include "eval/LeerWerte.h"

int32_t TStellung::Bewertung() const {
  const int16_t* zeile = LeerWerteZeile(leer);
  int32_t summe = 0;
  for (int r = 0; r < kAnzahlGebiete; ++r) summe += zeile[ZeilenEintrag(gGebietsZugriff[r], gebiete[r])];
  return summe;
}
