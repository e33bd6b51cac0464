// The human player: which devices each interaction mode accepts, the board's input player
// through the position's observer, the candidate square, the pass message, and a small
// board that turns clicks and keys into moves as the board window does.
#include "game/Mensch.h"

#include <gtest/gtest.h>

#include "SpielerTestHilfen.h"
#include "board/StellungInterface.h"
#include "eval/TabellenAufbau.h"

namespace {

using namespace spielerhilfen;

class MenschTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
  void SetUp() override {
    stellung_ = std::make_unique<TStellungInterface>();
    stellung_->BeobachterSetzen(&brett_);
  }

  TTestBeobachter brett_;
  std::unique_ptr<TStellungInterface> stellung_;
};

// The board window's side of the contract: input only from the waiting human and only
// through a device it accepts; a click or Enter stores {its colour, square} and reports.
class TMiniBrett {
 public:
  explicit TMiniBrett(TTestBeobachter& beobachter) : beobachter_(beobachter) {}
  void Eingabe(int geraet, int feld) {
    TMensch* mensch = beobachter_.eingabeSpieler;
    if (mensch == nullptr || !mensch->AkzeptiertEingabe(geraet)) return;
    mensch->SetzeZug({mensch->Farbe(), feld});
    mensch->ZugMelden();
  }

 private:
  TTestBeobachter& beobachter_;
};

TEST(MenschGeraeteTest, EachModeAcceptsItsDevices) {
  struct TFall {
    int32_t bedienung;
    bool maus;
    bool tastatur;
  };
  const TFall faelle[] = {{kBedienungMaus, true, false}, {kBedienungTastatur, false, true},
                          {kBedienungBeide, true, true}};
  for (const TFall& fall : faelle) {
    const TMensch mensch(1, fall.bedienung);
    EXPECT_EQ(mensch.Bedienung(), fall.bedienung);
    EXPECT_EQ(mensch.AkzeptiertEingabe(kGeraetMaus), fall.maus) << "mode " << fall.bedienung;
    EXPECT_EQ(mensch.AkzeptiertEingabe(kGeraetTastatur), fall.tastatur) << "mode " << fall.bedienung;
    EXPECT_FALSE(mensch.IstComputer());
  }
  EXPECT_EQ(kGeraetMaus, 0);
  EXPECT_EQ(kGeraetTastatur, 1);
}

TEST_F(MenschTest, RequestMakesItTheInputPlayerAndStopClearsIt) {
  TMensch mensch(2, kBedienungBeide);
  EXPECT_EQ(mensch.Zug().farbe, 2);
  EXPECT_EQ(mensch.Zug().feld, -1);

  mensch.Stoppen();
  EXPECT_TRUE(brett_.wartend.empty()) << "a human that was not asked has nothing to stop";

  mensch.ZugAnfordern(*stellung_);
  EXPECT_EQ(brett_.wartend, std::vector<TMensch*>{&mensch});
  mensch.Stoppen();
  EXPECT_EQ(brett_.wartend, (std::vector<TMensch*>{&mensch, nullptr}));
  EXPECT_EQ(brett_.eingabeSpieler, nullptr);
  mensch.Stoppen();
  EXPECT_EQ(brett_.wartend.size(), 2u);
}

TEST_F(MenschTest, CandidateSquaresReachTheBoardOnlyWhileAsked) {
  TMensch mensch(1, kBedienungMaus);
  mensch.ZeigeKandidat({1, 20});
  EXPECT_TRUE(brett_.kandidaten.empty());
  mensch.ZugAnfordern(*stellung_);
  mensch.ZeigeKandidat({1, 20});
  mensch.ZeigeKandidat({1, 44});
  ASSERT_EQ(brett_.kandidaten.size(), 2u);
  EXPECT_EQ(brett_.kandidaten[0], (TZug{1, 20}));
  EXPECT_EQ(brett_.kandidaten[1], (TZug{1, 44}));
  mensch.Stoppen();
  mensch.ZeigeKandidat({1, 21});
  EXPECT_EQ(brett_.kandidaten.size(), 2u);
}

TEST_F(MenschTest, PassShowsTheMessageAndPostsNothing) {
  TTestZiel ziel;
  TTestBox box;
  TMensch mensch(1, kBedienungBeide, &ziel, &box);
  mensch.Passen();
  ASSERT_EQ(box.aufrufe.size(), 1u);
  EXPECT_EQ(box.aufrufe[0].text, "You have to pass");
  EXPECT_EQ(box.aufrufe[0].knoepfe, TBoxKnoepfe::Ok);
  EXPECT_TRUE(ziel.Nachrichten().empty());
  EXPECT_TRUE(brett_.wartend.empty());

  TMensch ohneBox(2, kBedienungBeide);
  ohneBox.Passen();
}

TEST_F(MenschTest, TwoHumansTakeTurnsAndEachDeviceRuleHolds) {
  TTestZiel ziel;
  TMensch maus(1, kBedienungMaus, &ziel);
  TMensch tastatur(2, kBedienungTastatur, &ziel);
  TMiniBrett brett(brett_);

  brett.Eingabe(kGeraetMaus, 19);
  EXPECT_TRUE(ziel.Nachrichten().empty()) << "nobody is asked yet";

  maus.ZugAnfordern(*stellung_);
  brett.Eingabe(kGeraetTastatur, 19);
  EXPECT_TRUE(ziel.Nachrichten().empty()) << "a mouse-only human ignores the keyboard";
  brett.Eingabe(kGeraetMaus, 19);
  EXPECT_EQ(ziel.Nachrichten().size(), 1u);
  EXPECT_EQ(maus.Zug(), (TZug{1, 19}));
  maus.Stoppen();

  tastatur.ZugAnfordern(*stellung_);
  EXPECT_EQ(brett_.eingabeSpieler, &tastatur);
  brett.Eingabe(kGeraetMaus, 18);
  EXPECT_EQ(ziel.Nachrichten().size(), 1u) << "a keyboard-only human ignores the mouse";
  brett.Eingabe(kGeraetTastatur, 18);
  EXPECT_EQ(ziel.Nachrichten(), (std::vector<uint32_t>{kWmUser, kWmUser}));
  EXPECT_EQ(tastatur.Zug(), (TZug{2, 18}));
  EXPECT_EQ(maus.Zug(), (TZug{1, 19})) << "the other human's move is untouched";
  tastatur.Stoppen();

  brett.Eingabe(kGeraetTastatur, 26);
  EXPECT_EQ(ziel.Nachrichten().size(), 2u) << "after the stop input is ignored";
}

}  // namespace
