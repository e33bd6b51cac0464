// The analysis report lines character for character: value texts of the four modes,
// iteration headers, root move lines with their marks, book lines, summaries with the
// elapsed time and the table's use, the start, evaluation and result lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "platform/StringTabelle.h"
#include "search/Meldungen.h"
#include "search/MittelspielSuche.h"
#include "search/WurzelTestHilfen.h"

namespace {

using TZeilen = std::vector<std::string>;

// Drives the report functions directly with chosen inputs and compares the collected lines with
// literal expected text, so a shifted space fails a test. The fixture wires one search context to
// a line collector and a settable clock. Reports go through the context into the collector, and
// elapsed time comes from the clock, which makes the rates predictable. The collector appends, so
// table-driven tests empty it before each case. The last test runs a real evaluation and needs the
// evaluation tables that are built once before the suite.
class MeldungenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
  // GoogleTest creates a new fixture for each test, so these pointers always lead to members of
  // the same object. Within one test, context, lines and clock carry over from case to case.
  void SetUp() override {
    k.meldungen = &sammler;
    k.ticks = &uhr;
  }
  TSuchKontext k;
  TZeilenSammler sammler;
  TTestUhr uhr;
};

constexpr int kF5 = 44;  // 'a' + 5, '1' + 4
// A square index is column * 8 + row, both from 0: 29 = 3 * 8 + 5 is d6, as 44 = 5 * 8 + 4 is f5.
constexpr int kD6 = 29;

// The move belongs to player 1 and the default reply to player 2. Passing kNullZug as the reply
// yields "--" in the line.
TListenEintrag Eintrag(int32_t wert, TZug antwort = TZug{2, kD6}) {
  return TListenEintrag{TZug{1, kF5}, antwort, wert};
}

// The mode decides how the same number reads. In midgame mode, values beyond 32700 in either
// direction are won or lost discs (32724 - 32700 = 24), while 32700 itself still prints as
// hundredths. Win/loss mode looks only at the sign. Exact mode divides by 100 and drops the
// remainder, so 1 gives "+ 0 discs" and only 0 is a draw. The depth appears in book texts alone.
TEST_F(MeldungenTest, WertTexteDerVierModi) {
  struct TFall {
    int32_t wert;
    int modus;
    int32_t tiefe;
    const char* text;
  };
  const TFall faelle[] = {
      {32724, kModusMittelspiel, 0, "+24 discs"},
      {32701, kModusMittelspiel, 0, "+ 1 discs"},
      {32764, kModusMittelspiel, 0, "+64 discs"},
      {32700, kModusMittelspiel, 0, "327.00"},
      {-32700, kModusMittelspiel, 0, "-327.00"},
      {-32701, kModusMittelspiel, 0, "- 1 discs"},
      {-32706, kModusMittelspiel, 0, "- 6 discs"},
      {150, kModusMittelspiel, 0, "  1.50"},
      {-5, kModusMittelspiel, 0, " -0.05"},
      {0, kModusMittelspiel, 0, "  0.00"},
      {100, kModusSiegVerlust, 0, " Win"},
      {1, kModusSiegVerlust, 0, " Win"},
      {0, kModusSiegVerlust, 0, " Draw"},
      {-100, kModusSiegVerlust, 0, " Loss"},
      {-32769, kModusSiegVerlust, 0, " Loss"},
      {600, kModusExakt, 0, " + 6 discs"},
      {2400, kModusExakt, 0, " +24 discs"},
      {1, kModusExakt, 0, " + 0 discs"},
      {0, kModusExakt, 0, " Draw"},
      {-600, kModusExakt, 0, " - 6 discs"},
      {-6400, kModusExakt, 0, " -64 discs"},
      {123, kModusBuch, 17, "  1.23 (book, 17)"},
      {-250, kModusBuch, 3, " -2.50 (book, 3)"},
  };
  for (const TFall& f : faelle) {
    EXPECT_EQ(WertText(f.wert, f.modus, f.tiefe), f.text) << f.wert << " in mode " << f.modus;
  }
}

// With the bounds at exactly -32767 and 32767 the interval line is left out, and the tolerance
// with it. One finite bound is enough to bring it back. Bounds and tolerance are in hundredths:
// 250 prints as 2.50.
TEST_F(MeldungenTest, KopfMitUndOhneFenster) {
  struct TFall {
    int tiefe;
    int label;
    int32_t alpha, beta, toleranz;
    TZeilen zeilen;
  };
  const TFall faelle[] = {
      {5, kStrMittelspielTiefe, -32767, 32767, 551, {"Midgame search, depth 5"}},
      {14, kStrEndspielTiefe, -32767, 32767, 0, {"Endgame search, depth 14"}},
      {7, kStrMittelspielTiefe, -32767, 250, 150, {"Midgame search, depth 7", "interval [-inf, 2.50], tolerance 1.50"}},
      {9, kStrMittelspielTiefe, -300, 32767, 1, {"Midgame search, depth 9", "interval [-3.00, +inf], tolerance 0.01"}},
      {11, kStrMittelspielTiefe, 125, 725, 101, {"Midgame search, depth 11", "interval [1.25, 7.25], tolerance 1.01"}},
      // Out-of-range bounds read as infinite.
      {4,
       kStrMittelspielTiefe,
       -33000,
       33300,
       400,
       {"Midgame search, depth 4", "interval [-inf, +inf], tolerance 4.00"}},
  };
  for (const TFall& f : faelle) {
    sammler.zeilen.clear();
    MeldeKopf(k, f.tiefe, f.label, f.alpha, f.beta, f.toleranz);
    EXPECT_EQ(sammler.zeilen, f.zeilen);
  }
}

// The mark takes three characters after the colon, blank when there is none, so the value texts
// stay aligned. When both flags are set, fail high wins.
TEST_F(MeldungenTest, ZugZeilenMitMarken) {
  struct TFall {
    TListenEintrag eintrag;
    bool failLow, failHigh;
    int modus;
    int32_t tiefe;
    const char* zeile;
  };
  const TFall faelle[] = {
      {Eintrag(150), false, false, kModusMittelspiel, 0, " f5, d6:     1.50"},
      {Eintrag(150), true, false, kModusMittelspiel, 0, " f5, d6: <=  1.50"},
      {Eintrag(150), false, true, kModusMittelspiel, 0, " f5, d6: >=  1.50"},
      {Eintrag(150), true, true, kModusMittelspiel, 0, " f5, d6: >=  1.50"},
      {Eintrag(32724, kNullZug), false, false, kModusMittelspiel, 0, " f5, --:   +24 discs"},
      // Win/loss: marks only on a draw value.
      {Eintrag(100), false, true, kModusSiegVerlust, 0, " f5, d6:    Win"},
      {Eintrag(-100), true, false, kModusSiegVerlust, 0, " f5, d6:    Loss"},
      {Eintrag(0), true, false, kModusSiegVerlust, 0, " f5, d6: <= Draw"},
      {Eintrag(0), false, true, kModusSiegVerlust, 0, " f5, d6: >= Draw"},
      {Eintrag(0), false, false, kModusSiegVerlust, 0, " f5, d6:    Draw"},
      {Eintrag(-600), false, false, kModusExakt, 0, " f5, d6:    - 6 discs"},
      {Eintrag(1100), true, false, kModusExakt, 0, " f5, d6: <= +11 discs"},
      // Book: no reply in the prefix.
      {Eintrag(-123), false, false, kModusBuch, 12, " f5:    -1.23 (book, 12)"},
  };
  for (const TFall& f : faelle) {
    sammler.zeilen.clear();
    MeldeZug(k, f.eintrag, f.failLow, f.failHigh, f.modus, f.tiefe);
    EXPECT_EQ(sammler.zeilen, TZeilen{f.zeile});
  }
}

// The expected list follows the call order. Each result call adds three lines: the move, the
// separator and an empty line. The squares 0 and 63 check both corners of the index range, and the
// null move prints as "--".
TEST_F(MeldungenTest, EinzelneZeilen) {
  k.farbe = 1;
  MeldeStart(k);
  k.farbe = 2;
  MeldeStart(k);
  MeldeNichtImBuch(k, Eintrag(0));
  MeldeAbbruch(k);
  MeldeErgebnis(k, TZug{1, kF5}, kErgebnisGewaehlt);
  MeldeErgebnis(k, TZug{2, 0}, kErgebnisZufall);
  MeldeErgebnis(k, TZug{2, 63}, kErgebnisEinzig);
  MeldeErgebnis(k, kNullZug, kErgebnisGewaehlt);
  const std::string trenn = "=====================================";
  EXPECT_EQ(sammler.zeilen, (TZeilen{"Player 1: Starting search", "Player 2: Starting search", " f5:    not in book",
                                     "Abort by user", "Move selected: f5", trenn, "", "Random move: a1", trenn, "",
                                     "Only move: h8", trenn, "", "Move selected: --", trenn, ""}));
}

// Rates are count * 1000 / elapsed milliseconds. The elapsed time is an unsigned 32-bit
// difference, which stays right across a wrap: 0x10 - 0xFFFFFFF0 is 32 ms, and 64 leafs then give
// 2000 per second. The total's rate adds the two truncated rates; dividing 12 by 3 ms directly
// would give 4000 instead of 3999.
TEST_F(MeldungenTest, SummeMitMindestensEinerMillisekunde) {
  struct TFall {
    uint32_t start, jetzt;
    uint64_t blaetter, knoten;
    TZeilen zeilen;
  };
  const TFall faelle[] = {
      // No time elapsed: counted as 1 ms.
      {1000,
       1000,
       3,
       7,
       {"", "       3 leafs,   3000 per second", "       7 nodes,   7000 per second",
        "      10 total,  10000 per second", ""}},
      // 3 ms: rates truncated (3333.3 and 666.6); the sum of the rates is 3999.
      {0,
       3,
       10,
       2,
       {"", "      10 leafs,   3333 per second", "       2 nodes,    666 per second",
        "      12 total,   3999 per second", ""}},
      // The tick count wraps around.
      {0xFFFFFFF0u,
       0x10u,
       64,
       0,
       {"", "      64 leafs,   2000 per second", "       0 nodes,      0 per second",
        "      64 total,   2000 per second", ""}},
      // 64-bit counts keep their values beyond the width.
      {0,
       1000,
       5000000000ull,
       123456789,
       {"", "5000000000 leafs, 5000000000 per second", "123456789 nodes, 123456789 per second",
        "5123456789 total, 5123456789 per second", ""}},
  };
  for (const TFall& f : faelle) {
    sammler.zeilen.clear();
    k.startTicks = f.start;
    uhr.wert = f.jetzt;
    k.blaetter = f.blaetter;
    k.knoten = f.knoten;
    MeldeSumme(k);
    EXPECT_EQ(sammler.zeilen, f.zeilen);
  }
}

TEST_F(MeldungenTest, BelegungDerTabelle) {
  k.startTicks = 0;
  uhr.wert = 1;
  // Without a table (size index 0) there is no usage line, even with a table object.
  THashTable klein(2);
  k.tabelle = &klein;
  k.hashIndex = 0;
  MeldeSumme(k);
  EXPECT_EQ(sammler.zeilen.size(), 5u);
  // A table of 16 slots takes 12 positions: 3 of them is 25 %, 12 is full.
  THashTable t(16);
  k.tabelle = &t;
  k.hashIndex = 1;
  // Each n gives a different key, so a store is not a repeat of an earlier position.
  const auto speichern = [&t](uint32_t n) {
    t.Store(n, TSchluessel{n, 0, 0, 0}, 1, -1, 0, -32767, 32767, -32767, 32767);
  };
  struct TFall {
    uint32_t bis;
    const char* zeile;
  };
  // The limits must ascend because the table is never emptied between cases. The last one goes on
  // storing after the 12 positions are taken and expects the usage to stay at 100 %.
  const TFall faelle[] = {{0, "Usage of hash table:  0.00 %"},
                          {3, "Usage of hash table: 25.00 %"},
                          {4, "Usage of hash table: 33.33 %"},
                          {12, "Usage of hash table: 100.00 %"},
                          {20, "Usage of hash table: 100.00 %"}};
  for (const TFall& f : faelle) {
    // Continues after the entries already present: going from 3 to 4 stores only n = 4. The start
    // is read once, before the loop's own stores change the count.
    for (uint32_t n = t.Belegt() + 1; n <= f.bis; ++n) speichern(n);
    sammler.zeilen.clear();
    MeldeSumme(k);
    // Stops the test here if the usage line is absent, since the next checks index elements 4 and
    // 5. The usage line sits between the total and the closing empty line.
    ASSERT_EQ(sammler.zeilen.size(), 6u);
    EXPECT_EQ(sammler.zeilen[4], f.zeile);
    EXPECT_EQ(sammler.zeilen[5], "");
  }
}

TEST_F(MeldungenTest, BewertungStatischUndRuhig) {
  int geprueft = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(23, 2)) {
    if (p.brett.LeereFelder() == 0) continue;
    KontextFuer(k, p.brett, p.farbe, 0, nullptr);
    // The context is reused for every position, so its counters must be reset before the leaf and
    // node counts below can be compared. The fresh context goes through the same steps in the same
    // order.
    k.Zuruecksetzen();
    k.ReihenfolgeBauen();
    sammler.zeilen.clear();
    MeldeBewertung(k);
    const uint64_t blaetter = k.blaetter, knoten = k.knoten;
    // The same quiet search on a fresh context, without reports.
    TSuchKontext frisch;
    KontextFuer(frisch, p.brett, p.farbe, 0, nullptr);
    frisch.Zuruecksetzen();
    frisch.ReihenfolgeBauen();
    TZug zug = kNullZug;
    // Depth 0 with the full window gives the value expected in the "Quiet scene" line. The move
    // written to zug is not checked.
    const int32_t ruhig = MittelspielSuche(frisch, frisch.wurzel, false, p.farbe, zug, 0, -32767, 32767, kMeldeGrenzen);
    const int32_t statisch = StatischeBewertung(frisch.wurzel, p.farbe);
    EXPECT_EQ(sammler.zeilen, (TZeilen{"Initial evaluation: " + WertText(statisch, kModusMittelspiel),
                                       "Quiet scene  eval.: " + WertText(ruhig, kModusMittelspiel), ""}));
    // The report also evaluates the root statically, and that counts as one leaf on top of those
    // of the quiet search. It adds no node.
    EXPECT_EQ(blaetter, frisch.blaetter + 1);
    EXPECT_EQ(knoten, frisch.knoten);
    ++geprueft;
  }
  // Guards against passing with hardly any positions compared, as full boards are skipped.
  EXPECT_GT(geprueft, 100);
}

}  // namespace
