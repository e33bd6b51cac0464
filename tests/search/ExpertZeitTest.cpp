// The Expert search's times: a time per move has the levels' hard limit, and a game on a
// clock never runs out, even where every move takes its whole hard limit and a little more.
#include <gtest/gtest.h>

#include <cstdint>

#include "search/ExpertZeit.h"

namespace {

TEST(ExpertZeitTest, ZugZeitHatDieGrenzeDerStufen) {
  // Limit a third more than the time, in whole milliseconds as the levels reckon it; the
  // iterations start before it, and more time solves the end from more empties.
  struct TFall {
    int64_t ms, grenze;
  };
  int vorher = 0;
  for (const TFall f : {TFall{250, 333}, TFall{1000, 1333}, TFall{2000, 2666}, TFall{5000, 6666}, TFall{15000, 20000}}) {
    TExpertAuftrag a;
    ExpertZugZeit(a, f.ms, 1);
    EXPECT_EQ(a.maxZeitMs, f.grenze) << f.ms;
    EXPECT_GT(a.zeitMs, 0) << f.ms;
    EXPECT_LT(a.zeitMs, a.maxZeitMs) << f.ms;
    EXPECT_GE(a.exaktAb, vorher) << f.ms;
    EXPECT_TRUE(a.siegVerlustZuerst);
    vorher = a.exaktAb;
  }
}

TEST(ExpertZeitTest, PartieUhrLaeuftNieAb) {
  // A whole game's moves of one side, each using its hard limit plus 10 ms (the watch's
  // delay, the move's own work), from the start, after an opening and from a late start;
  // once also a side that moves at every empty (the opponent passing throughout).
  struct TFall {
    int64_t partieMs;
    int ersteLeere, schritt, threads;
  };
  for (const TFall f : {TFall{60000, 60, 2, 1}, TFall{60000, 52, 2, 1}, TFall{60000, 51, 2, 4}, TFall{300000, 52, 2, 1},
                        TFall{900000, 60, 2, 8}, TFall{5000, 52, 2, 1}, TFall{1000, 52, 2, 1}, TFall{60000, 30, 2, 1},
                        TFall{60000, 40, 1, 1}}) {
    int64_t verbraucht = 0;
    for (int leer = f.ersteLeere; leer >= 1; leer -= f.schritt) {
      TExpertAuftrag a;
      ExpertPartieZeit(a, f.partieMs, verbraucht, leer, f.threads);
      ASSERT_GE(a.zeitMs, 0) << f.partieMs << " ms, " << leer << " empties";
      ASSERT_LE(a.zeitMs, a.maxZeitMs) << f.partieMs << " ms, " << leer << " empties";
      verbraucht += a.maxZeitMs + 10;
      ASSERT_LT(verbraucht, f.partieMs) << f.partieMs << " ms, " << leer << " empties";
    }
  }
}

TEST(ExpertZeitTest, PartieUhrGibtDemMittelspielDieMeisteZeit) {
  // With a minute for the game, a midgame move after the opening gets a good part of a
  // second or more, and the moves to come keep more than half of the clock.
  TExpertAuftrag a;
  ExpertPartieZeit(a, 60000, 0, 52, 1);
  EXPECT_GT(a.zeitMs, 1000);
  EXPECT_LT(a.maxZeitMs, 30000);
}

}  // namespace
