// The type table: one object per type in type-number order, square and canonical
// counts, the square class of every position, and the value computation's progress.
#include <gtest/gtest.h>

#include <array>

#include "KonfigurationsText.h"
#include "TypGeometrie.h"
#include "board/Gebiet.h"
#include "eval/GebietsTypusDiagonale.h"
#include "eval/GebietsTypusEckGebiet.h"
#include "eval/GebietsTypusLinieReihe.h"
#include "eval/TabellenAufbau.h"

namespace {

template <class T>
bool IstTyp(int nummer) {
  return dynamic_cast<T*>(gGebietsTypen[nummer]) != nullptr;
}

TEST(GebietsTypus, EinObjektJeTypInNummernfolge) {
  GebietsTypenAnlegen();
  TGebietsTypus* erste[kAnzahlTypen];
  for (int t = 0; t < kAnzahlTypen; ++t) erste[t] = gGebietsTypen[t];
  GebietsTypenAnlegen();  // a second call keeps the objects and their records
  for (int t = 0; t < kAnzahlTypen; ++t) EXPECT_EQ(gGebietsTypen[t], erste[t]);

  EXPECT_TRUE(IstTyp<TGebietsTypusRand>(kRand));
  EXPECT_TRUE(IstTyp<TGebietsTypusReihe2>(kReihe2));
  EXPECT_TRUE(IstTyp<TGebietsTypusReihe3>(kReihe3));
  EXPECT_TRUE(IstTyp<TGebietsTypusReihe4>(kReihe4));
  EXPECT_TRUE(IstTyp<TGebietsTypusDiag3>(kDiag3));
  EXPECT_TRUE(IstTyp<TGebietsTypusDiag4>(kDiag4));
  EXPECT_TRUE(IstTyp<TGebietsTypusDiag5>(kDiag5));
  EXPECT_TRUE(IstTyp<TGebietsTypusDiag6>(kDiag6));
  EXPECT_TRUE(IstTyp<TGebietsTypusDiag7>(kDiag7));
  EXPECT_TRUE(IstTyp<TGebietsTypusDiag8>(kDiag8));
  EXPECT_TRUE(IstTyp<TGebietsTypusEcke3x3>(kEcke3x3));
  EXPECT_TRUE(IstTyp<TGebietsTypusEcke4x2>(kEcke4x2));
  EXPECT_TRUE(IstTyp<TGebietsTypusEckKombi>(kEckKombi));
  EXPECT_TRUE(IstTyp<TGebietsTypusRand4x2>(kRand4x2));
  // The families of the class tree.
  for (int t = kRand; t <= kReihe4; ++t) EXPECT_TRUE(IstTyp<TGebietsTypusLinieReihe>(t));
  for (int t = kDiag3; t <= kDiag8; ++t) EXPECT_TRUE(IstTyp<TGebietsTypusDiagonale>(t));
  for (int t = kRand; t <= kDiag8; ++t) EXPECT_TRUE(IstTyp<TGebietsTypusDrehGebiet>(t));
  for (int t = kEcke3x3; t <= kRand4x2; ++t) {
    EXPECT_TRUE(IstTyp<TGebietsTypusEckGebiet>(t));
    EXPECT_FALSE(IstTyp<TGebietsTypusDrehGebiet>(t));
  }
}

TEST(GebietsTypus, FelderUndKanonischeAnzahl) {
  GebietsTypenAnlegen();
  constexpr std::array<int, kAnzahlTypen> kFelder = {8, 8, 8, 8, 3, 4, 5, 6, 7, 8, 9, 8, 8, 8};
  constexpr std::array<int, kAnzahlTypen> kKanonisch = {3281, 3281, 3281, 3281, 14,   41,   122,
                                                        365,  1094, 3281, 9842, 3281, 3281, 3281};
  int summe = 0;
  for (int t = 0; t < kAnzahlTypen; ++t) {
    EXPECT_EQ(gGebietsTypen[t]->AnzahlFelder(), kFelder[t]) << t;
    EXPECT_EQ(gGebietsTypen[t]->anzahlFelder, kFelder[t]) << t;
    EXPECT_EQ(gGebietsTypen[t]->kanonischeAnzahl, kKanonisch[t]) << t;
    summe += gGebietsTypen[t]->kanonischeAnzahl;
  }
  EXPECT_EQ(summe, 37726);
}

// Every position answers the class of its square, in the type's first region and,
// by the symmetry of the regions of one type, in every other region of the type.
TEST(GebietsTypus, FeldKlasseWieGeometrie) {
  TabellenAufbauen();
  for (int t = 0; t < kAnzahlTypen; ++t) {
    const std::vector<int> klassen = ErsteKlassen(t);
    ASSERT_EQ(static_cast<int>(klassen.size()), gGebietsTypen[t]->AnzahlFelder());
    for (int k = 0; k < gGebietsTypen[t]->AnzahlFelder(); ++k) {
      EXPECT_EQ(gGebietsTypen[t]->FeldKlasse(k), klassen[k]) << "type " << t << " position " << k;
    }
  }
  for (const TGebiet& g : gGebiete) {
    for (int k = 0; k < g.anzahlFelder; ++k) {
      EXPECT_EQ(g.typ->FeldKlasse(k), FeldKlasse(g.felder[k])) << "region " << g.nummer << " position " << k;
    }
  }
}

// A fresh type object: records start with flags 0 and stage values 0; the progress call
// comes once per record, before it, in ascending index.
TEST(GebietsTypus, WerteBerechnenMitFortschritt) {
  TabellenAufbauen();
  TGebietsTypusDiag7 typ;
  typ.Initialisieren();
  ASSERT_EQ(typ.kanonischeAnzahl, 1094);
  for (int32_t i = 0; i < typ.kanonischeAnzahl; ++i) {
    ASSERT_EQ(typ.Wert(i).flags, 0u);
    for (int c = 0; c < kAnzahlStufen; ++c) ASSERT_EQ(typ.Wert(i).stufenWerte[c], 0) << i;
  }
  const TGebietsTypus& gebaut = *gGebietsTypen[kDiag7];
  auto gleich = [](const TGebietsWert& a, const TGebietsWert& b) {
    if (a.flags != b.flags) return false;
    for (int c = 0; c < kAnzahlStufen; ++c) {
      if (a.stufenWerte[c] != b.stufenWerte[c]) return false;
    }
    return true;
  };
  int aufrufe = 0, nochNichtBerechnet = 0;
  typ.WerteBerechnen([&] {
    if (aufrufe > 0) {
      EXPECT_TRUE(gleich(typ.Wert(aufrufe - 1), gebaut.Wert(aufrufe - 1))) << aufrufe;
    }
    if (!gleich(typ.Wert(aufrufe), gebaut.Wert(aufrufe))) ++nochNichtBerechnet;
    ++aufrufe;
  });
  EXPECT_EQ(aufrufe, 1094);
  EXPECT_GT(nochNichtBerechnet, 1000);  // the record was not yet computed at its call
  for (int32_t i = 0; i < typ.kanonischeAnzahl; ++i) {
    ASSERT_TRUE(gleich(typ.Wert(i), gebaut.Wert(i))) << i;
  }
}

}  // namespace
