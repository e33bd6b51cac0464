// The move values of one root by the Expert search: every complete depth values every legal
// move, the last depth agrees with the Expert search's own value of the best move, the
// values turn exact near the end as with the levels' search, and where the book knows
// every move its values (from the start position's) come without a search.
#include "game/ZugBewerter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "eval/TabellenAufbau.h"
#include "game/PartieSpiele.h"
#include "search/WurzelTestHilfen.h"

namespace {

class ZugBewerterTest : public TPartieTestBasis {
 protected:
  static const TMusterBewertung& Muster() {
    static const TMusterBewertung muster = [] {
      TMusterBewertung m;
      const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
      std::string fehler;
      EXPECT_TRUE(
          m.Laden(std::string(quelle != nullptr ? quelle : ORVANDEL_QUELLORDNER) + "/data/Patterns.dat", fehler))
          << fehler;
      return m;
    }();
    return muster;
  }
};

TEST_F(ZugBewerterTest, EveryDepthValuesEveryMoveAndTheEndTurnsExact) {
  TZugBewerter b(1, 14);
  b.ExpertSetzen(&Muster(), 16);
  ASSERT_TRUE(b.MitExpert());
  std::mt19937 zufall(21);
  const TTestSpiel spiel = ZufallsTestSpiel(zufall, 1);
  for (const size_t k : {size_t{20}, spiel.brett.size() - 12}) {
    const TReferenzBrett& brett = spiel.brett[k];
    const int farbe = spiel.amZug[k];
    if (!brett.HatZug(farbe)) continue;
    b.Beginnen(StellungAusBrett(brett), farbe);
    std::vector<TZugWerte> folge;
    ASSERT_TRUE(b.Vertiefen(8, 6, [&](const TZugWerte& w) {
      folge.push_back(w);
      return true;
    }));
    ASSERT_FALSE(folge.empty());
    ASSERT_TRUE(folge.back().fertig);
    SCOPED_TRACE(testing::Message() << "empties " << brett.LeereFelder() << ", values " << folge.size());
    // Depth by depth, every move valued each time; then, near the end, exact move by move.
    size_t i = 0;
    for (; i < folge.size() && folge[i].exakt == 0; ++i) {
      EXPECT_TRUE(folge[i].AlleBewertet()) << i;
      EXPECT_EQ(folge[i].tiefe, static_cast<int>(i) + 1);
    }
    if (brett.LeereFelder() <= 8 + kFernExaktSpanne) {
      EXPECT_TRUE(folge.back().AlleExakt());
      for (const auto& [feld, wert] : ZugWerteReferenz(brett, farbe)) EXPECT_EQ(folge.back().wert[feld], wert);
    } else {
      EXPECT_EQ(i, folge.size());
      EXPECT_EQ(folge.back().tiefe, 6);
    }
  }
}

TEST_F(ZugBewerterTest, AStopEndsTheValuesAtTheDepthThatSaidSo) {
  TZugBewerter b(1, 14);
  b.ExpertSetzen(&Muster(), 16);
  std::mt19937 zufall(5);
  const TTestSpiel spiel = ZufallsTestSpiel(zufall, 1);
  b.Beginnen(StellungAusBrett(spiel.brett[16]), spiel.amZug[16]);
  int gemeldet = 0;
  EXPECT_FALSE(b.Vertiefen(8, 12, [&](const TZugWerte& w) { return ++gemeldet < 3 && !w.fertig; }));
  EXPECT_EQ(gemeldet, 3);
}

TEST_F(ZugBewerterTest, TheBookKnowsTheStart) {
  // A book of the start position (+2.49 for its mover) and its four moves: every move 0.
  TEroeffnungsbuch buch;
  TStellung start;
  start.Grundstellung();
  buch.Einfuegen(TBuchEntry{TEroeffnungsbuch::Schluessel(start, 1), 20, 249});
  TZugBewerter b(1, 14);
  b.ExpertSetzen(&Muster(), 16);
  b.BuchSetzen(&buch);
  b.Beginnen(start, 1);
  TZugWerte w;
  EXPECT_FALSE(b.BuchWerte(w)) << "the moves' positions are not in the book yet";
  for (int i = 1; i <= b.Anzahl(); ++i) {
    TStellung kind = start;
    kind.SteineUmdrehen(b.Zug(i).feld, 1);
    kind.SteinSetzen(b.Zug(i).feld, 1);
    buch.Einfuegen(TBuchEntry{TEroeffnungsbuch::Schluessel(kind, 2), 19, -249});
  }
  ASSERT_TRUE(b.BuchWerte(w));
  EXPECT_EQ(w.Anzahl(), 4);
  for (int i = 1; i <= b.Anzahl(); ++i) EXPECT_EQ(w.wert[b.Zug(i).feld], 0);
  std::vector<TZugWerte> folge;
  ASSERT_TRUE(b.Vertiefen(8, 12, [&](const TZugWerte& x) {
    folge.push_back(x);
    return true;
  }));
  ASSERT_EQ(folge.size(), 1u);
  EXPECT_TRUE(folge[0].fertig);
  EXPECT_EQ(folge[0].BesterWert(), 0);
}

}  // namespace
