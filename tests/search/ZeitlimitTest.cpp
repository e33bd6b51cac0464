// Time allocation: the limits of the per-move and per-game levels, the move weights
// w(e) and their sums S(e), and the time status that decides whether another iteration
// starts.
#include <gtest/gtest.h>

#include <cstdint>

#include "eval/TabellenAufbau.h"
#include "search/WurzelSuche.h"
#include "search/WurzelTestHilfen.h"

namespace {

class ZeitlimitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

// A root with `leer` empty squares: the start position with squares filled in order.
TReferenzBrett BrettMitLeeren(int leer) {
  TReferenzBrett b = TReferenzBrett::Startstellung();
  for (int feld = 0; feld < 64 && b.LeereFelder() > leer; ++feld) {
    if (b.Inhalt(feld) == 0) b.Setzen(feld, 1 + feld % 2);
  }
  return b;
}

int32_t Limit(int stufe, int leer, int64_t verbraucht) {
  TSuchKontext k;
  KontextFuer(k, BrettMitLeeren(leer), 1, stufe, nullptr);
  k.verbrauchteZeit = [verbraucht] { return verbraucht; };
  return Zeitlimit(k);
}

TEST_F(ZeitlimitTest, ProZugUndOhneLimit) {
  struct TFall {
    int stufe;
    int32_t ms;
  };
  const TFall faelle[] = {{6, 2666}, {7, 6666}, {8, 20000}, {9, 80000}, {10, 240000}, {11, 1200000}, {0, -1},
                          {3, -1},   {5, -1},   {18, -1},   {19, -1},   {20, -1},     {21, -1}};
  for (const TFall& f : faelle) EXPECT_EQ(Limit(f.stufe, 30, 50000), f.ms) << "level " << f.stufe;
  // Without a clock function nothing counts as used.
  TSuchKontext k;
  KontextFuer(k, BrettMitLeeren(40), 1, 13, nullptr);
  EXPECT_EQ(Zeitlimit(k), Limit(13, 40, 0));
}

TEST_F(ZeitlimitTest, GewichteDerZuege) {
  struct TFall {
    int leer;
    double w, s;
  };
  // Values to four or five significant digits; S(60) has no earlier move.
  const TFall faelle[] = {
      {60, 0.01066, 0.0}, {40, 0.02575, 0.1562}, {20, 0.07798, 0.6063}, {18, 0.08633, 0.6843}, {16, 0.69068, 0.7706}};
  for (const TFall& f : faelle) {
    EXPECT_NEAR(ZugGewicht(f.leer), f.w, 0.00005) << f.leer;
    EXPECT_NEAR(GewichtSumme(f.leer), f.s, 0.00005) << f.leer;
  }
  // From 14 empties on the earlier moves weigh 1 or more; at 15 not yet.
  EXPECT_LT(GewichtSumme(15), 1.0);
  for (int leer = 1; leer <= 14; ++leer) EXPECT_GE(GewichtSumme(leer), 1.0) << leer;
  // w(e) for e < 18 grows by a factor of sqrt(8) per empty square less.
  EXPECT_NEAR(ZugGewicht(17) / ZugGewicht(18), 2.8284271, 1e-6);
  EXPECT_NEAR(ZugGewicht(10) / ZugGewicht(18), 4096.0, 1e-6);
}

TEST_F(ZeitlimitTest, ProPartie) {
  struct TFall {
    int stufe, leer;
    int64_t verbraucht;
    int32_t ms;
  };
  const TFall faelle[] = {
      // 5 min, 40 empties, nothing used: 300000 * 0.025754 / (1 - 0.156217) = 9156, * 4 / 3.
      {13, 40, 0, 12208},
      // S >= 1 at 14 empties: two thirds of the rest, also after the 4/3 (8R/9 > 2R/3).
      {12, 14, 60000, 40000},
      {17, 10, 0, 24000000},
      // A little time left: at least 100 ms ...
      {13, 40, 299000, 100},
      // ... but never more than two thirds of the rest.
      {13, 40, 299880, 80},
      // No time left.
      {12, 30, 120000, 0},
      {12, 30, 500000, 0},
  };
  for (const TFall& f : faelle) {
    EXPECT_NEAR(Limit(f.stufe, f.leer, f.verbraucht), f.ms, 2)
        << "level " << f.stufe << ", " << f.leer << " empties, " << f.verbraucht << " ms used";
  }
  // Every per-game level: the limit falls as the used time grows and never exceeds 2R/3.
  for (int stufe = 12; stufe <= 17; ++stufe) {
    const int64_t gesamt = int64_t{kMinutenProPartie[stufe - 12]} * 60000;
    int32_t vorher = INT32_MAX;
    for (int64_t verbraucht = 0; verbraucht <= gesamt; verbraucht += gesamt / 8) {
      const int32_t l = Limit(stufe, 36, verbraucht);
      EXPECT_LE(l, vorher);
      EXPECT_LE(l, 2 * (gesamt - verbraucht) / 3);
      vorher = l;
    }
  }
}

TEST_F(ZeitlimitTest, Zeitstatus) {
  struct TFall {
    int64_t limitStart;
    int32_t limit;
    uint32_t jetzt;
    int status;
  };
  const TFall faelle[] = {
      {1000, 2666, 1000, kZeitWeiter},
      {1000, 2666, 1532, kZeitWeiter},  // 532 < 2666 / 5 = 533
      {1000, 2666, 1533, kZeitLetzte},
      {1000, 2666, 2332, kZeitLetzte},
      {1000, 2666, 2333, kZeitStopp},  // 1333 = half
      {1000, 2666, 9000, kZeitStopp},
      {1000, 0, 1000, kZeitStopp},
      // The tick count wraps around.
      {0xFFFFFF00, 2666, 0x100, kZeitWeiter},
      {0xFFFFFF00, 2666, 1200, kZeitStopp},
      // No running limit: thinking on the opponent's time, or a level without a limit.
      {-1, 2666, 999999, kZeitWeiter},
      {1000, -1, 999999, kZeitWeiter},
  };
  for (const TFall& f : faelle) {
    TSuchKontext k;
    TTestUhr uhr;
    uhr.wert = f.jetzt;
    k.ticks = &uhr;
    k.limitStart = f.limitStart;
    k.zeitLimit = f.limit;
    EXPECT_EQ(Zeitstatus(k), f.status) << f.limitStart << " " << f.limit << " " << f.jetzt;
  }
  // A stop request wins.
  TSuchKontext k;
  TTestUhr uhr;
  k.ticks = &uhr;
  k.abbruch = true;
  EXPECT_EQ(Zeitstatus(k), kZeitStopp);
  TSuchKontext t;
  t.ticks = &uhr;
  t.zeitUeberschritten = true;
  EXPECT_EQ(Zeitstatus(t), kZeitStopp);
}

}  // namespace
