// The player base: the pending move after construction and as set, the move-ready
// message (exactly one WM_USER per call, none without a target), and a pending move that
// a second thread sets while this one reads.
#include "game/Spieler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SpielerTestHilfen.h"

namespace {

using namespace spielerhilfen;

class TTestSpieler : public TSpieler {
 public:
  using TSpieler::TSpieler;
  void ZugAnfordern(TStellungInterface&) override {}
  void Passen() override {}
  void Stoppen() override {}
  bool IstComputer() const override { return false; }
};

TEST(SpielerTest, PendingMoveIsOwnColourWithoutSquareAfterConstruction) {
  for (int farbe : {1, 2}) {
    TTestSpieler spieler(farbe, nullptr);
    EXPECT_EQ(spieler.Farbe(), farbe);
    EXPECT_EQ(spieler.Zug().farbe, farbe);
    EXPECT_EQ(spieler.Zug().feld, -1);
  }
}

TEST(SpielerTest, SetzeZugStoresAnyMoveRecordAndKeepsTheColour) {
  // Moves of either colour, the null move, a square outside the board: stored as given.
  const TZug zuege[] = {{1, 19}, {2, 0}, {2, 63}, {0, -1}, {1, 64}, {2, -1}};
  TTestSpieler spieler(2, nullptr);
  for (const TZug& zug : zuege) {
    spieler.SetzeZug(zug);
    EXPECT_EQ(spieler.Zug().farbe, zug.farbe);
    EXPECT_EQ(spieler.Zug().feld, zug.feld);
    EXPECT_EQ(spieler.Farbe(), 2);
  }
}

TEST(SpielerTest, ZugMeldenPostsExactlyOneMoveReadyMessagePerCall) {
  TTestZiel ziel;
  TTestSpieler spieler(1, &ziel);
  EXPECT_TRUE(ziel.Nachrichten().empty()) << "construction posts nothing";
  spieler.SetzeZug({1, 37});
  EXPECT_TRUE(ziel.Nachrichten().empty()) << "setting the move posts nothing";
  EXPECT_TRUE(spieler.ZugMelden());
  EXPECT_EQ(ziel.Nachrichten(), std::vector<uint32_t>{kWmUser});
  EXPECT_TRUE(spieler.ZugMelden());
  EXPECT_EQ(ziel.Nachrichten(), (std::vector<uint32_t>{0x0400, 0x0400}));
}

TEST(SpielerTest, ZugMeldenReportsAMessageThatCouldNotBePosted) {
  TTestSpieler ohneZiel(1, nullptr);
  EXPECT_FALSE(ohneZiel.ZugMelden());

  TTestZiel ziel;
  ziel.nimmtAn = false;
  TTestSpieler abgewiesen(2, &ziel);
  EXPECT_FALSE(abgewiesen.ZugMelden());
  EXPECT_TRUE(ziel.Nachrichten().empty());
}

TEST(SpielerTest, APendingMoveSetByAnotherThreadIsNeverReadHalfWritten) {
  // The writer keeps colour and square in step (square = 10 * colour + k), so a torn
  // read shows as a square that does not belong to its colour.
  constexpr int kRunden = 20000;
  TTestSpieler spieler(1, nullptr);
  spieler.SetzeZug({1, 10});
  std::atomic<bool> fertig{false};
  std::thread schreiber([&] {
    for (int i = 0; i < kRunden; ++i) {
      const int farbe = 1 + i % 2;
      spieler.SetzeZug({farbe, 10 * farbe + i % 7});
    }
    fertig.store(true);
  });
  int falsch = 0;
  while (!fertig.load()) {
    const TZug zug = spieler.Zug();
    if (zug.feld / 10 != zug.farbe) ++falsch;
  }
  schreiber.join();
  EXPECT_EQ(falsch, 0);
}

}  // namespace
