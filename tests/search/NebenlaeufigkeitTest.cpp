// Two searches at once on two threads of one process, each with a context and a table of
// its own (as an analysis beside a computer thinking on its opponent's time): the same
// moves, report lines and node counts as one after the other. Run under ThreadSanitizer
// too, which would report any shared state they write.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "search/HashTable.h"
#include "search/MittelspielSuche.h"
#include "search/Spielstaerke.h"
#include "search/WurzelSuche.h"
#include "search/WurzelTestHilfen.h"

namespace {

class NebenlaeufigkeitTest : public ::testing::Test {
 protected:
  // The tables are built once, before any search thread exists.
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

struct TLauf {
  TReferenzSpielstand stand;
  int stufe;
  // Results.
  TWurzelErgebnis ergebnis;
  uint64_t knoten = 0, blaetter = 0;
  std::vector<std::string> zeilen;
  int32_t statisch = 0;
};

TLauf Lauf(const TReferenzSpielstand& stand, int stufe) {
  TLauf l;
  l.stand = stand;
  l.stufe = stufe;
  return l;
}

// One whole root decision at a fixed-depth level with a table of its own and a clock
// that stands still, then the static evaluation of the root (which also moves the
// free-move hints that all positions share).
void Ausfuehren(TLauf& l) {
  THashTable tabelle(1u << 14);
  TTestUhr uhr;
  TZeilenSammler sammler;
  TSuchKontext k;
  KontextFuer(k, l.stand.brett, l.stand.farbe, l.stufe, &tabelle);
  k.ticks = &uhr;
  k.meldungen = &sammler;
  l.ergebnis = SucheAusfuehren(k);
  l.knoten = k.knoten;
  l.blaetter = k.blaetter;
  l.zeilen = sammler.zeilen;
  l.statisch = StatischeBewertung(k.wurzel, l.stand.farbe);
}

TEST_F(NebenlaeufigkeitTest, ZweiSuchenNebeneinanderWieNacheinander) {
  // A midgame search to depth 6 (level 1: ProbCut, the table, quiescence) and an exact
  // solve after its midgame iterations (level 20), side by side.
  TReferenzSpielstand mitte, ende;
  ASSERT_TRUE(SpielstandFinden(501, [](const TReferenzSpielstand& p) { return p.brett.LeereFelder() == 34; }, mitte));
  ASSERT_TRUE(SpielstandFinden(502, [](const TReferenzSpielstand& p) { return p.brett.LeereFelder() == 13; }, ende));
  std::vector<TLauf> nacheinander = {Lauf(mitte, 1), Lauf(ende, kStufeExakt)};
  for (TLauf& l : nacheinander) Ausfuehren(l);
  std::vector<TLauf> nebeneinander = {Lauf(mitte, 1), Lauf(ende, kStufeExakt)};
  for (int runde = 0; runde < 2; ++runde) {
    std::thread a(Ausfuehren, std::ref(nebeneinander[0]));
    std::thread b(Ausfuehren, std::ref(nebeneinander[1]));
    a.join();
    b.join();
    for (size_t i = 0; i < nacheinander.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(nebeneinander[i].ergebnis.zug == nacheinander[i].ergebnis.zug);
      EXPECT_TRUE(nebeneinander[i].ergebnis.antwort == nacheinander[i].ergebnis.antwort);
      EXPECT_EQ(nebeneinander[i].knoten, nacheinander[i].knoten);
      EXPECT_EQ(nebeneinander[i].blaetter, nacheinander[i].blaetter);
      EXPECT_EQ(nebeneinander[i].zeilen, nacheinander[i].zeilen);
      EXPECT_EQ(nebeneinander[i].statisch, nacheinander[i].statisch);
    }
  }
  EXPECT_GT(nacheinander[0].knoten, 1000u);
  EXPECT_GT(nacheinander[1].knoten, 1000u);
}

}  // namespace
