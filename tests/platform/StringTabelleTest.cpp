// The string table: every analysis label by its number, the text for a missing number,
// and the loader's limit of 255 characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/StringTabelle.h"

namespace {

TEST(StringTabelleTest, BerichtsTexte) {
  struct TFall {
    int nummer;
    const char* text;
  };
  const TFall faelle[] = {
      {24602, "Player 1"},
      {24603, "Player 2"},
      {24604, "Starting search"},
      {25002, "Initial evaluation"},
      {25003, "Quiet scene  eval."},
      {25004, "Midgame search, depth"},
      {25005, "Endgame search, depth"},
      {25006, "interval"},
      {25007, "tolerance"},
      {25008, "inf"},
      {25009, "discs"},
      {25010, "Win"},
      {25011, "Draw"},
      {25012, "Loss"},
      {25013, "book"},
      {25014, "not in book"},
      {25015, "Abort by user"},
      {25016, "leafs,"},
      {25017, "nodes,"},
      {25018, "total,"},
      {25019, "per second"},
      {25020, "Usage of hash table"},
      {25021, "Only move"},
      {25022, "Random move"},
      {25023, "Move selected"},
      {25024, "====================================="},
      {25025, "Orvandel passes ..."},
  };
  for (const TFall& f : faelle) {
    EXPECT_EQ(LadeString(f.nummer), f.text) << f.nummer;
    EXPECT_TRUE(StringVorhanden(f.nummer));
  }
  EXPECT_EQ(LadeString(kStrTrennlinie).size(), 37u);
}

TEST(StringTabelleTest, FehlendeNummer) {
  for (int nummer : {0, -7, 1, 24601, 24605, 25001, 25026, 25027, 99999, 2147483647}) {
    EXPECT_FALSE(StringVorhanden(nummer));
    EXPECT_EQ(LadeString(nummer), "Resource " + std::to_string(nummer) + " not found.");
  }
}

TEST(StringTabelleTest, HoechstensPufferLaenge) {
  for (int nummer = 0; nummer < 40000; ++nummer) {
    if (StringVorhanden(nummer)) {
      EXPECT_LT(LadeString(nummer).size(), static_cast<size_t>(kStringPuffer));
    }
  }
}

}  // namespace
