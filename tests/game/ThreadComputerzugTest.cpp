// The computer's search thread: what construction takes from the computer and its
// environment, the report queue held while pondering and handed on in order (also while
// the search adds lines, and under the analysis lock), a run that is not its computer's
// current search and so delivers nothing, and termination as the search's abort request.
#include "game/ThreadComputerzug.h"

#include <gtest/gtest.h>

#include "ComputerTestHilfen.h"
#include "game/Computer.h"
#include "search/SuchGrenzen.h"

namespace {

using namespace computerhilfen;

class ThreadComputerzugTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }

  TTestUmgebung umgebung_;
  TZaehlZiel ziel_;
  TWachhund wachhund_;
};

TEST_F(ThreadComputerzugTest, ConstructionTakesSettingsClockBookAndTheTableOfTheSizeIndex) {
  struct TFall {
    int farbe, stufe, hashIndex, variation;
    bool buch, vorausdenken;
  };
  const TFall faelle[] = {
      {1, 0, 0, 0, false, false},
      {2, 6, 3, 1, true, true},
      {1, 13, 1, 2, true, false},
      {2, 21, 4, 0, false, true},
  };
  TTestBuch buch;
  umgebung_.buch = &buch;
  const TStellung stellung = StellungAusBrett(Mittelspiele(40, 44, 4).front().brett);
  for (const TFall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "level " << f.stufe << " hash " << f.hashIndex << " ponder " << f.vorausdenken);
    TFesteUhr uhr;
    uhr.wert = 5000;
    umgebung_.verbraucht = 12345 + f.stufe;
    TComputer computer(f.farbe, f.stufe, f.hashIndex, f.variation, true, f.buch, &umgebung_, &ziel_);
    computer.TickZaehlerSetzen(uhr);
    const size_t anfragenVorher = umgebung_.TabellenAnfragen().size();

    TThreadComputerzug thread(computer, stellung, f.vorausdenken);
    uhr.wert = 9000;  // the clock is read once, when the thread is made
    const TSuchKontext& k = thread.Kontext();
    EXPECT_EQ(k.farbe, f.farbe);
    EXPECT_EQ(k.stufe, f.stufe);
    EXPECT_EQ(k.hashIndex, f.hashIndex);
    EXPECT_EQ(k.variation, f.variation);
    EXPECT_EQ(k.buchBenutzen, f.buch);
    EXPECT_EQ(k.buch, &buch);
    ASSERT_TRUE(k.verbrauchteZeit);
    umgebung_.verbraucht = 0;
    EXPECT_EQ(k.verbrauchteZeit(), 12345 + f.stufe) << "the clock's used time is read at construction";
    EXPECT_EQ(k.ticks, &uhr);
    for (int r = 0; r < 58; ++r) EXPECT_EQ(k.wurzel.gebiete[r], stellung.gebiete[r]) << "region " << r;
    EXPECT_EQ(k.meldungen != nullptr, true);
    // Reset.
    EXPECT_EQ(k.startTicks, 5000u);
    EXPECT_EQ(k.blaetter, 0u);
    EXPECT_EQ(k.knoten, 0u);
    EXPECT_EQ(k.pollZaehler, 0u);
    EXPECT_FALSE(k.zeitUeberschritten);
    EXPECT_FALSE(k.abbruch.load());
    EXPECT_EQ(k.flacheGrenzen.probCut, kNie);
    EXPECT_EQ(k.flacheGrenzen.probe, f.hashIndex != 0 ? kImmer : kNie);
    EXPECT_EQ(k.flacheGrenzen.speichern, kNie);
    // Pondering: no limit start and one step below normal; else the limit runs from now.
    EXPECT_EQ(thread.Vorausdenken(), f.vorausdenken);
    EXPECT_EQ(thread.LimitStart(), f.vorausdenken ? -1 : 5000);
    EXPECT_EQ(thread.Prioritaet(), f.vorausdenken ? TPrioritaet::UnterNormal : TPrioritaet::Normal);
    // The pool's table of the computer's index, asked for once.
    EXPECT_EQ(thread.Tabelle(), &umgebung_.PoolTabelle(f.hashIndex));
    const std::vector<int> anfragen = umgebung_.TabellenAnfragen();
    ASSERT_EQ(anfragen.size(), anfragenVorher + 1);
    EXPECT_EQ(anfragen.back(), f.hashIndex);
    EXPECT_EQ(thread.Status(), TThreadStatus::Erzeugt);
  }
}

TEST_F(ThreadComputerzugTest, AGivenTableIsUsedWithoutAskingThePool) {
  TComputer computer(1, 0, 2, 0, true, false, &umgebung_, &ziel_);
  THashTable eigene(1024);
  TThreadComputerzug thread(computer, StellungAusBrett(TReferenzBrett::Startstellung()), true, &eigene);
  EXPECT_EQ(thread.Tabelle(), &eigene);
  EXPECT_TRUE(umgebung_.TabellenAnfragen().empty());
}

TEST_F(ThreadComputerzugTest, PonderingHoldsTheLinesUntilTheSearchBecomesTheComputersOwn) {
  TFesteUhr uhr;
  uhr.wert = 100;
  TComputer computer(2, 6, 1, 0, true, false, &umgebung_, &ziel_);
  computer.TickZaehlerSetzen(uhr);
  TThreadComputerzug thread(computer, StellungAusBrett(TReferenzBrett::Startstellung()), true);
  thread.ZeileHinzufuegen("first");
  thread.ZeileHinzufuegen("");
  thread.ZeileHinzufuegen("third");
  EXPECT_TRUE(umgebung_.Zeilen().empty());

  uhr.wert = 7000;
  thread.SetzeVorausdenken(false);
  EXPECT_EQ(umgebung_.Zeilen(), (std::vector<std::string>{"first", "", "third"}));
  EXPECT_FALSE(thread.Vorausdenken());
  EXPECT_EQ(thread.LimitStart(), 7000);
  EXPECT_EQ(thread.Prioritaet(), TPrioritaet::Normal);

  // Now every line goes on at once.
  thread.ZeileHinzufuegen("fourth");
  EXPECT_EQ(umgebung_.Zeilen().back(), "fourth");
  EXPECT_EQ(umgebung_.AnzahlZeilen(), 4u);

  // Back to pondering: lines wait again, no limit.
  thread.SetzeVorausdenken(true);
  thread.ZeileHinzufuegen("fifth");
  EXPECT_EQ(umgebung_.AnzahlZeilen(), 4u);
  EXPECT_EQ(thread.LimitStart(), -1);
  EXPECT_EQ(thread.Prioritaet(), TPrioritaet::UnterNormal);
}

TEST_F(ThreadComputerzugTest, LinesAddedDuringTheHandOverArriveOnceAndInOrder) {
  // The hand-over runs on this thread while another adds lines, as a search does; once
  // also while this thread holds the analysis lock, as the controller may when it asks
  // for a move. The adding thread must never be waited for under that lock.
  constexpr int kZeilen = 3000;
  for (const bool unterSperre : {false, true}) {
    SCOPED_TRACE(unterSperre ? "under the analysis lock" : "without lock");
    TTestUmgebung umgebung;
    TComputer computer(1, 0, 0, 0, true, false, &umgebung, &ziel_);
    TThreadComputerzug thread(computer, StellungAusBrett(TReferenzBrett::Startstellung()), true);
    std::atomic<int> hinzugefuegt{0};
    std::thread schreiber([&] {
      for (int i = 0; i < kZeilen; ++i) {
        thread.ZeileHinzufuegen("line " + std::to_string(i));
        hinzugefuegt.fetch_add(1);
      }
    });
    while (hinzugefuegt.load() < kZeilen / 3) std::this_thread::yield();
    {
      if (unterSperre) umgebung.analyseSperre.Betreten();
      thread.SetzeVorausdenken(false);
      // Everything queued before the call is there when it returns.
      const size_t sofort = umgebung.AnzahlZeilen();
      EXPECT_GE(sofort, static_cast<size_t>(kZeilen / 3));
      if (unterSperre) umgebung.analyseSperre.Verlassen();
    }
    schreiber.join();
    ASSERT_TRUE(WartenBis([&] { return umgebung.AnzahlZeilen() == static_cast<size_t>(kZeilen); }));
    const std::vector<std::string> zeilen = umgebung.Zeilen();
    for (int i = 0; i < kZeilen; ++i) ASSERT_EQ(zeilen[i], "line " + std::to_string(i));
  }
}

TEST_F(ThreadComputerzugTest, ARunThatIsNotItsComputersSearchReportsButDeliversNothing) {
  const TReferenzSpielstand p = Mittelspiele(36, 44, 5).front();
  const TStellung stellung = StellungAusBrett(p.brett);
  TComputer computer(p.farbe, 0, 1, 0, true, false, &umgebung_, &ziel_);
  TThreadComputerzug thread(computer, stellung, false);
  ASSERT_TRUE(thread.Starten());
  thread.WartenAufEnde();
  EXPECT_EQ(thread.Status(), TThreadStatus::Beendet);
  EXPECT_EQ(TThreadComputerzug::SuchenImGang(), 0);

  // The decision is a legal move of the computer's colour, written as the result line.
  const TZug zug = thread.Ergebnis().zug;
  EXPECT_TRUE(IstLegalIn(stellung, zug));
  EXPECT_EQ(zug.farbe, p.farbe);
  // Not pondering: every line went on, starting with the lines an independent context
  // writes for that position.
  const std::vector<std::string> zeilen = umgebung_.Zeilen();
  const std::vector<std::string> kopf = Kopfzeilen(stellung, p.farbe, 1, &umgebung_.PoolTabelle(1));
  ASSERT_GE(zeilen.size(), kopf.size() + 3);
  EXPECT_TRUE(std::equal(kopf.begin(), kopf.end(), zeilen.begin()));
  EXPECT_EQ(zeilen[zeilen.size() - 3], "Move selected: " + MeldeZugText(zug));
  EXPECT_EQ(zeilen[zeilen.size() - 2], "=====================================");
  EXPECT_EQ(zeilen.back(), "");
  // Not one of the computer's threads: nothing delivered.
  EXPECT_EQ(ziel_.Anzahl(), 0u);
  EXPECT_EQ(computer.Zustand(), kZustandLeerlauf);
  EXPECT_TRUE(computer.BesterZug().IstNull());
}

TEST_F(ThreadComputerzugTest, TerminationIsTheSearchsAbortRequest) {
  const TReferenzSpielstand p = Mittelspiele(40, 46, 6).front();
  const TStellung stellung = StellungAusBrett(p.brett);
  TComputer computer(p.farbe, 5, 1, 0, false, false, &umgebung_, &ziel_);

  // Requested while it searches: the request reaches the context at once, the search
  // ends with the best move of its completed work.
  {
    TThreadComputerzug thread(computer, stellung, false);
    ASSERT_TRUE(thread.Starten());
    ASSERT_TRUE(WartenBis([&] { return Zaehlen(umgebung_.Zeilen(), "Midgame search, depth") >= 2; }));
    EXPECT_FALSE(thread.Kontext().abbruch.load());
    thread.TerminierenAnfordern();
    EXPECT_TRUE(thread.Kontext().abbruch.load());
    thread.WartenAufEnde();
    EXPECT_TRUE(IstLegalIn(stellung, thread.Ergebnis().zug));
    EXPECT_EQ(LetzterErgebnisZug(umgebung_.Zeilen()), MeldeZugText(thread.Ergebnis().zug));
  }
  // Requested before the start: the search stops at its first poll.
  {
    TThreadComputerzug thread(computer, stellung, false);
    thread.TerminierenAnfordern();
    ASSERT_TRUE(thread.Starten());
    thread.WartenAufEnde();
    EXPECT_TRUE(IstLegalIn(stellung, thread.Ergebnis().zug));
  }
  EXPECT_EQ(ziel_.Anzahl(), 0u);
  EXPECT_EQ(TThreadComputerzug::SuchenImGang(), 0);
}

TEST_F(ThreadComputerzugTest, DestructionEndsARunningSearch) {
  const TReferenzSpielstand p = Mittelspiele(40, 46, 6).front();
  TComputer computer(p.farbe, 5, 1, 0, false, false, &umgebung_, &ziel_);
  const int vorher = AnzahlThreads();
  for (const bool vorausdenken : {false, true}) {
    auto thread = std::make_unique<TThreadComputerzug>(computer, StellungAusBrett(p.brett), vorausdenken);
    ASSERT_TRUE(thread->Starten());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    thread.reset();
    EXPECT_TRUE(ThreadsZurueckAuf(vorher));
    EXPECT_EQ(TThreadComputerzug::SuchenImGang(), 0);
  }
}

}  // namespace
