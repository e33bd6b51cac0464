// The status bar's message area tells the end of a game and how a stopped game goes on,
// and a menu hint shows over it only while the pointer rests on an item. The result is
// checked against the reference board's count of the final position.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>

#include "ReversiAppTestHilfen.h"
#include "reference/ReferenzBrett.h"
#include "ui/Befehle.h"

namespace {

using apphilfen::TAppTest;

class SpielMeldungTest : public TAppTest {
 protected:
  // The game's line in the message area; "<none>" when the area has no such line.
  std::string Meldung() {
    Frame().BefehleAktualisieren();
    auto* zeile = Frame().statusBar()->findChild<QLabel*>(QStringLiteral("Spielmeldung"));
    return zeile == nullptr ? std::string("<none>") : zeile->text().toStdString();
  }
  // Each human plays its lowest legal square until the game is over.
  void ZuEndeSpielen() {
    for (int zuege = 0; !Leitung().Partie().IstBeendet() && zuege < 70; ++zuege) {
      const int feld = ErsterLegalerZug();
      ASSERT_GE(feld, 0);
      Leitung().ZugVerarbeiten({Leitung().AktiverSpieler(), feld});
      Verarbeiten();
    }
    ASSERT_TRUE(Leitung().Partie().IstBeendet());
  }
  // The record replayed on the reference board.
  TReferenzBrett Nachgespielt() {
    TReferenzBrett brett = TReferenzBrett::Startstellung();
    for (int k = 1; k <= Leitung().Partie().Index(); ++k) {
      const TPartieEintrag& e = Leitung().Partie().Eintrag(k);
      if (!e.pass) brett.ZugAusfuehren(e.feld, e.farbe);
    }
    return brett;
  }
};

TEST_F(SpielMeldungTest, TheEndOfAGameShowsTheResultWithTheEmptiesToTheWinner) {
  apphilfen::SpielerSchreiben({false, false});
  Starten();
  EXPECT_EQ(Meldung(), "");
  ZuEndeSpielen();
  const TReferenzBrett ende = Nachgespielt();
  ASSERT_FALSE(ende.HatZug(1) || ende.HatZug(2));
  int s1 = ende.Steine(1);
  int s2 = ende.Steine(2);
  ASSERT_NE(s1, s2) << "this game is no draw";
  (s1 > s2 ? s1 : s2) += ende.LeereFelder();
  const std::string sieger = s1 > s2 ? "Player 1" : "Player 2";
  const std::string erwartet =
      sieger + " wins " + std::to_string(std::max(s1, s2)) + ":" + std::to_string(std::min(s1, s2));
  EXPECT_EQ(Meldung(), erwartet);
  // A hint covers the line while the pointer rests on an item; then it is back.
  Frame().Aktion(kBefehlZurueck)->showStatusText(&Frame());
  EXPECT_EQ(Frame().statusBar()->currentMessage(), "Take back last move on the board");
  Frame().statusBar()->clearMessage();
  EXPECT_EQ(Meldung(), erwartet);
  // A new game clears it.
  Befehl(kBefehlNeuesSpiel);
  EXPECT_EQ(Meldung(), "");
}

TEST_F(SpielMeldungTest, NavigationAndTakeBackSayHowTheGameGoesOn) {
  apphilfen::SpielerSchreiben({false, false});
  Starten();
  for (int i = 0; i < 4; ++i) {
    Leitung().ZugVerarbeiten({Leitung().AktiverSpieler(), ErsterLegalerZug()});
    Verarbeiten();
  }
  ASSERT_EQ(Leitung().Partie().Anzahl(), 4);
  EXPECT_EQ(Meldung(), "");
  // Each step, and what the message area says afterwards.
  const struct {
    int befehl;
    const char* meldung;
  } schritte[] = {
      {kBefehlZurueck, "Game stopped: Allow move continues"},
      {kBefehlZugErlauben, ""},
      {kBefehlAnfang, "Game stopped: Step forward, then Allow move continues"},
      {kBefehlVor, "Game stopped: Allow move continues"},
      {kBefehlEnde, "Game stopped: Allow move continues"},
      {kBefehlZugErlauben, ""},
      {kBefehlZugStoppen, "Game stopped: Allow move continues"},
      {kBefehlZugErlauben, ""},
  };
  for (const auto& schritt : schritte) {
    ASSERT_TRUE(Frei(schritt.befehl)) << schritt.befehl;
    Befehl(schritt.befehl);
    EXPECT_EQ(Meldung(), schritt.meldung) << "after command " << schritt.befehl;
  }
  // Stopped at the start of a game, only a new game goes on.
  Befehl(kBefehlNeuesSpiel);
  Befehl(kBefehlZugStoppen);
  EXPECT_FALSE(Frei(kBefehlZugErlauben));
  EXPECT_EQ(Meldung(), "Game stopped: New game starts again");
}

TEST_F(SpielMeldungTest, AFinishedGameTakenBackAndReplayedShowsTheResultAgain) {
  apphilfen::SpielerSchreiben({false, false});
  Starten();
  ZuEndeSpielen();
  const std::string ergebnis = Meldung();
  ASSERT_NE(ergebnis.find(" wins "), std::string::npos) << ergebnis;
  Befehl(kBefehlZurueck);
  EXPECT_EQ(Meldung(), "Game stopped: Allow move continues");
  Befehl(kBefehlEnde);
  EXPECT_EQ(Meldung(), ergebnis);
}

}  // namespace
