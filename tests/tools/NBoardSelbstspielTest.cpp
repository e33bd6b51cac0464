// A small driver that plays the engine against itself through the NBoard protocol as a
// GUI does: two engine processes at a fixed depth, a ping before every go, Black's
// engine kept in step by move commands, White's sent the whole game with set game
// before each of its moves. Every answer is checked on the reference board; the driver
// keeps the game as GGF. At the end the GGF reads back to the same game, White's engine
// refuses to move in the finished game, and Black's engine analyses it.
// ORVANDEL_NBOARD_LOG=FILE writes the whole exchange there; ORVANDEL_NBOARD_DEPTH=N plays
// at depth N (default 2).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineProzess.h"
#include "eval/TabellenAufbau.h"
#include "game/Ggf.h"
#include "nboard/NBoardText.h"
#include "game/TextPartie.h"
#include "reference/ReferenzBrett.h"

namespace {

bool BeginntMit(const std::string& z, const std::string& anfang) { return z.rfind(anfang, 0) == 0; }

class NBoardSelbstspielTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }

  void TearDown() override {
    const char* datei = std::getenv("ORVANDEL_NBOARD_LOG");
    if (datei == nullptr || *datei == '\0') return;
    std::ofstream aus(datei);
    for (const std::string& z : log_) aus << z << '\n';
  }

  std::vector<std::string> log_;
};

TEST_F(NBoardSelbstspielTest, TheEngineAgainstItselfPlaysALegalGameWhoseGgfReadsBack) {
  const char* tiefeText = std::getenv("ORVANDEL_NBOARD_DEPTH");
  const std::string tiefe = tiefeText != nullptr && *tiefeText != '\0' ? tiefeText : "2";
  TEngineProzess engines[3];
  const char* namen[3] = {"", "B", "W"};
  for (int farbe = 1; farbe <= 2; ++farbe) {
    ASSERT_TRUE(engines[farbe].Starten({"--no-book", "--hash", "1", "--variation", "0"}, &log_, namen[farbe]));
    engines[farbe].Senden("nboard 2");
    engines[farbe].Senden("set depth " + tiefe);
    std::vector<std::string> zeilen;
    ASSERT_TRUE(engines[farbe].LesenBis("set myname ", zeilen));
    EXPECT_EQ(zeilen.back(), "set myname Orvandel");
  }

  TTextPartie partie;
  partie.ort = "orvandel-cli nboard self-play";
  partie.spielerSchwarz = "Orvandel";
  partie.spielerWeiss = "Orvandel";
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  int amZug = 1, ping = 0;
  while (brett.HatZug(1) || brett.HatZug(2)) {
    TEngineProzess& engine = engines[amZug];
    engine.Senden("ping " + std::to_string(++ping));
    if (amZug == 2) engine.Senden("set game " + GgfSchreiben(partie));
    engine.Senden("go");
    std::vector<std::string> zeilen;
    ASSERT_TRUE(engine.LesenBis("pong " + std::to_string(ping), zeilen));
    zeilen.clear();
    ASSERT_TRUE(engine.LesenBis("=== ", zeilen)) << "no answer to go";
    for (size_t i = 0; i + 1 < zeilen.size(); ++i) {
      EXPECT_TRUE(BeginntMit(zeilen[i], "status ") || BeginntMit(zeilen[i], "nodestats ")) << zeilen[i];
    }
    // The answer: a legal move of the side to move, or PA when it has none.
    const std::string antwort = zeilen.back().substr(4);
    TNBoardZugAngabe a;
    std::string fehler;
    ASSERT_TRUE(NBoardZugLesen(antwort, a, fehler)) << zeilen.back() << ": " << fehler;
    if (brett.HatZug(amZug)) {
      ASSERT_FALSE(a.IstPass()) << zeilen.back();
      ASSERT_TRUE(brett.IstLegal(a.feld, amZug)) << zeilen.back() << "\n" << brett.Text();
      brett.ZugAusfuehren(a.feld, amZug);
    } else {
      ASSERT_TRUE(a.IstPass()) << zeilen.back();
    }
    TTextZug zug;
    zug.farbe = amZug;
    zug.feld = a.feld;
    if (a.hatWert) zug.bewertung = a.wert;
    if (a.hatZeit) zug.zeit = a.sekunden;
    partie.zuege.push_back(zug);
    // Black's engine hears every move, its own included (go does not play it).
    engines[1].Senden("move " + antwort);
    amZug = 3 - amZug;
  }
  ASSERT_GE(partie.zuege.size(), 9u);
  partie.ergebnis = GgfErgebnis(partie.StellungNach(partie.zuege.size()));

  // The GGF the driver keeps reads back to the same game.
  const std::string ggf = GgfSchreiben(partie);
  log_.push_back("GGF " + ggf);
  TTextPartie gelesen;
  TFormatFehler formatFehler;
  ASSERT_TRUE(GgfPartieLesen(ggf, gelesen, formatFehler)) << formatFehler.Text();
  EXPECT_EQ(gelesen, partie);

  // White's engine, given the finished game, refuses to move and stays in step.
  engines[2].Senden("set game " + ggf);
  engines[2].Senden("go");
  engines[2].Senden("ping 1000");
  std::vector<std::string> zeilen;
  ASSERT_TRUE(engines[2].LesenBis("pong 1000", zeilen));
  EXPECT_EQ(zeilen, (std::vector<std::string>{"status go: the game is over", "pong 1000"}));

  // Black's engine has the same game from the move commands: every position analysed,
  // from the end back, the last one with the final result, all from Black's view.
  engines[1].Senden("analyze");
  zeilen.clear();
  ASSERT_TRUE(engines[1].LesenBis("analysis 0 ", zeilen));
  std::vector<std::string> analyse;
  for (const std::string& z : zeilen)
    if (BeginntMit(z, "analysis ")) analyse.push_back(z);
  const size_t n = partie.zuege.size();
  ASSERT_EQ(analyse.size(), n + 1);
  for (size_t i = 0; i <= n; ++i) EXPECT_TRUE(BeginntMit(analyse[i], "analysis " + std::to_string(n - i) + " "));
  int differenz = brett.Steine(1) - brett.Steine(2);
  if (differenz > 0) differenz += brett.LeereFelder();
  if (differenz < 0) differenz -= brett.LeereFelder();
  EXPECT_EQ(analyse.front(), "analysis " + std::to_string(n) + " " + NBoardWertText(differenz));

  for (int farbe = 1; farbe <= 2; ++farbe) EXPECT_EQ(engines[farbe].Beenden(), 0);
}

}  // namespace
