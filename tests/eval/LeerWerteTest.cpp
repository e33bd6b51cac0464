// The block of values per empties count as the evaluation reads it: Bewertung against a
// plain sum over the regions' records, with the interpolation written out here, at every
// empties count from 0 to 64 (beyond both ends of the stage table) on positions of random
// games and on random boards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "board/Definition.h"
#include "eval/GebietsTypus.h"
#include "eval/LeerWerte.h"
#include "eval/TabellenAufbau.h"
#include "reference/ReferenzAbgleich.h"
#include "reference/ReferenzBrett.h"

namespace {

// Stage value k (1..13) belongs to 4k empties; in between the value moves linearly in
// 64ths from the lower stage's value to the upper one's, truncated towards zero.
int32_t InterpoliertDirekt(const int32_t* v, int e) {
  if (e <= 4) return v[0];
  if (e >= 52) return v[12];
  const int s = e / 4 - 1;           // 4(s + 1) <= e < 4(s + 2)
  const int f = 16 * (4 * (s + 2) - e);  // 64ths of the way back to the lower stage
  return v[s + 1] + (v[s] - v[s + 1]) * f / 64;
}

// The sum over the 58 regions of each record's value, negated for negative indexes.
int32_t BewertungDirekt(const TStellung& s) {
  int32_t summe = 0;
  for (int r = 0; r < kAnzahlGebiete; ++r) {
    const int32_t i = s.gebiete[r];
    const TGebietsWert& w = gGebietsTypen[kGebietsTypNummer[r]]->Wert(std::abs(i));
    const int32_t wert = InterpoliertDirekt(w.stufenWerte, s.leer);
    summe += i < 0 ? -wert : wert;
  }
  return summe;
}

// Bewertung reads the row of the position's empties count; other counts than the board's
// own exercise every row and both clamped ends.
void AllePruefen(TStellung s) {
  for (int e = 0; e <= 64; ++e) {
    s.leer = e;
    ASSERT_EQ(s.Bewertung(), BewertungDirekt(s)) << "empties " << e;
  }
}

TEST(LeerWerte, BewertungWieDieSummeDerRegionen) {
  TabellenAufbauen();
  const std::vector<TReferenzSpielstand> staende = ZufallsSpielstaende(41, 4);
  for (size_t i = 0; i < staende.size(); i += 5) AllePruefen(StellungAusBrett(staende[i].brett));
  std::mt19937 zufall(42);
  for (int i = 0; i < 40; ++i) AllePruefen(StellungAusBrett(ZufallsBrett(zufall, 10 + 2 * i)));
}

TEST(LeerWerte, ZeilenEintragJederKonfiguration) {
  TabellenAufbauen();
  // Every configuration of every region: the value the block gives for its index is the
  // signed interpolated value of its value record, and the regions of a type share their
  // place in the row.
  for (int r = 0; r < kAnzahlGebiete; ++r) {
    const TGebiet& g = gGebiete[r];
    const TGebietsTypus& typ = *gGebietsTypen[kGebietsTypNummer[r]];
    for (int e : {4, 17, 52}) {
      const int16_t* zeile = LeerWerteZeile(e);
      for (int32_t i = -g.Versatz(); i <= g.Versatz(); ++i) {
        const int32_t wert = InterpoliertDirekt(typ.Wert(std::abs(i)).stufenWerte, e);
        ASSERT_EQ(zeile[kWertBasis[r] + i], i < 0 ? -wert : wert)
            << "region " << r << " index " << i << " empties " << e;
      }
    }
  }
}

}  // namespace
