// The NBoard protocol's texts: squares against the program's own move text, move
// commands with their optional eval and time, values in discs by report mode, and the
// depth-to-level mapping.
#include "nboard/NBoardText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "board/StellungText.h"
#include "nboard/NBoardSitzung.h"
#include "search/Meldungen.h"

namespace {

// Walks the 64 squares both ways: number to text against FeldText, then text back to number, once
// in capitals and once as FeldText gives it. A square's number is 8 times its column plus its row,
// both from 0, so the order runs A1, A2 and on down the column before B1.
TEST(NBoardTextTest, SquaresAreTheProgramsMoveTextsInUpperCaseAndReadInEitherCase) {
  for (int feld = 0; feld < 64; ++feld) {
    std::string gross = FeldText(feld);
    // The cast to unsigned char comes first because toupper is undefined for a negative char.
    for (char& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(NBoardFeldText(feld), gross);
    int32_t gelesen = -1;
    ASSERT_TRUE(NBoardFeldLesen(gross, gelesen));
    EXPECT_EQ(gelesen, feld);
    ASSERT_TRUE(NBoardFeldLesen(FeldText(feld), gelesen));
    EXPECT_EQ(gelesen, feld);
  }
  EXPECT_EQ(NBoardZugText(kNullZug), "PA");
  // Column D is 3 and row 6 is 5, so 8 * 3 + 5 = 29 must read as D6.
  EXPECT_EQ(NBoardZugText(TZug{2, 8 * 3 + 5}), "D6");
  // PA is refused here although NBoardZugText writes it: a pass is no square, so a move reader has
  // to deal with it apart from the square reader.
  for (const char* falsch : {"", "I1", "A0", "A9", "a", "a10", "11", "PA"}) {
    int32_t feld = -1;
    EXPECT_FALSE(NBoardFeldLesen(falsch, feld)) << falsch;
  }
}

// A command is square/eval/time, and a part left empty counts as not given: F5//2.3 has a time and
// no eval, D6// has neither. Blanks around each part and a leading plus are accepted.
TEST(NBoardTextTest, MoveCommandsWithOptionalEvalAndTime) {
  struct TFall {
    const char* text;
    int32_t feld;  // -1 pass
    bool hatWert;
    double wert;
    bool hatZeit;
    double sekunden;
  };
  const int32_t f5 = 8 * 5 + 4, d6 = 8 * 3 + 5;
  const TFall faelle[] = {
      {"F5", f5, false, 0, false, 0},
      {"f5", f5, false, 0, false, 0},
      {"F5/1.50", f5, true, 1.5, false, 0},
      {"F5//2.3", f5, false, 0, true, 2.3},
      {"d6/-1.00/0.5", d6, true, -1.0, true, 0.5},
      {" d6 / +3 / 7 ", d6, true, 3.0, true, 7.0},
      {"D6/1.5,-2.5/4", d6, true, 1.5, true, 4.0},  // a draw pair: the first is kept
      {"D6//", d6, false, 0, false, 0},
      {"PA", -1, false, 0, false, 0},
      {"pa//1", -1, false, 0, true, 1.0},
      {"pass", -1, false, 0, false, 0},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.text);
    TNBoardZugAngabe a;
    std::string fehler;
    ASSERT_TRUE(NBoardZugLesen(f.text, a, fehler)) << fehler;
    EXPECT_EQ(a.feld, f.feld);
    EXPECT_EQ(a.IstPass(), f.feld < 0);
    EXPECT_EQ(a.hatWert, f.hatWert);
    // The number is compared only when its flag is set; what it holds otherwise is left open.
    if (f.hatWert) {
      EXPECT_DOUBLE_EQ(a.wert, f.wert);
    }
    EXPECT_EQ(a.hatZeit, f.hatZeit);
    if (f.hatZeit) {
      EXPECT_DOUBLE_EQ(a.sekunden, f.sekunden);
    }
  }
  struct TFehler {
    const char* text;
    // The quote marks belong to the searched text, so the message must quote exactly the faulty
    // part: F9/1.0 has to name 'F9', not the whole command. A minus is refused in the time
    // (F5/1/-2) though an eval may have one.
    const char* nennt;  // the part the message quotes
  };
  const TFehler fehlerFaelle[] = {
      {"", "''"}, {"Z9", "'Z9'"}, {"F9/1.0", "'F9'"}, {"F55", "'F55'"}, {"F5/x", "'x'"},
      {"F5/1/-2", "'-2'"}, {"F5/1/abc", "'abc'"}, {"F5/1.2.3", "'1.2.3'"},
  };
  for (const TFehler& f : fehlerFaelle) {
    TNBoardZugAngabe a;
    // 7 is a marker. F5/x starts with a good square and fails later, so a reader that stored the
    // square before checking the rest would leave 44 here.
    a.feld = 7;
    std::string fehler;
    EXPECT_FALSE(NBoardZugLesen(f.text, a, fehler)) << f.text;
    EXPECT_NE(fehler.find(f.nennt), std::string::npos) << f.text << ": " << fehler;
    EXPECT_EQ(a.feld, 7) << "a refused text leaves the move alone";
  }
}

// Values are hundredths of a disc, so 150 gives 1.5. In the midgame mode a finished game is 32700
// plus the disc margin, with the sign of the winner: 32716 gives 16, while 32700 itself is still
// an estimate. In kModusSiegVerlust only the sign counts, so 300 and 100 both give 1.
TEST(NBoardTextTest, ValuesInDiscsByReportMode) {
  struct TFall {
    int32_t wert;
    int modus;
    // The unlimited figure: 6754 stays 67.54 here, and the limit of 64 applies only when
    // NBoardWertText makes the text.
    double scheiben;
    const char* text;
  };
  const TFall faelle[] = {
      {150, kModusMittelspiel, 1.5, "+1.50"},
      {-249, kModusMittelspiel, -2.49, "-2.49"},
      {0, kModusMittelspiel, 0.0, "+0.00"},
      // Estimates past what a game can end with go out as 64 discs.
      {32700, kModusMittelspiel, 327.0, "+64.00"},  // the largest evaluation, not a game-over score
      {6754, kModusMittelspiel, 67.54, "+64.00"},
      {-7855, kModusMittelspiel, -78.55, "-64.00"},
      {6401, kModusMittelspiel, 64.01, "+64.00"},
      {-6399, kModusMittelspiel, -63.99, "-63.99"},
      {32716, kModusMittelspiel, 16.0, "+16.00"},    // won 40 to 24
      {-32764, kModusMittelspiel, -64.0, "-64.00"},  // lost without a disc
      {300, kModusSiegVerlust, 1.0, "+1.00"},
      {100, kModusSiegVerlust, 1.0, "+1.00"},
      {0, kModusSiegVerlust, 0.0, "+0.00"},
      {-1400, kModusSiegVerlust, -1.0, "-1.00"},
      {-600, kModusExakt, -6.0, "-6.00"},
      {6400, kModusExakt, 64.0, "+64.00"},
      {249, kModusBuch, 2.49, "+2.49"},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.wert << " in mode " << f.modus);
    EXPECT_DOUBLE_EQ(ScheibenAusWert(f.wert, f.modus), f.scheiben);
    EXPECT_EQ(NBoardWertText(ScheibenAusWert(f.wert, f.modus)), f.text);
  }
  // Negating 0.0 gives -0.0, which signed formatting would print as -0.00.
  EXPECT_EQ(NBoardWertText(-0.0), "+0.00") << "a negated draw";
}

// Depth 6 is one from 5 and two from 8, so it takes level 1; depth 7 is nearer to 8 and takes
// level 2. Depths beyond 15 stay at level 5.
TEST(NBoardTextTest, DepthsMapToTheNearestFixedDepthLevelTheShallowerOnATie) {
  // Levels 0..5 search to 2, 5, 8, 11, 13, 15.
  const int erwartet[61] = {
      -1, 0, 0, 0,        // 1..3 -> 2
      1, 1, 1,            // 4..6 -> 5
      2, 2, 2,            // 7..9 -> 8
      3, 3, 3,            // 10..12 -> 11 (12: 11 and 13 are as near)
      4, 4,               // 13, 14 -> 13 (14: 13 and 15)
      5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
      5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,  // 15..60 -> 15
  };
  for (long tiefe = 1; tiefe <= 60; ++tiefe) EXPECT_EQ(TiefenStufe(tiefe), erwartet[tiefe]) << "depth " << tiefe;
}

TEST(NBoardTextTest, WholeNumbersAndTrimming) {
  long wert = 0;
  EXPECT_TRUE(GanzzahlLesen(" 12 ", 1, 60, wert));
  EXPECT_EQ(wert, 12);
  EXPECT_TRUE(GanzzahlLesen("+7", 1, 60, wert));
  EXPECT_EQ(wert, 7);
  // 0 and 61 lie just outside the range. 12x and 1.5 show that the whole text must be a number;
  // reading up to the first odd character would accept them as 12 and 1.
  for (const char* falsch : {"", "0", "61", "1.5", "12x", "x12", "- 3"}) {
    EXPECT_FALSE(GanzzahlLesen(falsch, 1, 60, wert)) << falsch;
  }
  // The carriage return goes too, so a line ending in CR LF leaves a clean word.
  EXPECT_EQ(Getrimmt("\t go \r"), "go");
  EXPECT_EQ(Getrimmt("   "), "");
}

}  // namespace
