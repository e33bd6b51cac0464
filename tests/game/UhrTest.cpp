// The game clock on a tick count that the tests set by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/Uhr.h"

namespace {

class TTestTicks : public TTickZaehler {
 public:
  uint32_t Ticks() const override { return jetzt; }
  uint32_t jetzt = 0;
};

class Uhr : public ::testing::Test {
 protected:
  TTestTicks ticks;
  int aktiv = 0;  // the colour the owner has asked to move
  TUhr uhr{ticks, [this] { return aktiv; }};

  void Warten(uint32_t ms) { ticks.jetzt += ms; }
};

TEST_F(Uhr, NachDemAufbau) {
  EXPECT_FALSE(uhr.IstEingeschaltet());
  EXPECT_EQ(uhr.LaufendeFarbe(), 0);
  for (int farbe : {1, 2}) {
    EXPECT_EQ(uhr.Laufzeit(farbe), 0u);
    EXPECT_EQ(uhr.Zugzeit(farbe), TZeit(0));
    EXPECT_EQ(uhr.Gesamtzeit(farbe), TZeit(0));
  }
}

TEST_F(Uhr, AusgeschaltetStartetNichtsUndEinschaltenStartetDenAktiven) {
  ticks.jetzt = 1000;
  aktiv = 2;
  uhr.Starten(2);
  EXPECT_EQ(uhr.LaufendeFarbe(), 0);
  Warten(60000);  // not counted: the clock is off
  EXPECT_EQ(uhr.Gesamtzeit(2), TZeit(0));

  uhr.Einschalten(true);
  EXPECT_TRUE(uhr.IstEingeschaltet());
  EXPECT_EQ(uhr.LaufendeFarbe(), 2);
  Warten(2500);
  EXPECT_EQ(uhr.Laufzeit(2), 2500u);
  EXPECT_EQ(uhr.Laufzeit(1), 0u);
  EXPECT_EQ(uhr.Zugzeit(2), TZeit(2));
  EXPECT_EQ(uhr.Gesamtzeit(2), TZeit(2));
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(0));
}

TEST_F(Uhr, EinschaltenOhneAktivenBleibtLeer) {
  uhr.Einschalten(true);
  EXPECT_TRUE(uhr.IstEingeschaltet());
  EXPECT_EQ(uhr.LaufendeFarbe(), 0);
  Warten(5000);
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(0));
  EXPECT_EQ(uhr.Gesamtzeit(2), TZeit(0));
  // Still on: Starten works now.
  uhr.Starten(1);
  EXPECT_EQ(uhr.LaufendeFarbe(), 1);

  // An owner without a query counts as nobody asked.
  TUhr ohne(ticks);
  ohne.Einschalten(true);
  EXPECT_TRUE(ohne.IstEingeschaltet());
  EXPECT_EQ(ohne.LaufendeFarbe(), 0);
}

TEST_F(Uhr, StartenDerLaufendenFarbeBehaeltDenBeginn) {
  uhr.Einschalten(true);
  ticks.jetzt = 10000;
  uhr.Starten(1);
  Warten(3000);
  uhr.Starten(1);
  Warten(1000);
  EXPECT_EQ(uhr.Laufzeit(1), 4000u);
  aktiv = 1;
  uhr.Einschalten(true);  // on again while the active colour runs: also keeps it
  Warten(500);
  EXPECT_EQ(uhr.Laufzeit(1), 4500u);
}

TEST_F(Uhr, WechselUndAnhaltenSammelnDieSummen) {
  uhr.Einschalten(true);
  ticks.jetzt = 100;
  uhr.Starten(1);
  Warten(600);
  uhr.Starten(2);  // ends colour 1's period
  EXPECT_EQ(uhr.LaufendeFarbe(), 2);
  EXPECT_EQ(uhr.Laufzeit(1), 0u);
  EXPECT_EQ(uhr.Zugzeit(1), TZeit(0));
  Warten(1500);
  uhr.Anhalten();
  EXPECT_EQ(uhr.LaufendeFarbe(), 0);
  EXPECT_EQ(uhr.Gesamtzeit(2), TZeit(1));
  uhr.Starten(1);
  Warten(600);
  EXPECT_EQ(uhr.Zugzeit(1), TZeit(0));
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(1));  // 600 + 600 ms
  uhr.Anhalten();
  uhr.Starten(1);
  Warten(900);
  uhr.Anhalten();
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(2));  // 2100 ms
  EXPECT_EQ(uhr.Gesamtzeit(2), TZeit(1));  // 1500 ms
  uhr.Anhalten();                          // nothing runs: no change
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(2));
}

TEST_F(Uhr, GesamtzeitSchneidetAb) {
  uhr.Einschalten(true);
  uhr.Starten(1);
  Warten(1999);
  EXPECT_EQ(uhr.Zugzeit(1), TZeit(1));
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(1));
  EXPECT_EQ(uhr.Gesamtzeit(1).Millisekunden(), 1000);
  uhr.Anhalten();
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(1));
  uhr.Starten(1);
  Warten(1);
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(2));
}

TEST_F(Uhr, AusschaltenHaeltAnUndBehaeltSummen) {
  aktiv = 1;
  uhr.Einschalten(true);
  Warten(4200);
  uhr.Einschalten(false);
  EXPECT_FALSE(uhr.IstEingeschaltet());
  EXPECT_EQ(uhr.LaufendeFarbe(), 0);
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(4));
  uhr.Starten(1);
  Warten(10000);
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(4));
  // Back on: the active colour resumes from now; 4200 + 900 ms.
  uhr.Einschalten(true);
  Warten(900);
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(5));
  EXPECT_EQ(uhr.Zugzeit(1), TZeit(0));
}

TEST_F(Uhr, SetzeGesamtzeiten) {
  uhr.Einschalten(true);
  uhr.Starten(2);
  Warten(7000);
  uhr.SetzeGesamtzeiten(TZeit(90), TZeit(3600));
  EXPECT_EQ(uhr.LaufendeFarbe(), 0);  // the running period is dropped, not added
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(90));
  EXPECT_EQ(uhr.Gesamtzeit(2), TZeit(3600));
  EXPECT_TRUE(uhr.IstEingeschaltet());
  uhr.Starten(1);
  Warten(2500);
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(92));
  uhr.SetzeGesamtzeiten(TZeit(0), TZeit(0));
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(0));
  EXPECT_EQ(uhr.Gesamtzeit(2), TZeit(0));

  // Negative totals come back through the signed division; it truncates towards zero.
  uhr.SetzeGesamtzeiten(TZeit(-5), TZeit(7));
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(-5));
  uhr.Starten(1);
  Warten(1999);
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(-3));  // -3001 ms
}

TEST_F(Uhr, TickUeberlaufUndTickNull) {
  uhr.Einschalten(true);
  ticks.jetzt = 0xFFFFF000u;
  uhr.Starten(1);
  ticks.jetzt = 0x00000F00u;  // wrapped
  EXPECT_EQ(uhr.Laufzeit(1), 0x1000u + 0xF00u);
  uhr.Anhalten();
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(7));  // 7936 ms

  // A period may start at tick 0 and still counts as running.
  ticks.jetzt = 0;
  uhr.Starten(2);
  EXPECT_EQ(uhr.LaufendeFarbe(), 2);
  Warten(1500);
  uhr.Starten(2);
  EXPECT_EQ(uhr.Laufzeit(2), 1500u);
  uhr.Anhalten();
  EXPECT_EQ(uhr.Gesamtzeit(2), TZeit(1));
  EXPECT_EQ(uhr.Gesamtzeit(1), TZeit(7));
}

}  // namespace
