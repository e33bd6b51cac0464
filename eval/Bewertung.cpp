// TStellung::Bewertung: the sum of the 58 regions' stage-interpolated values, read
// through each value record's one-entry cache of the last empties count.
#include "board/Stellung.h"
#include "eval/Stufen.h"

int32_t TStellung::Bewertung() const {
  int32_t summe = 0;
  for (const TStatusInfo* r : gebiete) {
    // Unlocked cache: only the search thread evaluates.
    TGebietsWert* w = r->wert;
    if (w->cacheLeer != leer) {
      w->cacheWert = StufenWert(w->stufenWerte, leer);
      w->cacheLeer = leer;
    }
    const int32_t negativ = r->index >> 31;  // -1 for a colour-swapped configuration
    summe += (w->cacheWert ^ negativ) - negativ;
  }
  return summe;
}
