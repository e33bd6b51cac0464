// The choice list texts, exactly as the user reads them, and nothing outside the lists.
#include "game/StufenTexte.h"

#include <gtest/gtest.h>

namespace {

TEST(StufenTexteTest, LevelTexts) {
  const char* const erwartet[] = {"Level  2,  6,  4", "Level  5,  9,  8",  "Level  8, 15, 12",
                                  "Level 11, 18, 15", "Level 13, 20, 17",  "Level 15, 22, 19",
                                  "2 sec / move",     "5 sec / move",      "15 sec / move",
                                  "1 min / move",     "3 min / move",      "15 min / move",
                                  "2 min / game",     "5 min / game",      "15 min / game",
                                  "1 hr / game",      "3 hrs / game",      "10 hrs / game",
                                  "Win / loss",       "Win / loss complete", "Solving exakt",
                                  "Solving exakt complete"};
  ASSERT_EQ(std::size(erwartet), size_t{kAnzahlSpielstaerken});
  for (int i = 0; i < kAnzahlSpielstaerken; ++i) EXPECT_EQ(StufenText(i), erwartet[i]) << "level " << i;
  EXPECT_EQ(StufenText(-1), "");
  EXPECT_EQ(StufenText(22), "");
}

TEST(StufenTexteTest, HashTextsShowTheTableSizeInMegabytes) {
  // 2^(15+i) entries of 28 bytes: 1.75 MB rounds to 1.8 with one decimal.
  const char* const erwartet[] = {"No hash",      "1.8 MB hash",  "3.5 MB hash",   "7.0 MB hash",  "14.0 MB hash",
                                  "28.0 MB hash", "56.0 MB hash", "112.0 MB hash", "224.0 MB hash"};
  ASSERT_EQ(std::size(erwartet), size_t{kAnzahlHashGroessen});
  for (int i = 0; i < kAnzahlHashGroessen; ++i) EXPECT_EQ(HashText(i), erwartet[i]) << "hash index " << i;
  EXPECT_EQ(HashText(-1), "");
  EXPECT_EQ(HashText(9), "");
}

TEST(StufenTexteTest, VariationTexts) {
  EXPECT_EQ(VariationsText(0), "No variation");
  EXPECT_EQ(VariationsText(1), "Low variation");
  EXPECT_EQ(VariationsText(2), "High variation");
  EXPECT_EQ(VariationsText(3), "");
  EXPECT_EQ(VariationsText(-1), "");
}

}  // namespace
