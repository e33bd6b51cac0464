// The game the NBoard protocol tells the engine about: random games entered move by move
// (passes written or left out) against the reference board, the refusals with their
// reasons, the clocks, and the GGF games of "set game" with their clocks and start boards.
#include "nboard/NBoardSpiel.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "nboard/NBoardGgf.h"
#include "reference/ReferenzAbgleich.h"
#include "reference/ReferenzBrett.h"

namespace {

class NBoardSpielTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

TNBoardZugAngabe Angabe(int feld, double sekunden = -1) {
  TNBoardZugAngabe a;
  a.feld = feld;
  if (sekunden >= 0) {
    a.hatZeit = true;
    a.sekunden = sekunden;
  }
  return a;
}

// A random game on the reference board; `passenSchreiben`: passes are entered as PA,
// else left out. Checks every position and side to move on the way.
void ZufallsspielEintragen(std::mt19937& zufall, bool passenSchreiben) {
  TNBoardSpiel spiel;
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  int amZug = 1, eintraege = 0;
  for (const TReferenzZug& z : ZufallsPartie(zufall)) {
    std::string fehler;
    if (z.farbe != amZug) {
      // The side to move had to pass.
      ASSERT_TRUE(spiel.MussPassen());
      if (passenSchreiben) {
        ASSERT_TRUE(spiel.Eintragen(Angabe(-1), 0, fehler)) << fehler;
        ASSERT_FALSE(spiel.MussPassen());
      }
      ++eintraege;
      amZug = z.farbe;
    }
    ASSERT_TRUE(spiel.Eintragen(Angabe(z.feld), 0, fehler)) << fehler;
    ++eintraege;
    brett.ZugAusfuehren(z.feld, z.farbe);
    amZug = 3 - amZug;
    ASSERT_EQ(spiel.Anzahl(), eintraege);
    ASSERT_TRUE(StellungGleich(spiel.Stellung(), brett));
    ASSERT_EQ(spiel.AmZug(), amZug);
  }
  EXPECT_TRUE(spiel.IstBeendet());
  EXPECT_FALSE(spiel.MussPassen());
  // Every position stays available, the start included.
  EXPECT_TRUE(StellungGleich(spiel.StellungBei(0), TReferenzBrett::Startstellung()));
  for (int i = 1; i <= spiel.Anzahl(); ++i) {
    EXPECT_EQ(spiel.Eintrag(i).farbe, spiel.AmZugBei(i - 1)) << "entries alternate, passes included";
  }
}

TEST_F(NBoardSpielTest, RandomGamesWithPassesWrittenOrLeftOutFollowTheReferenceBoard) {
  std::mt19937 zufall(14);
  for (int partie = 0; partie < 40; ++partie) {
    SCOPED_TRACE(testing::Message() << "game " << partie);
    ZufallsspielEintragen(zufall, partie % 2 == 0);
    if (HasFatalFailure()) return;
  }
}

TEST_F(NBoardSpielTest, RefusedEntriesSayWhyAndChangeNothing) {
  const int f5 = 8 * 5 + 4, d6 = 8 * 3 + 5, a1 = 0;
  struct TFall {
    std::vector<int> vorher;  // moves played first, of the side to move
    int feld;
    int farbe;  // 0: the side to move
    const char* grund;
  };
  const TFall faelle[] = {
      {{}, a1, 0, "Black cannot play A1: the move is not legal"},
      {{}, d6, 0, "Black cannot play D6: the move is not legal"},
      {{}, -1, 0, "Black cannot pass: it has a legal move"},
      {{}, f5, 2, "White cannot play F5: Black is to move"},
      {{f5}, d6, 1, "Black cannot play D6: White is to move"},
      {{f5}, -1, 1, "Black cannot play PA: White is to move"},
  };
  for (const TFall& f : faelle) {
    TNBoardSpiel spiel;
    std::string fehler;
    for (int feld : f.vorher) ASSERT_TRUE(spiel.Eintragen(Angabe(feld), 0, fehler));
    const TStellung vorher = spiel.Stellung();
    EXPECT_FALSE(spiel.Eintragen(Angabe(f.feld), f.farbe, fehler)) << f.grund;
    EXPECT_EQ(fehler, f.grund);
    EXPECT_EQ(spiel.Anzahl(), static_cast<int>(f.vorher.size()));
    EXPECT_EQ(spiel.Stellung().Schluessel(), vorher.Schluessel());
  }
  // After the end nothing more is taken.
  std::mt19937 zufall(3);
  TNBoardSpiel spiel;
  std::string fehler;
  for (const TReferenzZug& z : ZufallsPartie(zufall)) ASSERT_TRUE(spiel.Eintragen(Angabe(z.feld), z.farbe, fehler));
  ASSERT_TRUE(spiel.IstBeendet());
  const int anzahl = spiel.Anzahl();
  for (int feld : {-1, a1, f5}) {
    EXPECT_FALSE(spiel.Eintragen(Angabe(feld), 0, fehler));
    EXPECT_NE(fehler.find("the game is over"), std::string::npos) << fehler;
  }
  EXPECT_EQ(spiel.Anzahl(), anzahl);
}

TEST_F(NBoardSpielTest, ClocksLessTheTimesOfTheColoursOwnMoves) {
  TNBoardSpiel spiel;
  EXPECT_EQ(spiel.Restzeit(1), -1);
  EXPECT_EQ(spiel.Restzeit(2), -1);
  TTextPartie uhren;
  uhren.uhrSchwarz = "1:00";
  uhren.uhrWeiss = "0";  // a zero clock is none
  std::string fehler;
  ASSERT_TRUE(spiel.Uebernehmen(uhren, fehler)) << fehler;
  const int f5 = 8 * 5 + 4, d6 = 8 * 3 + 5, c3 = 8 * 2 + 2;
  ASSERT_TRUE(spiel.Eintragen(Angabe(f5, 12.5), 0, fehler));
  ASSERT_TRUE(spiel.Eintragen(Angabe(d6, 99.0), 0, fehler));
  ASSERT_TRUE(spiel.Eintragen(Angabe(c3, 40.25), 0, fehler));
  EXPECT_EQ(spiel.VerbrauchteZeit(1), 52750);
  EXPECT_EQ(spiel.VerbrauchteZeit(2), 99000);
  EXPECT_EQ(spiel.Restzeit(1), 7250);
  EXPECT_EQ(spiel.Restzeit(2), -1);
  ASSERT_TRUE(spiel.Eintragen(Angabe(8 * 3 + 2, 1), 0, fehler));  // d3 by White
  ASSERT_TRUE(spiel.Eintragen(Angabe(8 * 2 + 3, 30), 0, fehler));  // c4 by Black: past its clock
  EXPECT_EQ(spiel.Restzeit(1), 0);
}

TEST_F(NBoardSpielTest, TimesBeyondWhatAGameHoldsAreRefusedAndClocksKeptWithinIt) {
  const int f5 = 8 * 5 + 4, d6 = 8 * 3 + 5;
  // Move times: the entry that takes the sum past 100 hours is refused.
  struct TFall {
    std::vector<double> zeiten;  // F5, D6
    int eingetragen;
  };
  const TFall faelle[] = {
      {{1e20}, 0}, {{360000}, 1}, {{360000, 0.5}, 1}, {{200000, 160000}, 2}, {{0, 1e300}, 1},
  };
  for (const TFall& f : faelle) {
    TNBoardSpiel spiel;
    std::string fehler;
    int eingetragen = 0;
    for (size_t i = 0; i < f.zeiten.size(); ++i) {
      const int feld = i == 0 ? f5 : d6;
      if (spiel.Eintragen(Angabe(feld, f.zeiten[i]), 0, fehler)) {
        ++eingetragen;
      } else {
        EXPECT_EQ(fehler, NBoardFeldText(feld) + " cannot be played: the times add up to more than 100 hours");
      }
    }
    EXPECT_EQ(eingetragen, f.eingetragen) << f.zeiten[0];
    EXPECT_EQ(spiel.Anzahl(), f.eingetragen);
  }
  // The same in a GGF game; a clock of any size counts as 100 hours at most.
  TNBoardSpiel spiel;
  std::string fehler;
  EXPECT_FALSE(SpielAusGgf("(;GM[Othello]TI[5:00]B[f5//99999999999999999999]W[d6];)", spiel, fehler));
  EXPECT_EQ(fehler, "move 1: F5 cannot be played: the times add up to more than 100 hours");
  ASSERT_TRUE(SpielAusGgf("(;GM[Othello]TI[99999999999999999999]B[f5//10];)", spiel, fehler)) << fehler;
  EXPECT_EQ(spiel.Restzeit(1), int64_t{360000000} - 10000);
  EXPECT_EQ(spiel.Restzeit(2), int64_t{360000000});
}

TEST_F(NBoardSpielTest, GgfGamesWithClocksTimesAndOtherStarts) {
  struct TFall {
    const char* ggf;
    int anzahl;     // entries
    int amZug;      // side to move at the end
    int64_t rest1;  // Black's time left, -1 none
    int64_t rest2;
  };
  const TFall faelle[] = {
      {"(;GM[Othello]PC[NBoard]TI[5:00]TY[8]BO[8 ---------------------------O*------*O--------------------------- "
       "*]B[F5//1.5];)",
       1, 2, 298500, 300000},
      {"(;GM[Othello]TB[1:00]TW[2:00]B[f5/0.00/10]W[d6//20.5]B[c3];)", 3, 2, 50000, 99500},
      {"(;GM[Othello]TI[0]B[f5]W[d6];)", 2, 1, -1, -1},
      // White to move on another board: the engine takes any start.
      {"(;GM[Othello]BO[8 -------- -------- --***--- --*O*--- --OOO--- -------- -------- -------- O]W[b2];)", 1, 1, -1,
       -1},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.ggf);
    TNBoardSpiel spiel;
    std::string fehler;
    ASSERT_TRUE(SpielAusGgf(f.ggf, spiel, fehler)) << fehler;
    EXPECT_EQ(spiel.Anzahl(), f.anzahl);
    EXPECT_EQ(spiel.AmZug(), f.amZug);
    EXPECT_EQ(spiel.Restzeit(1), f.rest1);
    EXPECT_EQ(spiel.Restzeit(2), f.rest2);
  }
  // Whole random games, passes left out as GGF readers allow.
  std::mt19937 zufall(41);
  for (int partie = 0; partie < 10; ++partie) {
    std::string ggf = "(;GM[Othello]TY[8]";
    TReferenzBrett brett = TReferenzBrett::Startstellung();
    const std::vector<TReferenzZug> zuege = ZufallsPartie(zufall);
    int passen = 0;
    for (size_t i = 0; i < zuege.size(); ++i) {
      const TReferenzZug& z = zuege[i];
      if (i > 0 && z.farbe == zuege[i - 1].farbe) ++passen;
      ggf += std::string(z.farbe == 1 ? "B[" : "W[") + NBoardFeldText(z.feld) + "]";
      brett.ZugAusfuehren(z.feld, z.farbe);
    }
    ggf += ";)";
    TNBoardSpiel spiel;
    std::string fehler;
    ASSERT_TRUE(SpielAusGgf(ggf, spiel, fehler)) << fehler << "\n" << ggf;
    EXPECT_EQ(spiel.Anzahl(), static_cast<int>(zuege.size()) + passen);
    EXPECT_TRUE(spiel.IstBeendet());
    EXPECT_TRUE(StellungGleich(spiel.Stellung(), brett));
  }
}

TEST_F(NBoardSpielTest, BrokenGgfIsRefusedWithItsPlaceAndTheGameStays) {
  const char* faelle[] = {
      "",
      "F5",
      "(;GM[Othello]B[f5]",
      "(;GM[Othello]TY[10];)",
      "(;GM[Chess];)",
      "(;GM[Othello]B[f5]W[a1];)",
      "(;GM[Othello]B[z9];)",
      "(;GM[Othello]BO[8 ---- *];)",
  };
  for (const char* ggf : faelle) {
    TNBoardSpiel spiel;
    std::string fehler;
    ASSERT_TRUE(spiel.Eintragen(Angabe(8 * 5 + 4), 0, fehler));
    EXPECT_FALSE(SpielAusGgf(ggf, spiel, fehler)) << ggf;
    EXPECT_FALSE(fehler.empty()) << ggf;
    EXPECT_EQ(spiel.Anzahl(), 1) << ggf;
  }
}

}  // namespace
