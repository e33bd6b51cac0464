// The Expert node search against independent references: exact values near the end of
// random games against the plain minimax of the reference board (and further out against
// the analysis solver), in windows of every kind; midgame values without selectivity
// against a plain negamax with the same evaluation; and the same values whatever the
// table held before.
#include <gtest/gtest.h>

#include <atomic>

#include "search/AnalyseLoeser.h"
#include "search/ExpertKnotenSuche.h"
#include "search/ExpertTestHilfen.h"

namespace {

struct TSucheMitTabelle {
  TExpertTabelle tabelle{16};
  TEinfacheBewertung bewertung;
  std::atomic<bool> stopp{false};
  TExpertKnotenSuche<TEinfacheBewertung> suche{tabelle, bewertung, TExpertProbCut::Eingebaut(), stopp};
};

// Windows around the true value v (in discs), and far from it.
std::vector<std::pair<int, int>> Fenster(int v) {
  return {{-65, 65}, {v - 1, v + 1}, {v, v + 1}, {v - 1, v}, {v - 3, v - 1}, {v + 1, v + 3},
          {-1, 1},   {0, 1},         {-1, 0},    {-65, -63}, {63, 65}};
}

TEST(ExpertKnotenSucheTest, ExaktWieDerMinimaxInJedemFenster) {
  // Every position with up to 10 empties of the random games: passes and early ends
  // come up on the way; each window with a fresh table and with the table of the last.
  TSucheMitTabelle s;
  int geprueft = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(23, 30)) {
    if (p.brett.LeereFelder() > 10) continue;
    const TMasken m = MaskenVon(p.brett, p.farbe);
    const int wahr = ExaktReferenz(p.brett, p.farbe) / 100;
    for (const auto& [alpha, beta] : Fenster(wahr)) {
      const int wert = s.suche.Exakt(m.eigen, m.gegner, alpha, beta);
      ASSERT_TRUE(PasstZumFenster(wert, wahr, alpha, beta)) << p.brett.Text();
      ++geprueft;
    }
    s.tabelle.Leeren();
  }
  EXPECT_GT(geprueft, 1500);
}

TEST(ExpertKnotenSucheTest, ExaktWieDerAnalyseLoeser) {
  // 14 to 16 empties, where the table and the move order of the exact nodes work.
  TSucheMitTabelle s;
  TAnalyseLoeser loeser(16);
  int geprueft = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(29, 12)) {
    const int leer = p.brett.LeereFelder();
    if (leer < 14 || leer > 16) continue;
    const TMasken m = MaskenVon(p.brett, p.farbe);
    const int wahr = loeser.Loesen(TAnalyseSeiten{m.eigen, m.gegner}).wert;
    for (const auto& [alpha, beta] : {std::pair{-65, 65}, {wahr - 1, wahr + 1}, {wahr, wahr + 1}, {wahr - 1, wahr}}) {
      ASSERT_TRUE(PasstZumFenster(s.suche.Exakt(m.eigen, m.gegner, alpha, beta), wahr, alpha, beta)) << p.brett.Text();
      ++geprueft;
    }
  }
  EXPECT_GE(geprueft, 40);
}

TEST(ExpertKnotenSucheTest, OhneSelektivitaetWieDerNegamax) {
  // Depths 1 to 5 at 20 to 50 empties, each with a fresh table (a position is always met
  // at the same remaining depth, so the table changes no value); the full window and
  // windows around the value.
  TSucheMitTabelle s;
  int geprueft = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(31, 6)) {
    const int leer = p.brett.LeereFelder();
    if (leer < 20 || leer > 50 || leer % 5 != 0) continue;
    const TMasken m = MaskenVon(p.brett, p.farbe);
    for (int tiefe = 1; tiefe <= 5; ++tiefe) {
      const int wahr = NegamaxReferenz(p.brett, p.farbe, tiefe);
      for (const auto& [alpha, beta] : {std::pair{-6500, 6500}, {wahr - 1, wahr + 1}, {wahr, wahr + 1},
                                        {wahr - 50, wahr - 10}, {wahr + 10, wahr + 50}}) {
        s.tabelle.Leeren();
        const int wert = s.suche.Suchen(m.eigen, m.gegner, alpha, beta, tiefe, kExpertSelektExakt);
        ASSERT_TRUE(PasstZumFenster(wert, wahr, alpha, beta)) << "depth " << tiefe << "\n" << p.brett.Text();
        ++geprueft;
      }
    }
  }
  EXPECT_GE(geprueft, 100);
}

TEST(ExpertKnotenSucheTest, DeepeningMitDerTabelleAendertKeinenWert) {
  // The same position deepened 1, 2, ... 6 over one table, as the root does, ends with
  // the value of a search on a fresh table.
  TSucheMitTabelle s;
  TSucheMitTabelle frisch;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(37, 3)) {
    const int leer = p.brett.LeereFelder();
    if (leer < 24 || leer > 44 || leer % 4 != 0) continue;
    const TMasken m = MaskenVon(p.brett, p.farbe);
    s.tabelle.Leeren();
    for (int tiefe = 1; tiefe <= 6; ++tiefe) {
      const int wert = s.suche.Suchen(m.eigen, m.gegner, -6500, 6500, tiefe, kExpertSelektExakt);
      frisch.tabelle.Leeren();
      ASSERT_EQ(wert, frisch.suche.Suchen(m.eigen, m.gegner, -6500, 6500, tiefe, kExpertSelektExakt))
          << "depth " << tiefe << "\n" << p.brett.Text();
    }
  }
}

TEST(ExpertKnotenSucheTest, HaltAufDieAnforderung) {
  TSucheMitTabelle s;
  s.stopp.store(true);
  const TMasken m = MaskenVon(TReferenzBrett::Startstellung(), 1);
  EXPECT_EQ(s.suche.Suchen(m.eigen, m.gegner, -6500, 6500, 12, 1), 0);
  EXPECT_TRUE(s.suche.abgebrochen);
}

}  // namespace
