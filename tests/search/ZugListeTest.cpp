// The root move list: building in the fixed square order against the reference board,
// the exchange sort (including how it reorders equal values), and the random pick with
// its tolerance and threshold rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "board/FeldListe.h"
#include "eval/TabellenAufbau.h"
#include "search/WurzelTestHilfen.h"
#include "search/ZugListe.h"

namespace {

class ZugListeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

// A list with moves on squares 0, 1, 2, ... carrying the given values.
TZugListe ListeMit(const std::vector<int32_t>& werte) {
  TZugListe l;
  for (size_t i = 0; i < werte.size(); ++i) l.Anhaengen(TZug{1, static_cast<int32_t>(i)}, werte[i]);
  return l;
}

std::vector<int32_t> Felder(const TZugListe& l) {
  std::vector<int32_t> f;
  for (int i = 1; i <= l.Anzahl(); ++i) f.push_back(l.Eintrag(i).zug.feld);
  return f;
}

TEST_F(ZugListeTest, BauenFolgtDerFestenReihenfolge) {
  // Positions of random games, and random boards with empty centre squares: the moves
  // there come after those of the fixed order.
  int geprueft = 0, mitte = 0;
  std::vector<TReferenzBrett> bretter;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(17, 6)) bretter.push_back(p.brett);
  std::mt19937 zufall(18);
  for (int i = 0; i < 200; ++i) bretter.push_back(ZufallsBrettMitLeeremZentrum(zufall, 1 + i % 60));
  for (const TReferenzBrett& b : bretter) {
    for (int farbe = 1; farbe <= 2; ++farbe) {
      TZugListe l;
      l.Bauen(StellungAusBrett(b), farbe);
      // Expected: the legal squares of the reference, ordered by their place in the fixed
      // order, then the centre squares d4, d5, e4, e5.
      std::vector<int32_t> erwartet;
      for (int i = 0; i < 60; ++i) {
        if (b.IstLegal(kFesteReihenfolgeFelder[i], farbe)) erwartet.push_back(kFesteReihenfolgeFelder[i]);
      }
      for (int f : {27, 28, 35, 36}) {
        if (b.IstLegal(f, farbe)) erwartet.push_back(f);
        mitte += b.IstLegal(f, farbe) ? 1 : 0;
      }
      ASSERT_EQ(Felder(l), erwartet) << b.Text();
      for (int i = 1; i <= l.Anzahl(); ++i) {
        EXPECT_EQ(l.Eintrag(i).zug.farbe, farbe);
        EXPECT_TRUE(l.Eintrag(i).antwort.IstNull());
        EXPECT_EQ(l.Eintrag(i).antwort.feld, -1);
        EXPECT_EQ(l.Eintrag(i).wert, 0);
      }
      ++geprueft;
    }
  }
  EXPECT_GT(geprueft, 700);
  EXPECT_GT(mitte, 100);
}

TEST_F(ZugListeTest, SortierenTauschtNurBeiEchtKleineremWert) {
  struct TFall {
    std::vector<int32_t> werte;
    std::vector<int32_t> felder;  // squares in the order after the sort
  };
  const TFall faelle[] = {
      // A larger value swapped forward carries an equal one past its twin: 1b ends before 1.
      {{1, 3, 1, 5}, {3, 1, 2, 0}},
      {{0, 0, 0}, {0, 1, 2}},
      {{5, 4, 3}, {0, 1, 2}},
      {{3, 4, 5}, {2, 1, 0}},
      {{-32767, 7, -32767, 7}, {1, 3, 2, 0}},
      {{42}, {0}},
  };
  for (const TFall& f : faelle) {
    TZugListe l = ListeMit(f.werte);
    l.Sortieren();
    EXPECT_EQ(Felder(l), f.felder);
  }
}

TEST_F(ZugListeTest, SortierenOrdnetAbsteigendUndBehaeltDieEintraege) {
  std::mt19937 zufall(5);
  for (int runde = 0; runde < 200; ++runde) {
    const int n = 1 + static_cast<int>(zufall() % 30);
    std::vector<int32_t> werte;
    for (int i = 0; i < n; ++i) werte.push_back(static_cast<int32_t>(zufall() % 7) * 50 - 150);
    TZugListe l = ListeMit(werte);
    for (int i = 1; i <= n; ++i) l.Eintrag(i).antwort = TZug{2, 60 - i};
    l.Sortieren();
    std::vector<int32_t> sortiert = werte;
    std::sort(sortiert.begin(), sortiert.end(), std::greater<>());
    std::set<int32_t> gesehen;
    for (int i = 1; i <= n; ++i) {
      const TListenEintrag& e = l.Eintrag(i);
      EXPECT_EQ(e.wert, sortiert[i - 1]);
      // All three fields travel together.
      EXPECT_EQ(e.wert, werte[e.zug.feld]);
      EXPECT_EQ(e.antwort.feld, 60 - (e.zug.feld + 1));
      gesehen.insert(e.zug.feld);
    }
    EXPECT_EQ(static_cast<int>(gesehen.size()), n);
  }
}

// The moves that reach entry 1 over the tick counts 0 .. 2n.
std::set<int32_t> Gewaehlte(const std::vector<int32_t>& werte, int32_t schwelle, int32_t toleranz) {
  std::set<int32_t> felder;
  for (uint32_t ticks = 0; ticks <= 2 * werte.size(); ++ticks) {
    TZugListe l = ListeMit(werte);
    l.Waehlen(schwelle, toleranz, ticks);
    felder.insert(l.Eintrag(1).zug.feld);
  }
  return felder;
}

TEST_F(ZugListeTest, WaehlenUnterDenKandidaten) {
  struct TFall {
    std::vector<int32_t> werte;
    int32_t schwelle;
    int32_t toleranz;
    std::set<int32_t> kandidaten;  // squares that can reach entry 1
  };
  const TFall faelle[] = {
      // Tolerance 0 or 1: only the moves tied with the best.
      {{10, 30, 30, 20, 30}, -32767, 0, {1, 2, 4}},
      {{10, 30, 30, 20, 30}, -32767, 1, {1, 2, 4}},
      {{30, 29, 28}, -32767, 1, {0}},
      // Tolerance 100: moves less than 100 below the best.
      {{300, 150, 250, 201, 200}, -32767, 100, {0, 2, 3}},
      {{300, 150, 250, 201, 200}, -32767, 101, {0, 2, 3, 4}},
      // A high threshold raises the reference: max(300, 250 + 100) = 350 keeps only 280.
      {{300, 280, 200}, 250, 100, {0, 1}},
      {{300, 280, 200}, 290, 100, {0}},
      // The last candidate must lie above the threshold, else entry 1 stays.
      {{100, 100, 100}, 100, 0, {0}},
      {{0, 0, 0, 0}, -32767, 0, {0, 1, 2, 3}},
      {{-32767, -32767}, -32767, 0, {0}},
      {{-32767, -32767}, -32768, 0, {0, 1}},
      // Unsorted input is sorted first: the largest value wins alone.
      {{1, 2, 3, 4}, -32767, 0, {3}},
  };
  for (const TFall& f : faelle) {
    EXPECT_EQ(Gewaehlte(f.werte, f.schwelle, f.toleranz), f.kandidaten)
        << "threshold " << f.schwelle << " tolerance " << f.toleranz;
  }
}

TEST_F(ZugListeTest, ZufallsIndexIstTicksModuloKandidaten) {
  // Three candidates (squares 0, 1, 2 at 50); ticks 4 gives r = 1: entries 1 and 2 exchange.
  TZugListe l = ListeMit({50, 50, 50, 10});
  l.Waehlen(-32767, 0, 4);
  EXPECT_EQ(Felder(l), (std::vector<int32_t>{1, 0, 2, 3}));
  TZugListe m = ListeMit({50, 50, 50, 10});
  m.Waehlen(-32767, 0, 0xFFFFFFFFu);  // 4294967295 mod 3 = 0
  EXPECT_EQ(Felder(m), (std::vector<int32_t>{0, 1, 2, 3}));
  TZugListe leer;
  leer.Waehlen(-32767, 0, 3);
  EXPECT_EQ(leer.Anzahl(), 0);
}

}  // namespace
