// The computer player: a request starts a search that delivers its move with one
// move-ready message; with permanent brain it thinks on in the position after its move and
// the expected reply, and a request in that position adopts the running search (its limit
// starting then, its held lines appearing at once) or delivers the finished one at once,
// while any other position ends it unseen; Stop, Force, the pass notice, destruction in
// every state, and many random cycles of requests, stops and destruction without deadlock.
#include "game/Computer.h"

#include <gtest/gtest.h>

#include <random>

#include "ComputerTestHilfen.h"
#include "game/ThreadComputerzug.h"
#include "search/ExpertSuche.h"

namespace {

using namespace computerhilfen;

// Milliseconds of "2 sec / move".
constexpr uint32_t kZweiSekundenLimit = 2666;
constexpr int kStufeTiefe2 = 0;
constexpr int kStufeTiefe15 = 5;
constexpr int kStufeZweiSekunden = 6;

class ComputerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }

  std::unique_ptr<TComputer> Neu(int farbe, int stufe, bool permanentBrain, bool buch = false) {
    auto c = std::make_unique<TComputer>(farbe, stufe, 1, 0, permanentBrain, buch, &umgebung_, &ziel_);
    c->TickZaehlerSetzen(uhr_);
    return c;
  }
  bool WartenAufMeldungen(size_t n) {
    return WartenBis([&] { return ziel_.Zugmeldungen() >= n; });
  }
  // Lines since `ab`.
  std::vector<std::string> ZeilenAb(size_t ab) const {
    const std::vector<std::string> alle = umgebung_.Zeilen();
    return std::vector<std::string>(alle.begin() + static_cast<std::ptrdiff_t>(std::min(ab, alle.size())), alle.end());
  }
  // A midgame position with choice for both sides.
  static TReferenzSpielstand Mittelspiel(size_t i = 0) { return Mittelspiele(38, 44, 6).at(i); }

  // Own search on a time level under the fixed clock: runs until the clock passes its limit.
  void EigeneSucheBisZumLimit(TComputer& c, TStellungInterface& s) {
    c.ZugAnfordern(s);
    ASSERT_TRUE(WartenBis([&] { return Zaehlen(umgebung_.Zeilen(), "Midgame search, depth 4") >= 1; }))
        << "the first iteration did not complete";
    uhr_.wert = uhr_.wert.load() + kZweiSekundenLimit;
    ASSERT_TRUE(WartenAufMeldungen(ziel_.Zugmeldungen() + 1));
  }

  TTestUmgebung umgebung_;
  TZaehlZiel ziel_;
  TFesteUhr uhr_;
  TWachhund wachhund_;
};

std::string StartZeile(int farbe) { return std::string(farbe == 1 ? "Player 1" : "Player 2") + ": Starting search"; }

// A legal move of `farbe` other than `ausser`, or the null move.
TZug AndererZug(const TStellung& stellung, int farbe, const TZug& ausser) {
  for (int feld : BrettAusStellung(stellung).LegaleZuege(farbe)) {
    if (feld != ausser.feld) return TZug{farbe, feld};
  }
  return kNullZug;
}

TEST_F(ComputerTest, ConstructionAndFactory) {
  const TComputerFabrik fabrik = TComputer::Fabrik(&umgebung_, &ziel_);
  struct TFall {
    int farbe, stufe, hashIndex, variation;
    bool permanentBrain, buch;
    TExpertEinstellung expert;
  };
  for (const TFall& f : {TFall{1, 0, 0, 0, false, false, {}}, TFall{2, 13, 3, 1, true, true, {3, 0}},
                         TFall{1, 21, 8, 2, true, false, {7, 4}}}) {
    std::unique_ptr<TSpieler> spieler =
        fabrik(f.farbe, f.stufe, f.hashIndex, f.variation, f.permanentBrain, f.buch, f.expert);
    ASSERT_NE(spieler, nullptr);
    EXPECT_TRUE(spieler->IstComputer());
    auto* c = dynamic_cast<TComputer*>(spieler.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Farbe(), f.farbe);
    EXPECT_EQ(c->Stufe(), f.stufe);
    EXPECT_EQ(c->HashIndex(), f.hashIndex);
    EXPECT_EQ(c->Variation(), f.variation);
    EXPECT_EQ(c->PermanentBrain(), f.permanentBrain);
    EXPECT_EQ(c->BuchBenutzen(), f.buch);
    EXPECT_EQ(c->Expert().stufe, f.expert.stufe);
    EXPECT_EQ(c->Expert().threads, f.expert.threads);
    EXPECT_EQ(c->Umgebung(), &umgebung_);
    EXPECT_EQ(c->Zustand(), kZustandLeerlauf);
    EXPECT_TRUE(c->BesterZug().IstNull());
    EXPECT_TRUE(c->ErwarteteAntwort().IstNull());
    EXPECT_EQ(c->Zug().farbe, f.farbe);
    EXPECT_EQ(c->Zug().feld, -1);
    EXPECT_EQ(c->SuchThread(), nullptr);
    EXPECT_EQ(c->VorausThread(), nullptr);
    // Stop and pass in state 0 change nothing but the notice.
    c->Stoppen();
    EXPECT_EQ(c->Zug().feld, -1);
    EXPECT_EQ(ziel_.Anzahl(), 0u);
  }
  // Posting goes to the factory's target.
  fabrik(1, 0, 0, 0, false, false, {})->ZugMelden();
  EXPECT_EQ(ziel_.Zugmeldungen(), 1u);
}

TEST_F(ComputerTest, PassWritesTheNoticeAndChangesNothingElse) {
  auto c = Neu(2, kStufeTiefe2, true);
  c->Passen();
  EXPECT_EQ(umgebung_.Zeilen(),
            (std::vector<std::string>{"", "Orvandel passes ...", "=====================================", ""}));
  EXPECT_EQ(c->Zustand(), kZustandLeerlauf);
  EXPECT_EQ(ziel_.Anzahl(), 0u);
}

TEST_F(ComputerTest, WithoutPermanentBrainASearchDeliversOnceAndGoesIdle) {
  const TReferenzSpielstand p = Mittelspiel();
  auto c = Neu(p.farbe, kStufeTiefe2, false);
  auto s = Interface(p.brett);
  c->ZugAnfordern(*s);
  ASSERT_TRUE(WartenAufMeldungen(1));
  ASSERT_TRUE(WartenBis([&] { return c->Zustand() == kZustandLeerlauf; }));
  EXPECT_TRUE(IstLegalIn(*s, c->Zug()));
  EXPECT_EQ(c->Zug(), c->BesterZug());
  EXPECT_EQ(LetzterErgebnisZug(umgebung_.Zeilen()), MeldeZugText(c->Zug()));
  EXPECT_EQ(c->VorausThread(), nullptr);
  EXPECT_EQ(c->AnzahlSuchen(), 1u);
  // A second request while idle is a new search; Stop in state 0 posts nothing.
  c->Stoppen();
  c->ZugAnfordern(*s);
  ASSERT_TRUE(WartenAufMeldungen(2));
  EXPECT_EQ(c->AnzahlSuchen(), 2u);
  c.reset();
  EXPECT_EQ(ziel_.Zugmeldungen(), 2u);
}

TEST_F(ComputerTest, OnlyRandomAndBookMovesHaveNoExpectedReplyAndDoNotPonder) {
  // One legal move, some way into a game.
  TReferenzSpielstand einzig;
  bool gefunden = false;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(11, 200)) {
    if (p.brett.LeereFelder() < 50 && p.brett.LeereFelder() > 8 && p.brett.LegaleZuege(p.farbe).size() == 1) {
      einzig = p;
      gefunden = true;
      break;
    }
  }
  ASSERT_TRUE(gefunden);
  // A book that knows the root and every successor.
  const TReferenzSpielstand imBuch = Mittelspiel(1);
  TTestBuch buch;
  const TStellung buchWurzel = StellungAusBrett(imBuch.brett);
  buch.Eintragen(buchWurzel, imBuch.farbe, 0, 10);
  int wert = -40;
  for (int feld : imBuch.brett.LegaleZuege(imBuch.farbe)) {
    buch.Eintragen(Gespielt(buchWurzel, TZug{imBuch.farbe, feld}), 3 - imBuch.farbe, wert, 9);
    wert += 10;
  }
  umgebung_.buch = &buch;

  struct TFall {
    const char* name;
    TReferenzSpielstand p;
    bool buch;
    const char* ergebnis;
  };
  const TFall faelle[] = {
      {"only move", einzig, false, "Only move: "},
      {"start position", TReferenzSpielstand{TReferenzBrett::Startstellung(), 1}, false, "Random move: "},
      {"book", imBuch, true, "Move selected: "},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.name);
    const size_t meldungen = ziel_.Zugmeldungen();
    const size_t ab = umgebung_.AnzahlZeilen();
    auto c = Neu(f.p.farbe, kStufeTiefe2, true, f.buch);
    auto s = Interface(f.p.brett);
    c->ZugAnfordern(*s);
    ASSERT_TRUE(WartenAufMeldungen(meldungen + 1));
    const std::vector<std::string> zeilen = ZeilenAb(ab);
    EXPECT_EQ(Zaehlen(zeilen, f.ergebnis), 1u);
    if (f.buch) {
      EXPECT_GE(Zaehlen(zeilen, "(book, 9)"), 2u);
    }
    EXPECT_TRUE(IstLegalIn(*s, c->Zug()));
    EXPECT_EQ(c->Zug(), c->BesterZug());
    EXPECT_TRUE(c->ErwarteteAntwort().IstNull());
    // Delivered without thinking on: the state stays 1 until the controller's stop.
    EXPECT_EQ(c->Zustand(), kZustandSucht);
    EXPECT_EQ(c->VorausThread(), nullptr);
    EXPECT_EQ(c->AnzahlSuchen(), 1u);
    const TZug zug = c->Zug();
    c->Stoppen();
    EXPECT_EQ(c->Zustand(), kZustandLeerlauf);
    EXPECT_EQ(c->Zug(), zug);
    EXPECT_EQ(c->SuchThread(), nullptr);
    EXPECT_EQ(ziel_.Zugmeldungen(), meldungen + 1) << "a stop posts nothing";
  }
}

TEST_F(ComputerTest, ExpectedReplyWhilePonderingAdoptsTheRunningSearchAndStartsItsLimitThen) {
  const TReferenzSpielstand p = Mittelspiel();
  uhr_.wert = 1000;
  auto c = Neu(p.farbe, kStufeZweiSekunden, true);
  auto s = Interface(p.brett);
  EigeneSucheBisZumLimit(*c, *s);

  // Delivered and thinking on in the position after its move and the expected reply.
  ASSERT_EQ(c->Zustand(), kZustandDenktVoraus);
  const TZug zug = c->Zug();
  const TZug antwort = c->ErwarteteAntwort();
  EXPECT_EQ(zug, c->BesterZug());
  ASSERT_TRUE(IstLegalIn(*s, zug));
  const TStellung nachZug = Gespielt(*s, zug);
  ASSERT_TRUE(IstLegalIn(nachZug, antwort));
  EXPECT_EQ(antwort.farbe, 3 - p.farbe);
  const TStellung erwartet = Gespielt(nachZug, antwort);
  EXPECT_TRUE(StellungGleich(c->Stellung(), BrettAusStellung(erwartet)));
  const TThreadComputerzug* voraus = c->VorausThread();
  ASSERT_NE(voraus, nullptr);
  EXPECT_TRUE(voraus->Vorausdenken());
  EXPECT_EQ(voraus->LimitStart(), -1);
  EXPECT_EQ(voraus->Prioritaet(), TPrioritaet::UnterNormal);
  EXPECT_EQ(c->AnzahlSuchen(), 2u);

  // No limit while pondering: far more than the level's time passes, it goes on, and its
  // lines wait in its own queue.
  const size_t ab = umgebung_.AnzahlZeilen();
  uhr_.wert = 1000000;
  ASSERT_TRUE(WartenBis([&] { return voraus->WartendeZeilen() >= 8; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(c->Zustand(), kZustandDenktVoraus);
  EXPECT_EQ(umgebung_.AnzahlZeilen(), ab);
  const size_t wartend = voraus->WartendeZeilen();

  // The opponent plays the expected reply: the same thread becomes the search, the limit
  // runs from now, and the lines so far appear before the call returns.
  uhr_.wert = 5000000;
  auto e = Interface(erwartet);
  c->ZugAnfordern(*e);
  EXPECT_GE(umgebung_.AnzahlZeilen(), ab + wartend);
  EXPECT_EQ(c->AnzahlSuchen(), 2u);
  EXPECT_EQ(c->SuchThread(), voraus);
  EXPECT_EQ(c->VorausThread(), nullptr);
  EXPECT_EQ(c->Zustand(), kZustandSucht);
  EXPECT_FALSE(voraus->Vorausdenken());
  EXPECT_EQ(voraus->LimitStart(), 5000000);
  EXPECT_EQ(voraus->Prioritaet(), TPrioritaet::Normal);

  // The clock stands: the limit has not passed, nothing is delivered.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ziel_.Zugmeldungen(), 1u);
  EXPECT_EQ(c->Zustand(), kZustandSucht);
  uhr_.wert = 5000000 + kZweiSekundenLimit;
  ASSERT_TRUE(WartenAufMeldungen(2));
  const TZug geliefert = c->Zug();
  EXPECT_TRUE(IstLegalIn(erwartet, geliefert));

  const std::vector<std::string> zeilen = ZeilenAb(ab);
  c.reset();
  EXPECT_EQ(Zaehlen(zeilen, "Starting search"), 1u);
  const std::vector<std::string> kopf = Kopfzeilen(erwartet, p.farbe, 0, nullptr);
  ASSERT_GE(zeilen.size(), kopf.size());
  EXPECT_TRUE(std::equal(kopf.begin(), kopf.end(), zeilen.begin()));
  EXPECT_EQ(zeilen.front(), StartZeile(p.farbe));
  EXPECT_EQ(LetzterErgebnisZug(zeilen), MeldeZugText(geliefert));
}

TEST_F(ComputerTest, ExpectedReplyAfterThePonderSearchFinishedIsAnsweredAtOnce) {
  const TReferenzSpielstand p = Mittelspiel();
  auto c = Neu(p.farbe, kStufeTiefe2, true);
  auto s = Interface(p.brett);
  c->ZugAnfordern(*s);
  ASSERT_TRUE(WartenAufMeldungen(1));
  const TZug zug = c->Zug();
  ASSERT_TRUE(IstLegalIn(*s, zug));
  ASSERT_TRUE(WartenBis([&] { return c->Zustand() == kZustandVorausFertig; }));

  // The pondered position is the one after its move and a legal reply.
  const TStellung gedacht = c->Stellung();
  const TStellung nachZug = Gespielt(*s, zug);
  bool passt = false;
  for (int feld : BrettAusStellung(nachZug).LegaleZuege(3 - p.farbe))
    passt = passt || BrettAusStellung(Gespielt(nachZug, TZug{3 - p.farbe, feld})) == BrettAusStellung(gedacht);
  ASSERT_TRUE(passt);

  const TZug vorausZug = c->BesterZug();
  ASSERT_TRUE(IstLegalIn(gedacht, vorausZug));
  const size_t ab = umgebung_.AnzahlZeilen();
  auto e = Interface(gedacht);
  c->ZugAnfordern(*e);
  // Delivered within the call: the message, the move, and the held lines.
  EXPECT_EQ(ziel_.Zugmeldungen(), 2u);
  EXPECT_EQ(c->Zug(), vorausZug);
  std::vector<std::string> zeilen = ZeilenAb(ab);
  ASSERT_GE(zeilen.size(), 6u);
  EXPECT_EQ(zeilen.front(), StartZeile(p.farbe));
  EXPECT_EQ(LetzterErgebnisZug(zeilen), MeldeZugText(vorausZug));
  EXPECT_EQ(zeilen[zeilen.size() - 2], "=====================================");
  EXPECT_EQ(Zaehlen(zeilen, "Starting search"), 1u);
  c.reset();
  const std::vector<std::string> kopf = Kopfzeilen(gedacht, p.farbe, 0, nullptr);
  EXPECT_TRUE(std::equal(kopf.begin(), kopf.end(), zeilen.begin()));
}

TEST_F(ComputerTest, AnotherMoveEndsThePonderSearchUnseenAndStartsANewOne) {
  const TReferenzSpielstand p = Mittelspiel();
  uhr_.wert = 1000;
  auto c = Neu(p.farbe, kStufeZweiSekunden, true);
  auto s = Interface(p.brett);
  EigeneSucheBisZumLimit(*c, *s);
  ASSERT_EQ(c->Zustand(), kZustandDenktVoraus);
  const TStellung nachZug = Gespielt(*s, c->Zug());
  const TZug anders = AndererZug(nachZug, 3 - p.farbe, c->ErwarteteAntwort());
  ASSERT_FALSE(anders.IstNull()) << "the opponent has only the expected reply";
  const TStellung andere = Gespielt(nachZug, anders);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));

  const size_t ab = umgebung_.AnzahlZeilen();
  auto q = Interface(andere);
  c->ZugAnfordern(*q);
  EXPECT_EQ(c->AnzahlSuchen(), 3u);
  EXPECT_EQ(c->VorausThread(), nullptr);
  EXPECT_NE(c->SuchThread(), nullptr);
  EXPECT_EQ(c->Zustand(), kZustandSucht);
  EXPECT_TRUE(StellungGleich(c->Stellung(), BrettAusStellung(andere)));
  ASSERT_TRUE(WartenBis([&] { return umgebung_.AnzahlZeilen() >= ab + 4; }));
  uhr_.wert = uhr_.wert.load() + kZweiSekundenLimit;
  ASSERT_TRUE(WartenAufMeldungen(2));
  EXPECT_TRUE(IstLegalIn(andere, c->Zug()));

  const std::vector<std::string> zeilen = ZeilenAb(ab);
  c.reset();
  // Only the new search's lines: one start, its position's evaluations, no abort; and
  // nothing arrives when the computer and its ponder threads are gone.
  EXPECT_EQ(ZeilenAb(ab), zeilen);
  EXPECT_EQ(Zaehlen(zeilen, "Starting search"), 1u);
  EXPECT_EQ(Zaehlen(zeilen, "Abort by user"), 0u);
  const std::vector<std::string> kopf = Kopfzeilen(andere, p.farbe, 0, nullptr);
  ASSERT_GE(zeilen.size(), kopf.size());
  EXPECT_TRUE(std::equal(kopf.begin(), kopf.end(), zeilen.begin()));
}

TEST_F(ComputerTest, AnotherMoveAfterThePonderSearchFinishedStartsANewSearch) {
  const TReferenzSpielstand p = Mittelspiel();
  auto c = Neu(p.farbe, kStufeTiefe2, true);
  auto s = Interface(p.brett);
  c->ZugAnfordern(*s);
  ASSERT_TRUE(WartenAufMeldungen(1));
  ASSERT_TRUE(WartenBis([&] { return c->Zustand() == kZustandVorausFertig; }));
  const TStellung nachZug = Gespielt(*s, c->Zug());
  // Any position but the pondered one.
  TStellung andere = c->Stellung();
  for (int feld : BrettAusStellung(nachZug).LegaleZuege(3 - p.farbe)) {
    const TStellung kandidat = Gespielt(nachZug, TZug{3 - p.farbe, feld});
    if (!(BrettAusStellung(kandidat) == BrettAusStellung(c->Stellung())) &&
        BrettAusStellung(kandidat).HatZug(p.farbe)) {
      andere = kandidat;
      break;
    }
  }
  ASSERT_FALSE(BrettAusStellung(andere) == BrettAusStellung(c->Stellung()));

  const size_t ab = umgebung_.AnzahlZeilen();
  auto q = Interface(andere);
  c->ZugAnfordern(*q);
  // A new search (the third); a depth-2 search may be done at once, and the computer
  // then ponders its reply already (a fourth).
  EXPECT_GE(c->AnzahlSuchen(), 3u);
  ASSERT_TRUE(WartenAufMeldungen(2));
  EXPECT_TRUE(IstLegalIn(andere, c->Zug()));
  const std::vector<std::string> zeilen = ZeilenAb(ab);
  c.reset();
  EXPECT_EQ(Zaehlen(zeilen, "Starting search"), 1u);
  const std::vector<std::string> kopf = Kopfzeilen(andere, p.farbe, 0, nullptr);
  EXPECT_TRUE(std::equal(kopf.begin(), kopf.end(), zeilen.begin()));
}

TEST_F(ComputerTest, StopDuringASearchMakesTheBestCompletedMoveThePendingMoveAndPostsNothing) {
  const TReferenzSpielstand p = Mittelspiel();
  auto c = Neu(p.farbe, kStufeTiefe15, true);
  auto s = Interface(p.brett);
  c->ZugAnfordern(*s);
  // The depth-3 iteration is complete once the depth-5 header is there.
  ASSERT_TRUE(WartenBis([&] { return Zaehlen(umgebung_.Zeilen(), "Midgame search, depth 5") >= 1; }));
  c->Stoppen();
  EXPECT_EQ(c->Zustand(), kZustandLeerlauf);
  EXPECT_EQ(c->SuchThread(), nullptr);
  EXPECT_EQ(ziel_.Anzahl(), 0u);
  const TZug zug = c->Zug();
  EXPECT_TRUE(IstLegalIn(*s, zug));
  EXPECT_EQ(zug, c->BesterZug());
  // The stopped search has written all its lines, ending with its choice.
  EXPECT_EQ(LetzterErgebnisZug(umgebung_.Zeilen()), MeldeZugText(zug));
  EXPECT_EQ(umgebung_.Zeilen().back(), "");
  // A second stop changes nothing.
  c->Stoppen();
  EXPECT_EQ(c->Zug(), zug);
  EXPECT_EQ(ziel_.Anzahl(), 0u);
  EXPECT_EQ(c->AnzahlSuchen(), 1u);
}

TEST_F(ComputerTest, ForceIsStopThenReportAndAllowStartsAgain) {
  const TReferenzSpielstand p = Mittelspiel();
  auto c = Neu(p.farbe, kStufeTiefe15, true);
  auto s = Interface(p.brett);
  c->ZugAnfordern(*s);
  ASSERT_TRUE(WartenBis([&] { return Zaehlen(umgebung_.Zeilen(), "Midgame search, depth") >= 1; }));
  c->Stoppen();
  c->ZugMelden();
  EXPECT_EQ(ziel_.Zugmeldungen(), 1u);
  EXPECT_TRUE(IstLegalIn(*s, c->Zug()));
  // Allow move asks again in the same position: a new search from state 0.
  c->ZugAnfordern(*s);
  EXPECT_EQ(c->Zustand(), kZustandSucht);
  EXPECT_EQ(c->AnzahlSuchen(), 2u);
  c->Stoppen();
  EXPECT_TRUE(IstLegalIn(*s, c->Zug()));
  EXPECT_EQ(ziel_.Zugmeldungen(), 1u);
}

TEST_F(ComputerTest, StopWhilePonderingLetsThePonderSearchGoOn) {
  const TReferenzSpielstand p = Mittelspiel();
  uhr_.wert = 1000;
  auto c = Neu(p.farbe, kStufeZweiSekunden, true);
  auto s = Interface(p.brett);
  EigeneSucheBisZumLimit(*c, *s);
  ASSERT_EQ(c->Zustand(), kZustandDenktVoraus);
  const TThreadComputerzug* voraus = c->VorausThread();
  const TZug zug = c->Zug();
  c->Stoppen();
  EXPECT_EQ(c->Zustand(), kZustandDenktVoraus);
  EXPECT_EQ(c->VorausThread(), voraus);
  EXPECT_EQ(voraus->Status(), TThreadStatus::Laeuft);
  EXPECT_EQ(c->Zug(), zug);
  EXPECT_EQ(ziel_.Zugmeldungen(), 1u);
}

TEST_F(ComputerTest, DestructionInEveryStateLeavesNoThread) {
  const TReferenzSpielstand p = Mittelspiel();
  const int vorher = AnzahlThreads();
  ASSERT_GT(vorher, 0);
  auto s = Interface(p.brett);
  struct TFall {
    const char* name;
    int stufe;
    int32_t zustand;
  };
  const TFall faelle[] = {
      {"idle", kStufeTiefe2, kZustandLeerlauf},
      {"searching", kStufeTiefe15, kZustandSucht},
      {"pondering", kStufeZweiSekunden, kZustandDenktVoraus},
      {"ponder finished", kStufeTiefe2, kZustandVorausFertig},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.name);
    uhr_.wert = 1000;
    const size_t meldungen = ziel_.Zugmeldungen();
    auto c = Neu(p.farbe, f.stufe, true);
    if (f.zustand == kZustandSucht) {
      c->ZugAnfordern(*s);
      ASSERT_TRUE(WartenBis([&] { return umgebung_.AnzahlZeilen() > 0; }));
    } else if (f.zustand == kZustandDenktVoraus) {
      EigeneSucheBisZumLimit(*c, *s);
    } else if (f.zustand == kZustandVorausFertig) {
      c->ZugAnfordern(*s);
      ASSERT_TRUE(WartenBis([&] { return c->Zustand() == kZustandVorausFertig; }));
    }
    EXPECT_EQ(c->Zustand(), f.zustand);
    const size_t nachMeldungen = ziel_.Zugmeldungen();
    c.reset();
    EXPECT_TRUE(ThreadsZurueckAuf(vorher));
    EXPECT_EQ(TThreadComputerzug::SuchenImGang(), 0);
    EXPECT_EQ(ziel_.Zugmeldungen(), nachMeldungen) << "destruction delivers nothing";
    EXPECT_LE(nachMeldungen, meldungen + 1);
  }
}

TEST_F(ComputerTest, ManyRandomRequestsStopsForcesAndDestructionsNeverDeadlock) {
  // Operations as the controller issues them (request, the expected reply, stop, force,
  // a new game's stop and request under the analysis lock, new players), at random
  // moments against running, delivering and pondering searches.
  struct TLauf {
    int stufe;
    bool permanentBrain;
    int zyklen;
  };
  const TLauf laeufe[] = {{kStufeTiefe2, true, 1000}, {kStufeTiefe2, false, 400}, {kStufeZweiSekunden, true, 1000}};
  const TSchnelleUhr schnell(200);  // 2 s per move take 13 ms
  constexpr int kFarbe = 1;
  std::vector<std::unique_ptr<TStellungInterface>> stellungen;
  for (const TReferenzSpielstand& p : Mittelspiele(12, 52, 1, 3)) {
    if (p.farbe == kFarbe && stellungen.size() < 24) stellungen.push_back(Interface(p.brett));
  }
  ASSERT_GE(stellungen.size(), 8u);
  const int vorher = AnzahlThreads();
  for (const TLauf& lauf : laeufe) {
    SCOPED_TRACE(testing::Message() << "level " << lauf.stufe << " permanent brain " << lauf.permanentBrain);
    std::mt19937 zufall(static_cast<uint32_t>(17 + lauf.stufe * 2 + lauf.permanentBrain));
    auto neu = [&] {
      auto c = std::make_unique<TComputer>(kFarbe, lauf.stufe, 1, 1, lauf.permanentBrain, false, &umgebung_, &ziel_);
      c->TickZaehlerSetzen(schnell);
      return c;
    };
    auto c = neu();
    auto irgendeine = [&]() -> TStellungInterface& { return *stellungen[zufall() % stellungen.size()]; };
    for (int i = 0; i < lauf.zyklen; ++i) {
      const uint32_t art = zufall() % 10;
      switch (art) {
        case 0:
        case 1:
          c->ZugAnfordern(irgendeine());
          break;
        case 2:
        case 3:
          // The opponent plays the expected reply (or the search is asked again).
          if (c->Zustand() >= kZustandDenktVoraus) {
            auto e = Interface(c->Stellung());
            c->ZugAnfordern(*e);
          }
          break;
        case 4:
          c->Stoppen();
          EXPECT_NE(c->Zustand(), kZustandSucht);
          break;
        case 5:
          c->Stoppen();
          c->ZugMelden();
          break;
        case 6: {
          c->Stoppen();
          TKritischerAbschnitt::TSperre sperre(umgebung_.analyseSperre);
          c->ZugAnfordern(irgendeine());
          break;
        }
        case 7:
          if (zufall() % 4 == 0) c = neu();
          break;
        default: {
          // Let the searches get somewhere: a moment, or until the next delivery.
          const size_t meldungen = ziel_.Zugmeldungen();
          const auto ende = std::chrono::steady_clock::now() + std::chrono::microseconds(zufall() % 4000);
          while (ziel_.Zugmeldungen() == meldungen && std::chrono::steady_clock::now() < ende)
            std::this_thread::yield();
          break;
        }
      }
      const int32_t zustand = c->Zustand();
      ASSERT_GE(zustand, kZustandLeerlauf);
      ASSERT_LE(zustand, kZustandVorausFertig);
      ASSERT_LE(TThreadComputerzug::SuchenImGang(), 1);
    }
    c.reset();
    EXPECT_EQ(TThreadComputerzug::SuchenImGang(), 0);
  }
  EXPECT_TRUE(ThreadsZurueckAuf(vorher));
  EXPECT_LE(umgebung_.HoechstensSuchen(), 1);
  EXPECT_GT(ziel_.Zugmeldungen(), 100u);
}

}  // namespace

namespace {

// The controller's side with an Expert search (the simple evaluation, small tables).
class TExpertUmgebung : public TTestUmgebung {
 public:
  TExpertUmgebung() { suche.BewertungSetzen(TExpertBewertungsArt::Einfach); }
  TExpertSuche* ExpertSuche() override { return &suche; }
  TExpertSuche suche{18, 14};
};

}  // namespace

TEST(ComputerExpertTest, AnExpertLevelPlaysThinksAheadAndIsAdoptedOrStopped) {
  TabellenAufbauen();
  TExpertUmgebung umgebung;
  TZaehlZiel ziel;
  const TReferenzSpielstand p = Mittelspiele(38, 44, 6).at(0);
  // Expert level 1 (1 s a move) on two threads, with permanent brain.
  auto c = std::make_unique<TComputer>(p.farbe, 13, 1, 0, true, false, &umgebung, &ziel, TExpertEinstellung{1, 2});
  auto s = Interface(p.brett);
  c->ZugAnfordern(*s);
  ASSERT_TRUE(WartenBis([&] { return ziel.Zugmeldungen() >= 1; }));
  const TZug zug = c->Zug();
  ASSERT_TRUE(IstLegalIn(*s, zug));
  EXPECT_EQ(LetzterErgebnisZug(umgebung.Zeilen()), MeldeZugText(zug));
  EXPECT_GE(Zaehlen(umgebung.Zeilen(), "Expert depth"), 1u);
  // It thinks on after its move and the reply it expects; that reply adopts the search,
  // whose second starts then.
  ASSERT_EQ(c->Zustand(), kZustandDenktVoraus);
  const TStellung nachZug = Gespielt(*s, zug);
  const TZug antwort = c->ErwarteteAntwort();
  ASSERT_TRUE(IstLegalIn(nachZug, antwort));
  auto e = Interface(Gespielt(nachZug, antwort));
  c->ZugAnfordern(*e);
  EXPECT_EQ(c->Zustand(), kZustandSucht);
  ASSERT_TRUE(WartenBis([&] { return ziel.Zugmeldungen() >= 2; }));
  EXPECT_TRUE(IstLegalIn(*e, c->Zug()));
  // Another move ends the ponder search; a stop during the new search leaves a legal move.
  const TStellung nachZweitem = Gespielt(*e, c->Zug());
  const TZug anders = AndererZug(nachZweitem, 3 - p.farbe, c->ErwarteteAntwort());
  ASSERT_FALSE(anders.IstNull());
  auto f = Interface(Gespielt(nachZweitem, anders));
  c->ZugAnfordern(*f);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  c->Stoppen();
  EXPECT_EQ(c->Zustand(), kZustandLeerlauf);
  EXPECT_TRUE(IstLegalIn(*f, c->Zug()));
  EXPECT_EQ(ziel.Zugmeldungen(), 2u);
  c.reset();
}
