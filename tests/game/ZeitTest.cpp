// Times in whole seconds: parts, text forms (also of negative counts), arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Zeit.h"

namespace {

TEST(Zeit, TeileUndTexte) {
  struct TFall {
    int32_t sekunden;
    int32_t h, m, s;
    const char* kurz;  // without forced hours
    const char* lang;  // hours forced
  };
  // Negative counts: hours by signed division, minutes by unsigned division of the
  // remainder, so a negative remainder r shows (2^32 + r) div 60 minutes.
  const std::vector<TFall> faelle = {
      {0, 0, 0, 0, " 0:00", " 0:00:00"},
      {59, 0, 0, 59, " 0:59", " 0:00:59"},
      {61, 0, 1, 1, " 1:01", " 0:01:01"},
      {3599, 0, 59, 59, "59:59", " 0:59:59"},
      {3600, 1, 0, 0, " 1:00:00", " 1:00:00"},
      {3661, 1, 1, 1, " 1:01:01", " 1:01:01"},
      {36000, 10, 0, 0, "10:00:00", "10:00:00"},
      {360000 + 59, 100, 0, 59, "100:00:59", "100:00:59"},
      {-3600, -1, 0, 0, "-1:00:00", "-1:00:00"},
      {-1, 0, 71582788, 15, "71582788:15", " 0:71582788:15"},
      {-3601, -1, 71582788, 15, "-1:71582788:15", "-1:71582788:15"},
      {-7325, -2, 71582786, 11, "-2:71582786:11", "-2:71582786:11"},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.sekunden);
    const TZeit z(f.sekunden);
    EXPECT_EQ(z.Stunden(), f.h);
    EXPECT_EQ(z.Minuten(), f.m);
    EXPECT_EQ(z.Sekunden(), f.s);
    EXPECT_EQ(z.ZeitText(), f.kurz);
    EXPECT_EQ(z.ZeitText(false), f.kurz);
    EXPECT_EQ(z.ZeitText(true), f.lang);
  }
}

TEST(Zeit, AufbauWertUndMillisekunden) {
  EXPECT_EQ(TZeit().Wert(), 0);
  EXPECT_EQ(TZeit(1, 2, 3).Wert(), 3723);
  EXPECT_EQ(TZeit(0, 59, 59), TZeit(3599));
  EXPECT_EQ(TZeit(0, 0, 75).ZeitText(), " 1:15");
  EXPECT_EQ(TZeit(-1, 0, 0).Wert(), -3600);

  TZeit z(5);
  z = 42;
  EXPECT_EQ(z.Wert(), 42);
  z.SetzeWert(-7);
  EXPECT_EQ(z.Wert(), -7);

  EXPECT_EQ(TZeit(0).Millisekunden(), 0);
  EXPECT_EQ(TZeit(1).Millisekunden(), 1000);
  EXPECT_EQ(TZeit(-5).Millisekunden(), -5000);
  EXPECT_EQ(TZeit(3000000).Millisekunden(), 3000000000LL);  // beyond 32 bits
}

TEST(Zeit, VergleichUndAddition) {
  EXPECT_TRUE(TZeit(3) == TZeit(3));
  EXPECT_FALSE(TZeit(3) == TZeit(4));
  EXPECT_TRUE(TZeit(3) != TZeit(4));
  EXPECT_TRUE(TZeit(3) < TZeit(4));
  EXPECT_FALSE(TZeit(4) < TZeit(3));
  EXPECT_FALSE(TZeit(4) < TZeit(4));
  EXPECT_TRUE(TZeit(-1) < TZeit(0));

  EXPECT_EQ((TZeit(3599) + TZeit(1)).ZeitText(), " 1:00:00");
  EXPECT_EQ(TZeit(10) + TZeit(-15), TZeit(-5));
  TZeit summe(100);
  summe += TZeit(20);
  summe += TZeit(3);
  EXPECT_EQ(summe, TZeit(123));
}

}  // namespace
