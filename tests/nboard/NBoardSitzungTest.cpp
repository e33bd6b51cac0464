// The engine side of the NBoard protocol without a process: the protocol's own example
// exchange, a ping that stops a search which cannot end by itself and the engine in step
// afterwards, searches cancelled by a later ping, bad input answered with status lines,
// the end of the game and passes, hints and analyses against an exhaustive solve on the
// reference board, go against the computer player's own root search, the book, clocks.
#include "nboard/NBoardSitzung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/ComputerTestHilfen.h"
#include "nboard/NBoardGgf.h"
#include "nboard/NBoardText.h"
#include "reference/ReferenzBrett.h"
#include "search/Meldungen.h"
#include "search/WurzelSuche.h"

namespace {

using computerhilfen::TFesteUhr;
using computerhilfen::TTestBuch;
using computerhilfen::TWachhund;

// Collects the lines; a test thread can wait for one.
class TSammelAusgabe : public TNBoardAusgabe {
 public:
  // Runs on whichever thread works off the session, while a test thread may be in Zeilen or
  // WartenAuf, so the list is changed under the lock. The notification wakes a waiting thread to
  // look through the lines again.
  void Senden(const std::string& zeile) override {
    std::lock_guard<std::mutex> sperre(mutex_);
    zeilen_.push_back(zeile);
    neu_.notify_all();
  }
  // Returns a copy made under the lock, so the caller can go through it while more lines arrive. A
  // threaded test gets the complete output only after joining its worker.
  std::vector<std::string> Zeilen() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return zeilen_;
  }
  // Waits until a line starting with `anfang` has come (the watchdog ends a hang).
  void WartenAuf(const std::string& anfang) {
    // A unique_lock is needed because wait releases the mutex while it sleeps; otherwise Senden
    // could not add the awaited line. The condition looks at the whole list, so a line that came
    // before the call also counts. Lines are never removed, so waiting twice for the same
    // beginning does not wait for a second such line.
    std::unique_lock<std::mutex> sperre(mutex_);
    neu_.wait(sperre, [&] {
      return std::any_of(zeilen_.begin(), zeilen_.end(), [&](const std::string& z) { return z.rfind(anfang, 0) == 0; });
    });
  }

 private:
  // Mutable so that the const method Zeilen can lock it.
  mutable std::mutex mutex_;
  std::condition_variable neu_;
  std::vector<std::string> zeilen_;
};

// Starting rfind at position 0 allows a match at the very beginning only, so a line is not
// searched to its end. An empty `anfang` matches any line.
bool BeginntMit(const std::string& z, const std::string& anfang) { return z.rfind(anfang, 0) == 0; }

// Splits at runs of white space, so several spaces in a row give no empty words. The tests index
// into the result: in a "search" line word 1 is the move, word 2 the value and word 4 the depth or
// solve mark.
std::vector<std::string> Woerter(const std::string& zeile) {
  std::istringstream ein(zeile);
  std::vector<std::string> w;
  for (std::string s; ein >> s;) w.push_back(s);
  return w;
}

// Keeps the order of the output, which the tests need to tell one search stage from the next and
// to check that moves come best first.
std::vector<std::string> ZeilenMit(const std::vector<std::string>& zeilen, const std::string& anfang) {
  std::vector<std::string> treffer;
  for (const std::string& z : zeilen)
    if (BeginntMit(z, anfang)) treffer.push_back(z);
  return treffer;
}

// Settings of the tests: a small table, no variation, no book unless given.
TNBoardEinstellungen Einstellungen(TBuchZugriff* buch = nullptr, const TTickZaehler* ticks = nullptr) {
  // Book and clock are passed on as plain pointers, so the caller's objects must outlive the
  // session. The hash index must stay the same as the one in GoPlaysTheComputerPlayersOwnDecision,
  // which repeats the search with a table of that index.
  TNBoardEinstellungen e;
  e.hashIndex = 1;
  e.variation = 0;
  e.buch = buch;
  e.ticks = ticks;
  return e;
}

// All lines queued first, then worked off on this thread.
std::vector<std::string> Abspielen(const std::vector<std::string>& eingaben, const TNBoardEinstellungen& e,
                                   int vorgabeStufe = 2) {
  // The output is declared before the session that refers to it, so it is destroyed after it. The
  // end of input must be queued before Abarbeiten, since this thread can queue nothing more while
  // it works. Because the whole input is waiting by then, a ping cancels the searches that stand
  // before it in `eingaben`.
  TSammelAusgabe ausgabe;
  TNBoardSitzung sitzung(ausgabe, e, vorgabeStufe);
  for (const std::string& z : eingaben) sitzung.Eingang(z);
  sitzung.EingangBeenden();
  sitzung.Abarbeiten();
  return ausgabe.Zeilen();
}

// The "=== MOVE/eval/time" answer split into its parts.
struct TAntwort {
  // The start value -2 means that no answer could be read. A check for feld >= 0 therefore fails
  // both for a pass and for a line that is no answer.
  int32_t feld = -2;  // -1 pass
  std::string wert;
  std::string zeit;
};

// For "=== D6/-0.30/0.5" the rest is "D6/-0.30/0.5", with slashes at 2 and 8: feld is D6, wert
// "-0.30" and zeit "0.5". "=== PA" has no slash, so wert and zeit stay empty and feld becomes -1.
TAntwort AntwortLesen(const std::string& zeile) {
  TAntwort a;
  if (!BeginntMit(zeile, "=== ")) return a;
  const std::string rest = zeile.substr(4);
  const size_t s1 = rest.find('/');
  TNBoardZugAngabe angabe;
  std::string fehler;
  // The session's own move reader gets the move together with eval and time, so an answer
  // malformed in any of these parts leaves feld at -2.
  if (!NBoardZugLesen(rest, angabe, fehler)) return a;
  a.feld = angabe.feld;
  if (s1 != std::string::npos) {
    const size_t s2 = rest.find('/', s1 + 1);
    a.wert = rest.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1);
    if (s2 != std::string::npos) a.zeit = rest.substr(s2 + 1);
  }
  return a;
}

// strtod stops at the first character it cannot use, so the text is a number if that is its end:
// "-0.30" passes, "1.5x" does not. An empty text would also stop at its end and has to be refused
// first.
bool IstZahl(const std::string& text) {
  if (text.empty()) return false;
  char* ende = nullptr;
  std::strtod(text.c_str(), &ende);
  return *ende == '\0';
}

// The final score for `farbe`: disc difference, the empty squares to the winner.
int Endstand(const TReferenzBrett& b, int farbe) {
  // With 30 discs to 20 and 14 empty squares the result is 10 + 14 = 24, and -24 for the other
  // side. A draw stays 0, the empty squares going to nobody.
  int d = b.Steine(farbe) - b.Steine(3 - farbe);
  if (d > 0) d += b.LeereFelder();
  if (d < 0) d -= b.LeereFelder();
  return d;
}

// Exhaustive negamax on the reference board: the exact final disc difference for `farbe`.
int ExaktWert(const TReferenzBrett& b, int farbe, bool gepasst = false) {
  // Without a legal move the same board is valued for the opponent with the sign turned and
  // `gepasst` set; if the opponent cannot move either, the game is over and the discs are counted.
  // A real move starts again with `gepasst` false, so only two passes in a row end the game.
  // Nothing is pruned, so the cost rises steeply with the empty squares; the tests call it with
  // nine at most.
  const std::vector<int> zuege = b.LegaleZuege(farbe);
  if (zuege.empty()) return gepasst ? Endstand(b, farbe) : -ExaktWert(b, 3 - farbe, true);
  // Lies below the lowest possible score of -64, so the first move always replaces it.
  int bester = -100;
  for (int feld : zuege) {
    TReferenzBrett kind = b;
    kind.ZugAusfuehren(feld, farbe);
    bester = std::max(bester, -ExaktWert(kind, 3 - farbe));
  }
  return bester;
}

// A random game as protocol lines up to the first position with `leer` empty squares or
// fewer whose side to move has at least two moves; the board and side to move there.
struct TEndspiel {
  std::vector<std::string> zuege;  // "move F5" lines, passes as "move PA"
  TReferenzBrett brett;
  int amZug = 1;
};

// Replays a random game, which lists real moves only: the same colour twice in a row shows a pass,
// and it is written out before the position is tested, so that `amZug` is right. The test comes
// before the move is played, so `zuege` leads exactly to `brett`. False means that the position
// reached has fewer than two moves or that the game ended too early; `e` then holds a position the
// tests must not use.
bool EndspielSuchen(std::mt19937& zufall, int leer, TEndspiel& e) {
  e = TEndspiel{};
  e.brett = TReferenzBrett::Startstellung();
  for (const TReferenzZug& z : ZufallsPartie(zufall)) {
    if (z.farbe != e.amZug) {
      e.zuege.push_back("move PA");
      e.amZug = z.farbe;
    }
    if (e.brett.LeereFelder() <= leer) return e.brett.LegaleZuege(e.amZug).size() >= 2;
    e.zuege.push_back("move " + NBoardFeldText(z.feld));
    e.brett.ZugAusfuehren(z.feld, z.farbe);
    e.amZug = 3 - z.farbe;
  }
  return false;
}

// EndspielSuchen over random games until one has such a position with at least
// `mindestZuege` moves; false after a thousand games without one.
bool EndspielFinden(std::mt19937& zufall, int leer, TEndspiel& e, size_t mindestZuege = 2) {
  // Each try draws a new game from the same generator, so the tries differ while a fixed seed
  // still gives the same position on each run. The bound turns a demand that no game meets into a
  // failed assertion instead of an endless loop.
  for (int versuch = 0; versuch < 1000; ++versuch) {
    if (EndspielSuchen(zufall, leer, e) && e.brett.LegaleZuege(e.amZug).size() >= mindestZuege) return true;
  }
  return false;
}

class NBoardSitzungTest : public ::testing::Test {
 protected:
  // Built once before the first test of the suite, so that a single test run on its own finds the
  // tables too.
  static void SetUpTestSuite() { TabellenAufbauen(); }
  // A member of the fixture, so each test gets its own and it lives as long as the test body,
  // including the waits for another thread.
  TWachhund wachhund_;
};

TEST_F(NBoardSitzungTest, TheProtocolsExampleExchange) {
  const std::string ggf =
      "(;GM[Othello]PC[NBoard]DT[2014-02-21 20:52:27 GMT]PB[Human]PW[Orvandel]RE[?]TI[15:00]TY[8]"
      "BO[8 ---------------------------O*------*O--------------------------- *]B[F5//1.23];)";
  const std::vector<std::string> zeilen =
      Abspielen({"nboard 2", "set game " + ggf, "set depth 6", "ping 1", "go"}, Einstellungen());
  // Three fixed lines and an answer: with fewer, the last line would be one of those already
  // checked by index.
  ASSERT_GE(zeilen.size(), 4u);
  EXPECT_EQ(zeilen[0], "set myname Orvandel");
  // The accepted "set game" and "set depth" lines answer nothing, so the pong follows the name
  // directly.
  EXPECT_EQ(zeilen[1], "pong 1");
  EXPECT_EQ(zeilen[2], "status Orvandel is thinking");
  // Then status and nodestats lines while it searches, and the answer last.
  for (size_t i = 3; i + 1 < zeilen.size(); ++i) {
    const std::vector<std::string> w = Woerter(zeilen[i]);
    // Status texts have any number of words and are skipped; whatever else comes before the answer
    // must be a nodestats line with a whole node count and a time.
    if (BeginntMit(zeilen[i], "status ")) continue;
    ASSERT_EQ(w.size(), 3u) << zeilen[i];
    EXPECT_EQ(w[0], "nodestats");
    EXPECT_EQ(w[1].find_first_not_of("0123456789"), std::string::npos) << zeilen[i];
    EXPECT_TRUE(IstZahl(w[2])) << zeilen[i];
  }
  const TAntwort a = AntwortLesen(zeilen.back());
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  // Squares are numbered 8 * column + row, both from zero: F5 is column 5, row 4, so 44, and D6 is
  // 8 * 3 + 5 = 29. Colour 1 is Black, 2 White.
  brett.ZugAusfuehren(8 * 5 + 4, 1);
  ASSERT_GE(a.feld, 0) << zeilen.back();
  EXPECT_TRUE(brett.IstLegal(a.feld, 2)) << zeilen.back();
  EXPECT_TRUE(IstZahl(a.wert)) << zeilen.back();
  EXPECT_TRUE(IstZahl(a.zeit)) << zeilen.back();
  EXPECT_EQ(ZeilenMit(zeilen, "status Midgame search, depth").size(), 2u) << "depth 6 is level 1: depths 3 and 5";
}

TEST_F(NBoardSitzungTest, PingStopsASearchThatCannotEndByItselfAndTheEngineStaysInStep) {
  // "10 hrs / game" with a clock that stands still: the deepening would go on to the
  // number of empty squares, so only the ping can end it.
  TFesteUhr uhr;
  TSammelAusgabe ausgabe;
  // Level 17 comes in as the default here. No "set depth" is sent before the first go, as that
  // would replace it with a level of fixed depth.
  TNBoardSitzung sitzung(ausgabe, Einstellungen(nullptr, &uhr), 17);
  // The worker holds references to the session and the output, so it must be joined before they go
  // out of scope. Fatal assertions stay behind the join: returning early with a thread still
  // joinable would end the whole program.
  std::thread arbeit([&] { sitzung.Abarbeiten(); });
  sitzung.Eingang("nboard 2");
  sitzung.Eingang("move F5");
  sitzung.Eingang("go");
  // Makes sure that the search is under way. A ping sent at once could find the go still queued,
  // and the test would then show the cancelling of a queued search instead of the stopping of a
  // running one.
  ausgabe.WartenAuf("status Midgame search, depth 6");
  sitzung.Eingang("ping 7");
  ausgabe.WartenAuf("pong 7");
  // In step: the next commands see the same game.
  sitzung.Eingang("set depth 2");
  sitzung.Eingang("move D6");
  sitzung.Eingang("go");
  sitzung.EingangBeenden();
  arbeit.join();
  const std::vector<std::string> zeilen = ausgabe.Zeilen();
  const auto pong = std::find(zeilen.begin(), zeilen.end(), "pong 7");
  ASSERT_NE(pong, zeilen.end());
  // Looks only at the lines before the pong, because the second go gives a proper answer after it.
  EXPECT_TRUE(std::none_of(zeilen.begin(), pong, [](const std::string& z) { return BeginntMit(z, "==="); }))
      << "the stopped search gives no answer";
  // F5 and D6 only: neither the stopped go nor the answered one puts a move on the session's
  // board. A move counts when it comes in as a move line.
  EXPECT_EQ(sitzung.Spiel().Anzahl(), 2);
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  brett.ZugAusfuehren(8 * 5 + 4, 1);
  brett.ZugAusfuehren(8 * 3 + 5, 2);
  const TAntwort a = AntwortLesen(zeilen.back());
  ASSERT_GE(a.feld, 0) << zeilen.back();
  EXPECT_TRUE(brett.IstLegal(a.feld, 1)) << zeilen.back();
}

TEST_F(NBoardSitzungTest, PingStopsAHintAndTheNextGoAnswers) {
  TSammelAusgabe ausgabe;
  TNBoardSitzung sitzung(ausgabe, Einstellungen(), 2);
  std::thread arbeit([&] { sitzung.Abarbeiten(); });
  // Depth 60 is level 5: a hint of three moves to depth 15 at 59 empty squares.
  sitzung.Eingang("set depth 60");
  sitzung.Eingang("move F5");
  sitzung.Eingang("hint 3");
  // The first hint line shows that a stage has been reported and the deepening is running, so the
  // ping meets a hint in the middle of its work.
  ausgabe.WartenAuf("search ");
  sitzung.Eingang("ping 1");
  ausgabe.WartenAuf("pong 1");
  // Lowers the level before the go, which has no ping behind it and must come to its end by
  // itself.
  sitzung.Eingang("set depth 5");
  sitzung.Eingang("go");
  sitzung.EingangBeenden();
  arbeit.join();
  const std::vector<std::string> zeilen = ausgabe.Zeilen();
  const auto pong = std::find(zeilen.begin(), zeilen.end(), "pong 1");
  ASSERT_NE(pong, zeilen.end());
  EXPECT_TRUE(std::none_of(pong, zeilen.end(), [](const std::string& z) { return BeginntMit(z, "search "); }))
      << "no hint lines after the pong";
  // Word 4 of a hint line is its depth. No line of depth 15 before the pong means that the hint
  // did not simply finish before the ping reached it.
  EXPECT_TRUE(std::none_of(zeilen.begin(), pong, [](const std::string& z) { return BeginntMit(z, "search ") &&
                                                                                 BeginntMit(Woerter(z)[4], "15"); }))
      << "the hint was stopped before its last depth";
  const TAntwort a = AntwortLesen(zeilen.back());
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  brett.ZugAusfuehren(8 * 5 + 4, 1);
  ASSERT_GE(a.feld, 0) << zeilen.back();
  EXPECT_TRUE(brett.IstLegal(a.feld, 2));
}

TEST_F(NBoardSitzungTest, ACommandThatSaidWhatItDoesEndsWithAnIdleStatus) {
  const std::string untaetig = "status Orvandel is idle";
  struct TFall {
    std::vector<std::string> eingaben;
    const char* beschaeftigt;  // null: the command says nothing of what it does
    bool antwortZuletzt;       // go: the answer after the idle status
  };
  const std::vector<TFall> faelle = {
      {{"set depth 4", "move F5", "hint 2"}, "status Orvandel is analysing the position", false},
      {{"set depth 4", "move F5", "go"}, "status Orvandel is thinking", true},
      {{"set depth 2", "move F5", "move D6", "analyze"}, "status Orvandel is analysing the game", false},
      {{"move F5", "learn"}, nullptr, false},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.eingaben.back());
    // Settings and legal moves answer nothing, so the first line of the output already belongs to
    // the last command of the case.
    const std::vector<std::string> zeilen = Abspielen(f.eingaben, Einstellungen());
    ASSERT_GE(zeilen.size(), 1u);
    // "learn" answers without any status line, neither a busy nor an idle one, so the checks below
    // do not apply to it.
    if (f.beschaeftigt == nullptr) {
      EXPECT_TRUE(ZeilenMit(zeilen, "status ").empty());
      continue;
    }
    EXPECT_EQ(zeilen.front(), f.beschaeftigt);
    EXPECT_EQ(ZeilenMit(zeilen, untaetig).size(), 1u);
    ASSERT_GE(zeilen.size(), 2u);
    if (f.antwortZuletzt) {
      // For go the idle status comes before the answer, so the "===" line stays the last word of
      // the command; hint and analyze end with the idle status itself.
      EXPECT_EQ(zeilen[zeilen.size() - 2], untaetig);
      EXPECT_TRUE(BeginntMit(zeilen.back(), "=== ")) << zeilen.back();
    } else {
      EXPECT_EQ(zeilen.back(), untaetig);
    }
  }
  // A search stopped by a ping answers nothing; the idle status comes before the pong.
  TSammelAusgabe ausgabe;
  TNBoardSitzung sitzung(ausgabe, Einstellungen(), 2);
  std::thread arbeit([&] { sitzung.Abarbeiten(); });
  for (const char* z : {"set depth 60", "move F5", "hint 3"}) sitzung.Eingang(z);
  ausgabe.WartenAuf("search ");
  sitzung.Eingang("ping 1");
  // The input is ended without waiting for the pong: lines queued before the end are still worked
  // off, so the ping is answered before the worker returns.
  sitzung.EingangBeenden();
  arbeit.join();
  const std::vector<std::string> zeilen = ausgabe.Zeilen();
  ASSERT_GE(zeilen.size(), 2u);
  EXPECT_EQ(zeilen.back(), "pong 1");
  EXPECT_EQ(zeilen[zeilen.size() - 2], untaetig);
}

TEST_F(NBoardSitzungTest, SearchesQueuedBeforeAPingAreCancelled) {
  const std::vector<std::string> zeilen =
      Abspielen({"set depth 8", "move F5", "go", "hint 3", "analyze", "ping 9", "go"}, Einstellungen());
  ASSERT_GE(zeilen.size(), 2u);
  // The three searches before the ping leave no trace, not even the status that they began. The go
  // behind the ping has no later one to cancel it and gives the single answer.
  EXPECT_EQ(zeilen[0], "pong 9");
  EXPECT_EQ(ZeilenMit(zeilen, "===").size(), 1u);
  EXPECT_TRUE(ZeilenMit(zeilen, "search ").empty());
  EXPECT_TRUE(ZeilenMit(zeilen, "analysis ").empty());
  EXPECT_TRUE(BeginntMit(zeilen.back(), "=== "));
}

TEST_F(NBoardSitzungTest, BadInputGetsAStatusWithTheReasonAndChangesNothing) {
  struct TFall {
    std::string zeile;
    // Compared with the beginning of the line, so a case may leave out the end of a long message.
    std::string grund;  // part of the status line
  };
  const std::vector<TFall> faelle = {
      {"move Z9", "status move Z9: 'Z9' is not a move"},
      {"move A1", "status move A1: White cannot play A1: the move is not legal"},
      {"move PA", "status move PA: White cannot pass: it has a legal move"},
      {"move D6/x", "status move D6/x: 'x' is not an eval"},
      {"move D6//99999999999999999999",
       "status move D6//99999999999999999999: D6 cannot be played: the times add up to more than 100 hours"},
      {"set depth 0", "status set depth: '0' is not a depth from 1 to 60"},
      {"set depth deep", "status set depth: 'deep' is not a depth from 1 to 60"},
      {"set contempt much", "status set contempt: 'much' is not a whole number"},
      {"hint 0", "status hint: '0' is not a number of moves from 1 to 64"},
      {"hint", "status hint: '' is not a number of moves from 1 to 64"},
      {"nboard 1", "status nboard: protocol version '1' is not supported"},
  };
  // After F5 White is to move, which is why the refusals below name White. Depth and move count
  // set here are compared again at the end.
  std::vector<std::string> eingaben = {"set depth 2", "move F5"};
  for (size_t i = 0; i < faelle.size(); ++i) {
    eingaben.push_back(faelle[i].zeile);
    // The numbered ping marks where the answer to a bad line ends. A line answered twice or not at
    // all would shift the pongs and show up in its own case.
    eingaben.push_back("ping " + std::to_string(i));
  }
  eingaben.push_back("go");
  TSammelAusgabe ausgabe;
  TNBoardSitzung sitzung(ausgabe, Einstellungen(), 2);
  for (const std::string& z : eingaben) sitzung.Eingang(z);
  sitzung.EingangBeenden();
  sitzung.Abarbeiten();
  const std::vector<std::string> zeilen = ausgabe.Zeilen();
  // Counts output lines separately from the cases, as the nboard case gives three lines and the
  // others two.
  size_t j = 0;
  for (size_t i = 0; i < faelle.size(); ++i) {
    SCOPED_TRACE(faelle[i].zeile);
    // The name is sent even when the protocol version is refused, and comes before the status
    // about the version.
    if (BeginntMit(faelle[i].zeile, "nboard")) {
      ASSERT_LT(j, zeilen.size());
      EXPECT_EQ(zeilen[j++], "set myname Orvandel");
    }
    ASSERT_LT(j + 1, zeilen.size());
    EXPECT_TRUE(BeginntMit(zeilen[j], faelle[i].grund)) << zeilen[j];
    EXPECT_EQ(zeilen[j + 1], "pong " + std::to_string(i));
    j += 2;
  }
  // The game is still the one after F5, and its search answers for White.
  EXPECT_EQ(sitzung.Spiel().Anzahl(), 1);
  // Still 2, so neither "set depth 0" nor "set depth deep" changed the setting.
  EXPECT_EQ(sitzung.Tiefe(), 2);
  const TAntwort a = AntwortLesen(zeilen.back());
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  brett.ZugAusfuehren(8 * 5 + 4, 1);
  ASSERT_GE(a.feld, 0) << zeilen.back();
  EXPECT_TRUE(brett.IstLegal(a.feld, 2));
}

TEST_F(NBoardSitzungTest, StatusLinesQuoteAtMostFortyCharactersOfABadArgument) {
  // Far longer than the quoted part, yet well under the line bound, so the command itself answers
  // and the line is not dropped while reading.
  const std::string lang(100000, 'x');
  const std::string zitat = "'" + std::string(40, 'x') + "...'";
  // The limit of forty counts the quoted argument from its own start: in "F5/" followed by x the
  // first three characters leave room for 37 more. A move line quotes twice, the whole argument
  // and then the bad part, each cut by itself.
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"hint " + lang, "status hint: " + zitat + " is not a number of moves from 1 to 64"},
      {"set depth " + lang, "status set depth: " + zitat + " is not a depth from 1 to 60"},
      {"set contempt " + lang, "status set contempt: " + zitat + " is not a whole number"},
      {"move " + lang, "status move " + std::string(40, 'x') + "...: " + zitat +
                           " is not a move (a square from A1 to H8, or PA for a pass); the game stays as it was"},
      {"move F5/" + lang, "status move F5/" + std::string(37, 'x') + "...: " + zitat +
                              " is not an eval; the game stays as it was"},
      {"nboard " + lang, "status nboard: protocol version " + zitat + " is not supported; Orvandel speaks version 2"},
  };
  for (const auto& [zeile, erwartet] : faelle) {
    SCOPED_TRACE(erwartet);
    // The filter drops the name line that "nboard" sends before its status, so one line remains
    // for each case.
    const std::vector<std::string> zeilen = ZeilenMit(Abspielen({zeile}, Einstellungen()), "status ");
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0], erwartet);
  }
}

TEST_F(NBoardSitzungTest, ALineLongerThanTheBoundIsDroppedWithAStatusAndReadingGoesOn) {
  // Lines of the bound and one more, the last without its line end.
  const std::string grenze = "set game " + std::string(kGroessteNBoardZeile - 9, ' ');
  // The line at the bound reaches its command, which finds no game in it; with one x more it is
  // dropped. The move line of over three million characters ends in "\r\n", and the commands after
  // it must be read normally.
  std::istringstream ein("ping 1\n" + grenze + "\n" + grenze + "x\nmove " + std::string(3 << 20, 'F') +
                         "\r\nset depth 7\nping 2");
  TSammelAusgabe ausgabe;
  TNBoardSitzung sitzung(ausgabe, Einstellungen(), 2);
  // Reads to the end of the stream before anything is worked off. No EingangBeenden follows here,
  // so the end of the stream must serve as the end of the input.
  sitzung.Lesen(ein);
  sitzung.Abarbeiten();
  // The quote is cut at forty characters here too: 9 of "set game " and 31 spaces, or 5 of "move "
  // and 35 times F.
  const std::string anfang = "set game " + std::string(31, ' ') + "...";
  EXPECT_EQ(ausgabe.Zeilen(),
            (std::vector<std::string>{
                "pong 1", "status set game: The text holds no game; there is no game until a set game that can be read",
                "status line '" + anfang + "' is longer than 1048576 characters and is ignored",
                "status line 'move " + std::string(35, 'F') + "...' is longer than 1048576 characters and is ignored",
                "pong 2"}));
  // The setting behind the dropped lines was taken over, so a dropped line takes nothing of the
  // next one with it.
  EXPECT_EQ(sitzung.Tiefe(), 7);
}

TEST_F(NBoardSitzungTest, ARefusedSetGameLeavesNoGameUntilOneIsRead) {
  // After F5 a set game that cannot be read: the peer's board is unknown, so every command
  // that needs the game says why there is none; a readable set game restores play.
  const std::string lange = "(;GM[Othello]TI[5:00]B[f5//99999999999999999999]W[d6];)";
  struct TFall {
    std::string ggf;
    std::string grund;
  };
  const std::vector<TFall> faelle = {
      {"(;GM[Othello]TY[10];)", "only standard 8x8 games can be read, not TY[10]"},
      {"(;GM[Othello]B[f5]W[a1];)", "move 2 (W[a1]) is not legal"},
      {"F5 D6", "a GGF game must start with '(;', not 'F5 D6'"},
      {lange, "move 1: F5 cannot be played: the times add up to more than 100 hours"},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.ggf);
    // The four commands after the refused game each need one. They stand before a ping, yet still
    // answer, because refusing takes no search that the ping could cancel.
    const std::vector<std::string> zeilen =
        Abspielen({"set depth 2", "move F5", "set game " + f.ggf, "go", "hint 1", "analyze", "move D6", "ping 1",
                   "set game (;GM[Othello]B[f5]W[d6];)", "go"},
                  Einstellungen());
    ASSERT_GE(zeilen.size(), 6u);
    ASSERT_TRUE(BeginntMit(zeilen[0], "status set game: ")) << zeilen[0];
    EXPECT_NE(zeilen[0].find(f.grund), std::string::npos) << zeilen[0];
    EXPECT_NE(zeilen[0].find("; there is no game until a set game that can be read"), std::string::npos) << zeilen[0];
    // "status set game: " has 17 characters; what lies between it and "; there is no game" is the
    // reason, which the later refusals must repeat word for word in brackets.
    const std::string warum = zeilen[0].substr(17, zeilen[0].find("; there is no game") - 17);
    // Named as the status lines name them: hint without its number, move with its square.
    const std::vector<std::string> befehle = {"go", "hint", "analyze", "move D6"};
    for (size_t i = 0; i < befehle.size(); ++i) {
      EXPECT_EQ(zeilen[i + 1], "status " + befehle[i] + ": there is no game, the last set game was refused (" + warum + ")");
    }
    EXPECT_EQ(zeilen[5], "pong 1");
    // Play again: Black's move after F5 D6.
    const TAntwort a = AntwortLesen(zeilen.back());
    TReferenzBrett brett = TReferenzBrett::Startstellung();
    brett.ZugAusfuehren(8 * 5 + 4, 1);
    brett.ZugAusfuehren(8 * 3 + 5, 2);
    ASSERT_GE(a.feld, 0) << zeilen.back();
    EXPECT_TRUE(brett.IstLegal(a.feld, 1)) << zeilen.back();
  }
}

TEST_F(NBoardSitzungTest, UnknownLinesAreIgnoredAndSettingsAreKept) {
  TSammelAusgabe ausgabe;
  TNBoardSitzung sitzung(ausgabe, Einstellungen(), 2);
  // Keywords are matched with their case, so "Move F5" is as unknown as a bare "F5". Extra spaces
  // and a carriage return at the end of a line do not belong to the argument.
  for (const char* z : {"", "   ", "debug: hello", "F5", "set foo 3", "set contempt -100", "Move F5", "learn",
                        "ping", "ping   12 ", "set depth 13\r"}) {
    sitzung.Eingang(z);
  }
  sitzung.EingangBeenden();
  sitzung.Abarbeiten();
  // Three answers for eleven lines: unknown and empty lines stay silent, and so do settings that
  // are accepted. A ping without a number gets a pong without one.
  EXPECT_EQ(ausgabe.Zeilen(), (std::vector<std::string>{"learned", "pong", "pong 12"}));
  EXPECT_EQ(sitzung.Kontempt(), -100);
  EXPECT_EQ(sitzung.Tiefe(), 13);
  EXPECT_EQ(sitzung.Spiel().Anzahl(), 0);
}

TEST_F(NBoardSitzungTest, GameOverAndPasses) {
  // A finished random game: go and hint refuse, analyze answers.
  std::mt19937 zufall(5);
  std::string ggf = "(;GM[Othello]";
  for (const TReferenzZug& z : ZufallsPartie(zufall))
    ggf += std::string(z.farbe == 1 ? "B[" : "W[") + NBoardFeldText(z.feld) + "]";
  ggf += ";)";
  std::vector<std::string> zeilen =
      Abspielen({"set depth 2", "set game " + ggf, "go", "hint 2", "move C4", "ping 1"}, Einstellungen());
  // One line for each command after the set game, which is silent when it succeeds; a pass that
  // the list left out must not make the game unreadable.
  ASSERT_EQ(zeilen.size(), 4u);
  EXPECT_EQ(zeilen[0], "status go: the game is over");
  EXPECT_EQ(zeilen[1], "status hint: the game is over");
  EXPECT_TRUE(BeginntMit(zeilen[2], "status move C4: C4 cannot be played: the game is over")) << zeilen[2];
  EXPECT_EQ(zeilen[3], "pong 1");

  // The first position of a random game where the side to move must pass: go answers PA,
  // and the pass, written or not, lets the game go on.
  for (int versuch = 0; versuch < 200; ++versuch) {
    // Board and side to move are followed by hand, and a move by the other colour than expected
    // shows the pass. `zuege` then ends just before it, with the side that must pass to move.
    TReferenzBrett brett = TReferenzBrett::Startstellung();
    std::vector<std::string> zuege;
    int amZug = 1;
    bool gefunden = false;
    TReferenzZug danach;
    for (const TReferenzZug& z : ZufallsPartie(zufall)) {
      if (z.farbe != amZug) {
        gefunden = true;
        danach = z;
        break;
      }
      zuege.push_back("move " + NBoardFeldText(z.feld));
      brett.ZugAusfuehren(z.feld, z.farbe);
      amZug = 3 - amZug;
    }
    // Many random games have no pass; the next try continues the same generator and so plays
    // another game.
    if (!gefunden) continue;
    std::vector<std::string> eingaben = {"set depth 2"};
    eingaben.insert(eingaben.end(), zuege.begin(), zuege.end());
    for (const char* rest : {"go", "hint 1", "ping 1"}) eingaben.push_back(rest);
    eingaben.push_back("move " + NBoardFeldText(danach.feld));  // the pass left out
    eingaben.push_back("go");
    zeilen = Abspielen(eingaben, Einstellungen());
    ASSERT_GE(zeilen.size(), 4u);
    // The pass is answered although a ping is already queued behind the go, since it needs no
    // search. It also carries neither value nor time.
    EXPECT_EQ(zeilen[0], "=== PA");
    EXPECT_EQ(zeilen[1], "status hint: the side to move has no legal move and must pass");
    EXPECT_EQ(zeilen[2], "pong 1");
    EXPECT_TRUE(ZeilenMit(zeilen, "status move").empty()) << "the move after the left-out pass is taken";
    TReferenzBrett nach = brett;
    nach.ZugAusfuehren(danach.feld, danach.farbe);
    const TAntwort a = AntwortLesen(zeilen.back());
    const int naechste = 3 - danach.farbe;
    // The move after the pass can leave three situations: the opponent can move, must pass in
    // turn, or neither side can move and the game is over. Each has its own last line.
    if (nach.HatZug(naechste)) {
      ASSERT_GE(a.feld, 0) << zeilen.back();
      EXPECT_TRUE(nach.IstLegal(a.feld, naechste)) << zeilen.back();
    } else if (nach.HatZug(danach.farbe)) {
      EXPECT_EQ(zeilen.back(), "=== PA");
    } else {
      EXPECT_EQ(zeilen.back(), "status go: the game is over");
    }
    return;
  }
  FAIL() << "no random game with a pass";
}

TEST_F(NBoardSitzungTest, HintsNearTheEndAreTheExactValuesOfEveryMove) {
  // Depth 8 is level 2: with 8 empty squares a midgame iteration at depth 2, the
  // win/loss solve at 4, the exact solve at 6.
  std::mt19937 zufall(8);
  for (int fall = 0; fall < 4; ++fall) {
    TEndspiel e;
    ASSERT_TRUE(EndspielFinden(zufall, 8, e));
    SCOPED_TRACE(e.brett.Text());
    std::vector<std::string> eingaben = {"set depth 8"};
    eingaben.insert(eingaben.end(), e.zuege.begin(), e.zuege.end());
    // 64 is the highest number a hint accepts and more than any position has moves, so each stage
    // lists the whole move list.
    eingaben.push_back("hint 64");
    const std::vector<std::string> zeilen = Abspielen(eingaben, Einstellungen());
    // Exhaustive values of every move.
    std::vector<std::pair<std::string, int>> erwartet;
    // The solver values the child for the opponent, so the sign is turned to get the value for the
    // side that makes the move, as the hint lines give it.
    for (int feld : e.brett.LegaleZuege(e.amZug)) {
      TReferenzBrett kind = e.brett;
      kind.ZugAusfuehren(feld, e.amZug);
      erwartet.push_back({NBoardFeldText(feld), -ExaktWert(kind, 3 - e.amZug)});
    }
    const std::vector<std::string> suche = ZeilenMit(zeilen, "search ");
    std::vector<std::string> exakt, siegVerlust, mittelspiel;
    for (const std::string& z : suche) {
      const std::vector<std::string> w = Woerter(z);
      ASSERT_EQ(w.size(), 5u) << z;
      EXPECT_EQ(w[3], "0");
      (w[4] == "100%" ? exakt : (w[4] == "100%W" ? siegVerlust : mittelspiel)).push_back(z);
    }
    ASSERT_EQ(exakt.size(), erwartet.size());
    ASSERT_EQ(siegVerlust.size(), erwartet.size());
    ASSERT_EQ(mittelspiel.size(), erwartet.size());
    // Above the highest score of 64, so the first line passes the check of the order.
    double vorher = 100;
    for (const std::string& z : exakt) {
      const std::vector<std::string> w = Woerter(z);
      // Word 1 may hold the expected reply right behind the move, so the move is compared with its
      // beginning only.
      const auto it = std::find_if(erwartet.begin(), erwartet.end(),
                                   [&](const auto& p) { return w[1].rfind(p.first, 0) == 0; });
      ASSERT_NE(it, erwartet.end()) << z;
      EXPECT_EQ(std::stod(w[2]), it->second) << z;
      EXPECT_LE(std::stod(w[2]), vorher) << "best first";
      vorher = std::stod(w[2]);
    }
    for (const std::string& z : siegVerlust) {
      const std::vector<std::string> w = Woerter(z);
      const auto it = std::find_if(erwartet.begin(), erwartet.end(),
                                   [&](const auto& p) { return w[1].rfind(p.first, 0) == 0; });
      ASSERT_NE(it, erwartet.end()) << z;
      // The win/loss solve gives only the sign: 12 discs ahead becomes 1, 4 behind becomes -1 and
      // a draw 0.
      EXPECT_EQ(std::stod(w[2]), (it->second > 0) - (it->second < 0)) << z;
    }
  }
}

TEST_F(NBoardSitzungTest, HintsGiveTheLeadingMovesAsTheDeepeningGoesOn) {
  // In the midgame each stage lists min(n, moves) lines, best first, each a legal move
  // with a legal reply. (Values are exact only within the search's pruning, so they are
  // not compared between hints of different lengths.)
  std::mt19937 zufall(21);
  for (int fall = 0; fall < 3; ++fall) {
    TEndspiel e;
    // At least four moves, so that a hint of three really leaves some out.
    ASSERT_TRUE(EndspielFinden(zufall, 40, e, 4));
    const size_t zuege = e.brett.LegaleZuege(e.amZug).size();
    // Less than the move list twice, then more than it: with 4 moves the hints of 1, 3 and 9 give
    // 1, 3 and 4 lines in each stage.
    for (const size_t n : {size_t{1}, size_t{3}, zuege + 5}) {
      std::vector<std::string> eingaben = {"set depth 5"};
      eingaben.insert(eingaben.end(), e.zuege.begin(), e.zuege.end());
      eingaben.push_back("hint " + std::to_string(n));
      const std::vector<std::string> zeilen = ZeilenMit(Abspielen(eingaben, Einstellungen()), "search ");
      const size_t proStufe = std::min(n, zuege);
      // Level 1 iterates at depths 3 and 5.
      ASSERT_EQ(zeilen.size(), 2 * proStufe);
      for (size_t i = 0; i < zeilen.size(); ++i) {
        const std::vector<std::string> w = Woerter(zeilen[i]);
        ASSERT_EQ(w.size(), 5u) << zeilen[i];
        EXPECT_EQ(w[4], i < proStufe ? "3" : "5") << zeilen[i];
        // The first line of a stage has no predecessor to compare with; the line before it belongs
        // to the shallower stage, whose values may lie lower.
        if (i % proStufe != 0) {
          EXPECT_LE(std::stod(w[2]), std::stod(Woerter(zeilen[i - 1])[2])) << "best first";
        }
        int32_t zug = -1, antwort = -1;
        ASSERT_TRUE(NBoardFeldLesen(w[1].substr(0, 2), zug)) << zeilen[i];
        ASSERT_TRUE(e.brett.IstLegal(zug, e.amZug)) << zeilen[i];
        TReferenzBrett kind = e.brett;
        kind.ZugAusfuehren(zug, e.amZug);
        // The reply is optional, and one that does not read as a square is left unchecked.
        if (w[1].size() == 4 && NBoardFeldLesen(w[1].substr(2), antwort)) {
          EXPECT_TRUE(kind.IstLegal(antwort, 3 - e.amZug)) << zeilen[i];
        }
      }
    }
  }
}

TEST_F(NBoardSitzungTest, GoNearTheEndPlaysAnExactlyBestMoveWithItsValue) {
  std::mt19937 zufall(9);
  for (int fall = 0; fall < 4; ++fall) {
    TEndspiel e;
    ASSERT_TRUE(EndspielFinden(zufall, 8, e));
    SCOPED_TRACE(e.brett.Text());
    std::vector<std::string> eingaben = {"set depth 8"};
    eingaben.insert(eingaben.end(), e.zuege.begin(), e.zuege.end());
    eingaben.push_back("go");
    const std::vector<std::string> zeilen = Abspielen(eingaben, Einstellungen());
    const TAntwort a = AntwortLesen(zeilen.back());
    ASSERT_GE(a.feld, 0) << zeilen.back();
    ASSERT_TRUE(e.brett.IstLegal(a.feld, e.amZug));
    TReferenzBrett kind = e.brett;
    kind.ZugAusfuehren(a.feld, e.amZug);
    // Compares values and not squares, since several moves can be equally good and the search may
    // choose any of them.
    EXPECT_EQ(-ExaktWert(kind, 3 - e.amZug), ExaktWert(e.brett, e.amZug)) << zeilen.back();
    EXPECT_EQ(std::stod(a.wert), ExaktWert(e.brett, e.amZug)) << zeilen.back();
  }
}

TEST_F(NBoardSitzungTest, GoPlaysTheComputerPlayersOwnDecision) {
  // The same position, level, table size and clock through the root search directly.
  TFesteUhr uhr;
  // The clock stands still at the same value for the session and the direct search, so elapsed
  // time cannot make their decisions differ.
  uhr.wert = 1234;
  std::mt19937 zufall(77);
  THashTableGenerator pool;
  for (int fall = 0; fall < 6; ++fall) {
    TEndspiel e;
    // Runs through 20, 27, 34, 41, 48 and 55 empty squares, while the depth changes with each
    // case.
    ASSERT_TRUE(EndspielFinden(zufall, 20 + 7 * fall, e));
    const long tiefe = 2 + (fall % 3) * 3;  // 2, 5, 8: levels 0, 1, 2
    std::vector<std::string> eingaben = {"set depth " + std::to_string(tiefe)};
    eingaben.insert(eingaben.end(), e.zuege.begin(), e.zuege.end());
    eingaben.push_back("go");
    const std::vector<std::string> zeilen = Abspielen(eingaben, Einstellungen(nullptr, &uhr));

    TSuchKontext k;
    k.ticks = &uhr;
    k.wurzel = StellungAusBrett(e.brett);
    k.farbe = e.amZug;
    k.stufe = TiefenStufe(tiefe);
    k.hashIndex = 1;
    k.tabelle = &pool.GetTable(1);
    TZugListe liste;
    // Position, side, level and table are set before this point, because the time limit is
    // computed from the context. The start of the limit is taken last, right before the search.
    k.Zuruecksetzen();
    k.ReihenfolgeBauen();
    k.zeitLimit = Zeitlimit(k);
    k.limitStart = k.Jetzt();
    const TWurzelErgebnis ergebnis = WurzelSuche(k, liste);
    const TAntwort a = AntwortLesen(zeilen.back());
    EXPECT_EQ(a.feld, ergebnis.zug.feld) << zeilen.back();
    // Works out which kind of value the last stage gives: exact up to two empty squares beyond the
    // level's depth, a midgame value from five beyond. At three or four beyond, the win/loss solve
    // comes last and the value is not compared; for a depth of 5 these are 8 and 9 empty squares.
    const int modus = e.brett.LeereFelder() <= kStufenTiefen[k.stufe] + 2 ? kModusExakt : kModusMittelspiel;
    if (e.brett.LeereFelder() > kStufenTiefen[k.stufe] + 4 || modus == kModusExakt) {
      EXPECT_EQ(a.wert, NBoardWertText(ScheibenAusWert(liste.Eintrag(1).wert, modus))) << zeilen.back();
    }
  }
}

TEST_F(NBoardSitzungTest, BookMovesInHintsAndGo) {
  // After F5 every reply of White is in the book, with values for White.
  TTestBuch buch;
  TStellung nachF5;
  nachF5.Grundstellung();
  nachF5.SteineUmdrehen(8 * 5 + 4, 1);
  nachF5.SteinSetzen(8 * 5 + 4, 1);
  // Book values are hundredths of a disc for the side to move: -30 is -0.30 for White, who moves
  // after F5. The positions after the replies are Black's, so their values have the opposite sign,
  // and the best reply is the one with the lowest value for Black.
  buch.Eintragen(nachF5, 2, -30, 20);
  const struct {
    int feld;
    int32_t wertFuerSchwarz;
    int32_t tiefe;
  } antworten[] = {{8 * 3 + 5, 30, 19}, {8 * 5 + 5, 250, 16}, {8 * 5 + 3, 480, 15}};  // D6, F6, F4
  for (const auto& z : antworten) {
    TStellung kind = nachF5;
    kind.SteineUmdrehen(z.feld, 2);
    kind.SteinSetzen(z.feld, 2);
    buch.Eintragen(kind, 1, z.wertFuerSchwarz, z.tiefe);
  }
  const std::vector<std::string> zeilen = Abspielen({"move F5", "hint 2", "go"}, Einstellungen(&buch));
  // The two best for White come first: 30 and 250 for Black turn into -0.30 and -2.50, and F4 with
  // -4.80 falls outside the hint of two. The last number is the depth stored with the entry.
  EXPECT_EQ(ZeilenMit(zeilen, "book "), (std::vector<std::string>{"book D6 -0.30 0 19", "book F6 -2.50 0 16"}));
  EXPECT_TRUE(ZeilenMit(zeilen, "search ").empty());
  // Compares the 15 characters up to the decimal point of the time; the digits after it depend on
  // the machine. The book move must come in under a second.
  EXPECT_EQ(zeilen.back().substr(0, 15), "=== D6/-0.30/0.");
}

TEST_F(NBoardSitzungTest, TheClockLimitsGoWithoutADepthAndBoundsOneWithIt) {
  // The allocation is the per-game levels' for the time left, whatever the level's total.
  std::mt19937 zufall(2);
  for (int fall = 0; fall < 5; ++fall) {
    TEndspiel e;
    ASSERT_TRUE(EndspielFinden(zufall, 56 - 9 * fall, e));
    for (const int64_t rest : {int64_t{0}, int64_t{50}, int64_t{90000}, int64_t{300000}, int64_t{1800000}}) {
      TSuchKontext k;
      k.wurzel = StellungAusBrett(e.brett);
      k.stufe = 14;  // "15 min / game"
      // The level plans for 15 minutes, or 900000 ms, so the time used is what is missing from
      // that: 90000 ms left means 810000 used. More left than the whole total would give a
      // negative time used and is not compared.
      const int64_t verbraucht = 900000 - rest;
      k.verbrauchteZeit = [verbraucht] { return verbraucht; };
      if (rest <= 900000) {
        EXPECT_EQ(TNBoardSuche::PartieZeitlimit(k.wurzel, rest), Zeitlimit(k)) << rest << " ms left";
      }
    }
  }
  // A game with a few seconds on the clock at "10 hrs / game" by default, with and
  // without a depth: the answer comes (the default alone would think for minutes).
  for (const char* tiefe : {"", "set depth 60"}) {
    // An empty `tiefe` is an empty line, which the session ignores, so the default level 17 stays
    // in force for that case.
    const std::vector<std::string> zeilen =
        Abspielen({tiefe, "set game (;GM[Othello]TI[0:03]B[f5//1];)", "go"}, Einstellungen(), 17);
    ASSERT_FALSE(zeilen.empty());
    EXPECT_GE(AntwortLesen(zeilen.back()).feld, 0) << zeilen.back();
  }
}

TEST_F(NBoardSitzungTest, AnalyzeValuesEveryPositionFromTheEndBack) {
  // Depth 5 is level 1: exact values up to 7 empty squares, the win/loss solve at 8 and 9.
  std::mt19937 zufall(31);
  {
    std::vector<std::string> eingaben = {"set depth 5"};
    // The two lists run in step: index i is the position after i moves, with a pass counted as a
    // move that repeats the board and changes the side. This matches the numbers in the analysis
    // lines.
    std::vector<TReferenzBrett> bretter = {TReferenzBrett::Startstellung()};
    std::vector<int> amZug = {1};
    for (const TReferenzZug& z : ZufallsPartie(zufall)) {
      if (z.farbe != amZug.back()) {
        eingaben.push_back("move PA");
        bretter.push_back(bretter.back());
        amZug.push_back(z.farbe);
      }
      eingaben.push_back("move " + NBoardFeldText(z.feld));
      TReferenzBrett b = bretter.back();
      b.ZugAusfuehren(z.feld, z.farbe);
      bretter.push_back(b);
      amZug.push_back(3 - z.farbe);
    }
    eingaben.push_back("analyze");
    const std::vector<std::string> zeilen = ZeilenMit(Abspielen(eingaben, Einstellungen()), "analysis ");
    const int n = static_cast<int>(bretter.size()) - 1;
    ASSERT_EQ(zeilen.size(), bretter.size());
    for (int i = n; i >= 0; --i) {
      // The output begins with the last position, so position i stands on line n - i.
      const std::vector<std::string> w = Woerter(zeilen[static_cast<size_t>(n - i)]);
      ASSERT_EQ(w.size(), 3u);
      ASSERT_EQ(w[1], std::to_string(i)) << "from the last position back to the start";
      // Every value from Black's view, whoever is to move.
      const TReferenzBrett& b = bretter[static_cast<size_t>(i)];
      const double wert = std::stod(w[2]);
      // With more empty squares the values come from the midgame search and need not be exact, and
      // the exhaustive solve would take too long.
      if (b.LeereFelder() > 9) continue;
      const int amZugWert = ExaktWert(b, amZug[static_cast<size_t>(i)]);
      // The solver answers for the side to move, the analysis for Black: a position worth 6 to
      // White, who is to move, must be reported as -6.
      const int exakt = amZug[static_cast<size_t>(i)] == 1 ? amZugWert : -amZugWert;
      if (b.LeereFelder() <= 7) {
        EXPECT_EQ(wert, exakt) << "position " << i << "\n" << b.Text();
      } else {
        EXPECT_EQ(wert, (exakt > 0) - (exakt < 0)) << "position " << i << "\n" << b.Text();
      }
    }
  }
}

}  // namespace
