// Value records after the table construction: stage values as the weighted feature
// counts, move flags as the line reference finds them, and the empty configuration.
#include <gtest/gtest.h>

#include <string>

#include "KonfigurationsText.h"
#include "LinienReferenz.h"
#include "TypGeometrie.h"
#include "eval/Gewichte.h"
#include "eval/TabellenAufbau.h"

namespace {

const TGebietsWert& WertVon(int typ, const char* text) {
  TabellenAufbauen();
  const int32_t i = KonfigurationsIndex(text);
  EXPECT_GE(i, 0) << text << " is not canonical";
  return gGebietsTypen[typ]->Wert(i);
}

TEST(GebietsWert, LeereKonfigurationIstNull) {
  TabellenAufbauen();
  for (int t = 0; t < kAnzahlTypen; ++t) {
    const TGebietsWert& w = gGebietsTypen[t]->Wert(0);
    EXPECT_EQ(w.flags, 0u) << t;
    for (int c = 0; c < kAnzahlStufen; ++c) EXPECT_EQ(w.stufenWerte[c], 0) << t;
  }
}

// Stage value c + 1 is the feature counts times weight column c.
TEST(GebietsWert, StufenwerteAusGewichten) {
  // Four frontier discs (93) and two C-square discs (125).
  const TGebietsWert& rand = WertVon(kRand, ".X....X.");
  EXPECT_EQ(rand.stufenWerte[0], 4 * 37 + 2 * kGewichte[125][0]);
  EXPECT_EQ(rand.stufenWerte[12], 4 * -48 + 2 * kGewichte[125][12]);
  for (int c = 0; c < kAnzahlStufen; ++c) {
    EXPECT_EQ(rand.stufenWerte[c], 4 * kGewichte[93][c] + 2 * kGewichte[125][c]) << c;
  }
  // Disc counts of a 4x2 block: S for colour 2 (-1), D4 for colour 1 (+1).
  const TGebietsWert& block = WertVon(kEcke4x2, "XXXX....");
  for (int c = 0; c < kAnzahlStufen; ++c) {
    EXPECT_EQ(block.stufenWerte[c], kGewichte[39][c] - kGewichte[37][c]) << c;
  }
  // The opponent on the X-square before the empty corner: feature 5 among others.
  const TGebietsTypus& diag = *gGebietsTypen[kDiag8];
  TMerkmalZaehler z = ZaehlerVon(kDiag8, ".OX.....");
  ASSERT_EQ(z[5], 1);
  const TGebietsWert& lang = diag.Wert(KonfigurationsIndex(".OX....."));
  for (int c = 0; c < kAnzahlStufen; ++c) {
    int32_t summe = 0;
    for (int f = 0; f < kAnzahlMerkmale; ++f) summe += z[f] * kGewichte[f][c];
    EXPECT_EQ(lang.stufenWerte[c], summe) << c;
  }
}

// Every line record's flags are the reference's moves; block records have none.
TEST(GebietsWert, FlaggenWieZuege) {
  TabellenAufbauen();
  for (int t = 0; t < kAnzahlTypen; ++t) {
    const TGebietsTypus& typ = *gGebietsTypen[t];
    const std::vector<int> klassen = ErsteKlassen(t);
    for (int32_t i = 0; i < typ.kanonischeAnzahl; ++i) {
      uint32_t soll = 0;
      if (t <= kDiag8) {
        const TMerkmalZaehler r =
            linien_referenz::LinienMerkmale(KonfigurationsText(i, typ.anzahlFelder), klassen, false);
        if (r[136]) soll |= kFreierZug1;
        if (r[138]) soll |= kFreierZug2;
        if (r[137]) soll |= kEckZug1;
        if (r[139]) soll |= kEckZug2;
      }
      ASSERT_EQ(typ.Wert(i).flags, soll) << "type " << t << " " << KonfigurationsText(i, typ.anzahlFelder);
    }
  }
}

TEST(GebietsWert, FlaggenBeispiele) {
  struct TFall {
    int typ;
    const char* konfiguration;
    uint32_t flags;
  };
  const TFall faelle[] = {
      {kRand, ".OX.....", kFreierZug1 | kEckZug1 | kFreierZug2},  // X takes the corner, O a B-square
      {kRand, ".X....X.", 0},
      {kDiag5, "XO.OX", kFreierZug1},      // one square, both directions
      {kReihe2, ".XOOOOOX", 0},            // a move onto a C-square only
      {kReihe2, "..OX....", kFreierZug2},  // X's move onto the X-square is not free
      {kDiag8, "OX......", kFreierZug2},
      {kDiag8, ".OX.....", kFreierZug1 | kEckZug1 | kFreierZug2},
      {kEcke3x3, ".OX......", 0},
  };
  for (const TFall& f : faelle) EXPECT_EQ(WertVon(f.typ, f.konfiguration).flags, f.flags) << f.konfiguration;
}

}  // namespace
