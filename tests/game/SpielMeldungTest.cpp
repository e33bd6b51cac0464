// The game's line in the status bar: results with the empty squares counted for the
// winner, checked against the reference board, and the line for each state of a game
// between two humans, a record that ends where neither side can move included.
#include "game/SpielMeldung.h"

#include <gtest/gtest.h>

#include <memory>

#include "ScratchEinstellungen.h"
#include "eval/TabellenAufbau.h"
#include "game/Einstellungen.h"
#include "game/Spielleitung.h"
#include "reference/ReferenzBrett.h"

namespace {

// The shortest game: colour 1 takes every disc in nine moves, 51 squares stay empty.
constexpr int kAuswischen[] = {19, 18, 17, 11, 4, 43, 51, 20, 29};

TEST(ErgebnisMeldungTest, TheWinnerCountsFirstWithTheEmptySquares) {
  const struct {
    int steine1, steine2, leer;
    const char* text;
  } faelle[] = {
      {36, 28, 0, "Player 1 wins 36:28"},
      {28, 36, 0, "Player 2 wins 36:28"},
      {20, 40, 4, "Player 2 wins 44:20"},
      {13, 0, 51, "Player 1 wins 64:0"},
      {63, 0, 1, "Player 1 wins 64:0"},
      {1, 2, 61, "Player 2 wins 63:1"},
      {32, 32, 0, "Draw"},
      {30, 30, 4, "Draw"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(ErgebnisMeldung(f.steine1, f.steine2, f.leer), f.text) << f.steine1 << ":" << f.steine2;
  }
}

class SpielMeldungTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!TabellenGebaut()) TabellenAufbauen();
  }
  void SetUp() override {
    einstellungen = std::make_unique<TScratchEinstellungen>("orvandel-meldung-");
    SchreibeText(kKonfigurationsSchluessel, "Spieler 1", "Mensch");
    SchreibeText(kKonfigurationsSchluessel, "Spieler 2", "Mensch");
    SchreibeZahl(kKonfigurationsSchluessel, "Anzug", 0);
    TSpielleitungsRahmen rahmen;
    rahmen.buchDatei = "";
    leitung = std::make_unique<TSpielleitung>(rahmen);
    leitung->NeuesSpiel();
  }
  void TearDown() override {
    leitung.reset();
    einstellungen.reset();
  }
  std::unique_ptr<TScratchEinstellungen> einstellungen;
  std::unique_ptr<TSpielleitung> leitung;
};

TEST_F(SpielMeldungTest, EachStateOfAGameHasItsLine) {
  EXPECT_EQ(SpielMeldung(*leitung), "");
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  for (int k = 0; k < 4; ++k) {
    const int farbe = leitung->AktiverSpieler();
    ASSERT_TRUE(brett.IstLegal(kAuswischen[k], farbe));
    brett.ZugAusfuehren(kAuswischen[k], farbe);
    leitung->ZugVerarbeiten({farbe, kAuswischen[k]});
    EXPECT_EQ(SpielMeldung(*leitung), "") << "asked after move " << k + 1;
  }
  leitung->ZugStoppen();
  EXPECT_EQ(SpielMeldung(*leitung), "Game stopped: Allow move continues");
  leitung->ZumAnfang();
  EXPECT_EQ(SpielMeldung(*leitung), "Game stopped: Step forward, then Allow move continues");
  leitung->ZumEnde();
  leitung->ZugErlauben();
  for (int k = 4; k < 9; ++k) {
    const int farbe = leitung->AktiverSpieler();
    ASSERT_TRUE(brett.IstLegal(kAuswischen[k], farbe));
    brett.ZugAusfuehren(kAuswischen[k], farbe);
    leitung->ZugVerarbeiten({farbe, kAuswischen[k]});
  }
  ASSERT_FALSE(brett.HatZug(1) || brett.HatZug(2));
  ASSERT_EQ(brett.Steine(1), 13);
  ASSERT_TRUE(leitung->Partie().IstBeendet());
  EXPECT_EQ(SpielMeldung(*leitung), "Player 1 wins 64:0");
  leitung->Zurueck();
  EXPECT_EQ(SpielMeldung(*leitung), "Game stopped: Allow move continues");
  // A new game stopped before its first move: Allow move cannot go on there.
  leitung->NeuesSpiel();
  leitung->ZugStoppen();
  EXPECT_FALSE(leitung->KannZugErlauben());
  EXPECT_EQ(SpielMeldung(*leitung), "Game stopped: New game starts again");
}

TEST_F(SpielMeldungTest, ARecordThatEndsWhereNobodyCanMoveShowsTheResult) {
  // Entered without the end flag, as a game file may hold it.
  TPartieInterface& partie = leitung->Partie();
  int farbe = 1;
  for (int feld : kAuswischen) {
    partie.ZugEintragen({farbe, feld}, TZeit(0), TZeit(0));
    farbe = 3 - farbe;
  }
  ASSERT_FALSE(partie.IstBeendet());
  leitung->Abgleichen();
  EXPECT_EQ(SpielMeldung(*leitung), "Player 1 wins 64:0");
  leitung->Zurueck();
  EXPECT_EQ(SpielMeldung(*leitung), "Game stopped: Allow move continues");
}

}  // namespace
