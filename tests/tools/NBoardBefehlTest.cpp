// orvandel-cli nboard as a GUI starts it: the protocol's example exchange through the
// process, a ping answered while a search of minutes runs, the end of the input ending
// the program after the queued commands, go where only centre squares are legal, and bad
// arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineProzess.h"
#include "eval/TabellenAufbau.h"
#include "nboard/NBoardText.h"
#include "reference/ReferenzBrett.h"

namespace {

bool BeginntMit(const std::string& z, const std::string& anfang) { return z.rfind(anfang, 0) == 0; }

// The square of a "=== F5/eval/time" line, -2 when it is none.
int32_t AntwortFeld(const std::string& zeile) {
  TNBoardZugAngabe a;
  std::string fehler;
  if (!BeginntMit(zeile, "=== ") || !NBoardZugLesen(zeile.substr(4), a, fehler)) return -2;
  return a.feld;
}

class NBoardBefehlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

TEST_F(NBoardBefehlTest, TheProtocolsExampleThroughTheProgram) {
  TEngineProzess engine;
  ASSERT_TRUE(engine.Starten({"--no-book", "--hash", "1"}));
  engine.Senden("nboard 2");
  engine.Senden(
      "set game (;GM[Othello]PC[NBoard]DT[2014-02-21 20:52:27 GMT]PB[Human]PW[Orvandel]RE[?]TI[15:00]TY[8]"
      "BO[8 ---------------------------O*------*O--------------------------- *]B[F5//1.23];)");
  engine.Senden("set depth 6");
  engine.Senden("ping 1");
  engine.Senden("go");
  std::vector<std::string> zeilen;
  ASSERT_TRUE(engine.LesenBis("=== ", zeilen));
  ASSERT_GE(zeilen.size(), 3u);
  EXPECT_EQ(zeilen[0], "set myname Orvandel");
  EXPECT_EQ(zeilen[1], "pong 1");
  for (size_t i = 2; i + 1 < zeilen.size(); ++i) {
    EXPECT_TRUE(BeginntMit(zeilen[i], "status ") || BeginntMit(zeilen[i], "nodestats ")) << zeilen[i];
  }
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  brett.ZugAusfuehren(8 * 5 + 4, 1);
  const int32_t feld = AntwortFeld(zeilen.back());
  ASSERT_GE(feld, 0) << zeilen.back();
  EXPECT_TRUE(brett.IstLegal(feld, 2)) << zeilen.back();
  EXPECT_EQ(engine.Beenden(), 0);
  EXPECT_TRUE(engine.Rest().empty());
}

TEST_F(NBoardBefehlTest, PingIsAnsweredWhileASearchOfMinutesRuns) {
  // "10 hrs / game" by default: the first search after F5 would take minutes.
  TEngineProzess engine;
  ASSERT_TRUE(engine.Starten({"--no-book", "--hash", "1", "--level", "17"}));
  engine.Senden("nboard 2");
  engine.Senden("move F5");
  engine.Senden("go");
  std::vector<std::string> zeilen;
  ASSERT_TRUE(engine.LesenBis("status Midgame search, depth 8", zeilen));
  engine.Senden("ping 3");
  ASSERT_TRUE(engine.LesenBis("pong 3", zeilen));
  for (const std::string& z : zeilen) EXPECT_FALSE(BeginntMit(z, "===")) << "the stopped search answers nothing";
  // The same engine goes on: a shallow search for Black after F5 D6.
  engine.Senden("set depth 2");
  engine.Senden("move D6");
  engine.Senden("go");
  zeilen.clear();
  ASSERT_TRUE(engine.LesenBis("=== ", zeilen));
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  brett.ZugAusfuehren(8 * 5 + 4, 1);
  brett.ZugAusfuehren(8 * 3 + 5, 2);
  EXPECT_TRUE(brett.IstLegal(AntwortFeld(zeilen.back()), 1)) << zeilen.back();
  EXPECT_EQ(engine.Beenden(), 0);
}

TEST_F(NBoardBefehlTest, TheExpertSearchPlaysUnlessALevelIsNamed) {
  // By default the Expert search: its iteration lines as status, a value in the answer,
  // its hints with every move's value; a ping stops a search of "Expert 5 min / game".
  const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
  const std::string gewichte = std::string(quelle != nullptr ? quelle : ORVANDEL_QUELLORDNER) + "/data/Patterns.dat";
  TEngineProzess engine;
  ASSERT_TRUE(engine.Starten({"--no-book", "--patterns", gewichte}));
  engine.Senden("nboard 2");
  engine.Senden("move F5");
  engine.Senden("move D6");
  engine.Senden("set depth 8");
  engine.Senden("go");
  std::vector<std::string> zeilen;
  ASSERT_TRUE(engine.LesenBis("=== ", zeilen));
  EXPECT_NE(std::find_if(zeilen.begin(), zeilen.end(), [](const std::string& z) { return BeginntMit(z, "status Expert depth 8@"); }),
            zeilen.end());
  const std::string antwort = zeilen.back();
  ASSERT_GE(antwort.size(), 12u) << antwort;
  EXPECT_TRUE(antwort[6] == '/' && (antwort[7] == '+' || antwort[7] == '-')) << antwort;
  engine.Senden("hint 3");
  zeilen.clear();
  ASSERT_TRUE(engine.LesenBis("nodestats ", zeilen));
  EXPECT_GE(std::count_if(zeilen.begin(), zeilen.end(), [](const std::string& z) { return BeginntMit(z, "search "); }), 3);
  EXPECT_EQ(engine.Beenden(), 0);
  TEngineProzess uhr;
  ASSERT_TRUE(uhr.Starten({"--no-book", "--patterns", gewichte}));
  uhr.Senden("nboard 2");
  uhr.Senden("move F5");
  uhr.Senden("go");
  zeilen.clear();
  ASSERT_TRUE(uhr.LesenBis("status Expert depth 6@", zeilen));
  uhr.Senden("ping 2");
  ASSERT_TRUE(uhr.LesenBis("pong 2", zeilen));
  EXPECT_EQ(uhr.Beenden(), 0);
  // With --level, the level's own lines.
  TEngineProzess stufe;
  ASSERT_TRUE(stufe.Starten({"--no-book", "--hash", "1", "--level", "1"}));
  stufe.Senden("nboard 2");
  stufe.Senden("move F5");
  stufe.Senden("go");
  zeilen.clear();
  ASSERT_TRUE(stufe.LesenBis("=== ", zeilen));
  EXPECT_EQ(std::find_if(zeilen.begin(), zeilen.end(), [](const std::string& z) { return BeginntMit(z, "status Expert"); }),
            zeilen.end());
  EXPECT_EQ(stufe.Beenden(), 0);
}

TEST_F(NBoardBefehlTest, TheEndOfTheInputEndsTheProgramAfterItsCommands) {
  TEngineProzess engine;
  ASSERT_TRUE(engine.Starten({"--no-book", "--hash", "1"}));
  engine.Senden("nboard 2");
  engine.Senden("set depth 2");
  engine.Senden("move F5");
  engine.Senden("go");
  engine.Senden("learn");
  EXPECT_EQ(engine.Beenden(), 0);
  const std::vector<std::string>& rest = engine.Rest();
  ASSERT_GE(rest.size(), 3u);
  EXPECT_EQ(rest.front(), "set myname Orvandel");
  EXPECT_TRUE(BeginntMit(rest[rest.size() - 2], "=== ")) << rest[rest.size() - 2];
  EXPECT_EQ(rest.back(), "learned");
}

TEST_F(NBoardBefehlTest, GoPlaysACentreSquareWhereOnlyThoseAreLegal) {
  // Boards off the standard start: d4 the only move with 62 empties; d4, d5 and e4 the
  // only ones with 9 empties (all lose 20 discs or more).
  struct TFall {
    std::string brett;  // BO's squares and side
    std::vector<int32_t> zuege;
  };
  const TFall faelle[] = {
      {"-----------------------------------O-------*-------------------- *", {27}},
      {"--O-O**OOO-OOOO-O-O*O*OOOO*--*OOO*O-**O****O*O**OOO*OOOO*O**OOOO O", {27, 28, 35}},
  };
  for (const TFall& f : faelle) {
    TEngineProzess engine;
    ASSERT_TRUE(engine.Starten({"--no-book", "--hash", "1"}));
    engine.Senden("nboard 2");
    engine.Senden("set game (;GM[Othello]PC[NBoard]PB[Human]PW[Orvandel]RE[?]TI[15:00]TY[8]BO[8 " + f.brett + "];)");
    engine.Senden("set depth 6");
    engine.Senden("go");
    std::vector<std::string> zeilen;
    ASSERT_TRUE(engine.LesenBis("=== ", zeilen));
    const int32_t feld = AntwortFeld(zeilen.back());
    EXPECT_NE(std::find(f.zuege.begin(), f.zuege.end(), feld), f.zuege.end()) << zeilen.back();
    EXPECT_EQ(engine.Beenden(), 0);
  }
}

TEST_F(NBoardBefehlTest, AnOverlongLineIsDroppedWithAShortStatusAndTheEngineReadsOn) {
  TEngineProzess engine;
  ASSERT_TRUE(engine.Starten({"--no-book", "--hash", "1"}));
  engine.Senden("move " + std::string(3 << 20, 'x'));
  engine.Senden("ping 1");
  std::vector<std::string> zeilen;
  ASSERT_TRUE(engine.LesenBis("pong 1", zeilen));
  ASSERT_EQ(zeilen.size(), 2u);
  EXPECT_LT(zeilen[0].size(), 200u);
  EXPECT_TRUE(BeginntMit(zeilen[0], "status line 'move xxx")) << zeilen[0].substr(0, 200);
  EXPECT_EQ(engine.Beenden(), 0);
}

TEST_F(NBoardBefehlTest, BadArgumentsEndWithAMessage) {
  const std::vector<std::vector<std::string>> faelle = {
      {"--level", "22"}, {"--hash", "9"}, {"--variation", "x"}, {"--book"}, {"--book", "/nonexistent/Book.dat"},
      {"--depth", "5"},
  };
  for (const std::vector<std::string>& argumente : faelle) {
    std::vector<std::string> alle = {"nboard"};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    TCliOptionen optionen;
    optionen.fristSekunden = 60;
    const TCliLauf lauf = CliStarten(alle, optionen);
    EXPECT_EQ(lauf.code, 2) << argumente[0] << ": " << lauf.fehler;
    EXPECT_TRUE(BeginntMit(lauf.fehler, "orvandel-cli nboard: ")) << argumente[0] << ": " << lauf.fehler;
    EXPECT_EQ(lauf.ausgabe, "") << argumente[0];
  }
}

}  // namespace
