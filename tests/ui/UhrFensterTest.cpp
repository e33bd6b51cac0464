// The clock window: the texts while one side runs, stopping and switching, the 3 x 3 grid
// and the font on resize, the popup menu's enabling, the discs' colours, the frame's limits.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QContextMenuEvent>
#include <QPointer>
#include <QTimer>

#include "game/Uhr.h"
#include "ui/Farben.h"
#include "ui/FensterTestHilfen.h"
#include "ui/StaticCircle.h"
#include "ui/UhrChild.h"
#include "ui/UhrClient.h"

namespace {

using fensterhilfen::TMenschenPartie;
using fensterhilfen::TTestTicks;

// What the six text cells show: total 1, total 2, time 1, time 2, the two headers.
struct TTexte {
  std::string gesamt1, gesamt2, zeit1, zeit2;
  bool operator==(const TTexte&) const = default;
};

void PrintTo(const TTexte& t, std::ostream* os) {
  *os << "{" << t.gesamt1 << "|" << t.gesamt2 << "|" << t.zeit1 << "|" << t.zeit2 << "}";
}

TTexte Texte(const TUhrClient& c) {
  return {c.Gesamt(1)->text().toStdString(), c.Gesamt(2)->text().toStdString(), c.Zugzeit(1)->text().toStdString(),
          c.Zugzeit(2)->text().toStdString()};
}

class UhrFensterTest : public ::testing::Test {
 protected:
  void TearDown() override { AnzeigeEinstellungenZuruecksetzen(); }
  TScratchEinstellungen einstellungen{"orvandel-uhr-"};
};

TEST_F(UhrFensterTest, TextsWhileOneSideRuns) {
  TTestTicks ticks;
  TUhr uhr(ticks);
  TUhrChild fenster("Clock");
  TUhrClient& client = *fenster.Client();
  fenster.UhrZuordnen(&uhr);
  EXPECT_EQ(client.ZeitKopf()->text(), QStringLiteral("Time"));
  EXPECT_EQ(client.GesamtKopf()->text(), QStringLiteral("Total"));
  EXPECT_EQ(Texte(client), (TTexte{"", "", "", ""}));
  // A fresh clock shows its zero totals at the first reading.
  client.Aktualisieren();
  EXPECT_EQ(Texte(client), (TTexte{" 0:00:00", " 0:00:00", "", ""}));

  uhr.SetzeGesamtzeiten(TZeit(100), TZeit(3599));
  uhr.Einschalten(true);
  uhr.Starten(1);
  struct TSchritt {
    uint32_t ms;
    TTexte texte;
  };
  const TSchritt schritte[] = {
      {999, {" 0:01:40", " 0:59:59", "", ""}},
      {1, {" 0:01:41", " 0:59:59", " 0:01", ""}},
      {58999, {" 0:02:39", " 0:59:59", " 0:59", ""}},
      {1, {" 0:02:40", " 0:59:59", " 1:00", ""}},
      {3480000, {" 1:00:40", " 0:59:59", "59:00", ""}},
      {60000, {" 1:01:40", " 0:59:59", " 1:00:00", ""}},
  };
  for (const TSchritt& s : schritte) {
    ticks.Weiter(s.ms);
    client.Aktualisieren();
    EXPECT_EQ(Texte(client), s.texte) << s.ms;
  }
  // The move: player 1 stops, player 2 runs.
  uhr.Starten(2);
  client.Aktualisieren();
  EXPECT_EQ(Texte(client), (TTexte{" 1:01:40", " 0:59:59", "", ""}));
  ticks.Weiter(1000);
  client.Aktualisieren();
  EXPECT_EQ(Texte(client), (TTexte{" 1:01:40", " 1:00:00", "", " 0:01"}));
  // Switched off, nothing runs.
  uhr.Einschalten(false);
  ticks.Weiter(5000);
  client.Aktualisieren();
  EXPECT_EQ(Texte(client), (TTexte{" 1:01:40", " 1:00:00", "", ""}));
}

TEST_F(UhrFensterTest, TheTimerReadsTheControllersClock) {
  TMenschenPartie spiel;
  gSpielleitung = spiel.leitung.get();
  TUhrChild fenster("Clock");
  TUhrClient& client = *fenster.Client();
  EXPECT_EQ(client.Uhr(), &spiel.leitung->Uhr());
  EXPECT_TRUE(client.Zeitgeber().isActive());
  EXPECT_EQ(client.Zeitgeber().interval(), 200);
  spiel.leitung->NeuesSpiel();  // colour 1 is asked, its clock runs
  ASSERT_EQ(spiel.leitung->AktiverSpieler(), 1);
  spiel.ticks.Weiter(7000);
  EXPECT_TRUE(WartenBis([&] { return Texte(client) == TTexte{" 0:00:07", " 0:00:00", " 0:07", ""}; }, 3000))
      << ::testing::PrintToString(Texte(client));
  // A window opened in the middle of the game shows the totals at its first tick.
  TUhrChild spaet("Clock");
  EXPECT_TRUE(WartenBis([&] { return Texte(*spaet.Client()) == Texte(client); }, 3000));
}

TEST_F(UhrFensterTest, GridFollowsTheClientSize) {
  TUhrClient client;
  client.show();
  const QSize groessen[] = {{190, 75}, {135, 46}, {300, 120}, {200, 100}, {171, 88}};
  for (const QSize& g : groessen) {
    client.resize(g);
    const int c = g.width() / 3, r = g.height() / 3;
    EXPECT_EQ(client.Scheibe(1)->parentWidget()->geometry(), QRect(c / 3, r, 2 * c / 3, r)) << g.width();
    EXPECT_EQ(client.Scheibe(2)->parentWidget()->geometry(), QRect(c / 3, 2 * r, 2 * c / 3, r));
    EXPECT_TRUE(client.Scheibe(1)->parentWidget()->rect().contains(client.Scheibe(1)->geometry()));
    EXPECT_EQ(client.ZeitKopf()->geometry(), QRect(c, 0, c, r));
    EXPECT_EQ(client.Zugzeit(1)->geometry(), QRect(c, r, c, r));
    EXPECT_EQ(client.Zugzeit(2)->geometry(), QRect(c, 2 * r, c, r));
    EXPECT_EQ(client.GesamtKopf()->geometry(), QRect(2 * c, 0, c, r));
    EXPECT_EQ(client.Gesamt(1)->geometry(), QRect(2 * c, r, c, r));
    EXPECT_EQ(client.Gesamt(2)->geometry(), QRect(2 * c, 2 * r, c, r));
    // The characters' cells are a row high.
    for (QLabel* feld : {client.Gesamt(1), client.Zugzeit(2), client.ZeitKopf()}) {
      const QFontMetrics m(feld->font());
      EXPECT_LE(m.height(), r) << g.width() << "x" << g.height();
      EXPECT_GE(m.height(), r - 3) << g.width() << "x" << g.height();
      EXPECT_EQ(feld->font().family(), TUhrClient::SchriftFamilie());
      EXPECT_EQ(feld->alignment(), Qt::AlignCenter);
    }
  }
  // The longest total fits its cell.
  client.resize(135, 46);
  const QFontMetrics m(client.Gesamt(1)->font());
  EXPECT_LE(m.horizontalAdvance(QStringLiteral(" 0:00:00")), client.Gesamt(1)->contentsRect().width() + 2);
}

TEST_F(UhrFensterTest, PopupMenuEnablingAndSwitching) {
  TTestTicks ticks;
  TUhr uhr(ticks);
  QMdiArea flaeche;
  auto* fenster = new TUhrChild("Clock");
  flaeche.addSubWindow(fenster);
  fenster->FensterEinrichten();
  fenster->UhrZuordnen(&uhr);
  TUhrClient& client = *fenster->Client();
  const QList<QAction*> aktionen = client.KontextMenue()->actions();
  ASSERT_EQ(aktionen.size(), 3);
  const char* texte[3] = {"Stop c&lock", "&Restart clock", "&Close clock"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(aktionen[i]->text().toStdString(), texte[i]);
    EXPECT_EQ(aktionen[i]->data().toInt(), 301 + i);
  }
  auto freigaben = [&] {
    client.MenueAktualisieren();
    return std::array<bool, 3>{aktionen[0]->isEnabled(), aktionen[1]->isEnabled(), aktionen[2]->isEnabled()};
  };
  EXPECT_EQ(freigaben(), (std::array<bool, 3>{false, true, true}));
  aktionen[1]->trigger();  // restart
  EXPECT_TRUE(uhr.IstEingeschaltet());
  EXPECT_EQ(freigaben(), (std::array<bool, 3>{true, false, true}));
  aktionen[0]->trigger();  // stop
  EXPECT_FALSE(uhr.IstEingeschaltet());
  EXPECT_EQ(freigaben(), (std::array<bool, 3>{false, true, true}));
  // The menu as a right click opens it: its items follow the clock as it opens.
  uhr.Einschalten(true);
  bool stoppFrei = false, startFrei = true;
  QObject::connect(client.KontextMenue(), &QMenu::aboutToShow, [&] {
    QTimer::singleShot(0, client.KontextMenue(), [&] {
      stoppFrei = aktionen[0]->isEnabled();
      startFrei = aktionen[1]->isEnabled();
      client.KontextMenue()->close();
    });
  });
  flaeche.show();
  QContextMenuEvent klick(QContextMenuEvent::Mouse, QPoint(5, 5), client.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(client.Zugzeit(1), &klick);
  EXPECT_TRUE(stoppFrei);
  EXPECT_FALSE(startFrei);
  QPointer<TUhrChild> zeiger(fenster);
  aktionen[2]->trigger();
  EXPECT_TRUE(WartenBis([&] { return zeiger.isNull(); }, 2000));
}

TEST_F(UhrFensterTest, RedrawRecoloursTheDiscs) {
  TUhrChild fenster("Clock");
  EXPECT_EQ(fenster.Client()->Scheibe(1)->Farbe(), Farbe(kFarbeSpieler1));
  EXPECT_EQ(fenster.Client()->Scheibe(2)->Farbe(), Farbe(kFarbeSpieler2));
  SetzeFarbe(kFarbeSpieler1, 0x000000FF);
  SetzeFarbe(kFarbeSpieler2, 0x0000FF00);
  QEvent auffrischen(AktualisierenEreignis());
  QCoreApplication::sendEvent(&fenster, &auffrischen);
  EXPECT_EQ(fenster.Client()->Scheibe(1)->Farbe(), 0x000000FFu);
  EXPECT_EQ(fenster.Client()->Scheibe(2)->Farbe(), 0x0000FF00u);
  EXPECT_FALSE(fenster.IstDruckbar());
}

TEST_F(UhrFensterTest, FrameHasNoMaximiseButtonAndItsTrackingLimits) {
  QMdiArea flaeche;
  flaeche.resize(800, 800);
  auto* fenster = new TUhrChild("Clock");
  flaeche.addSubWindow(fenster);
  fenster->FensterEinrichten();
  flaeche.show();
  EXPECT_FALSE(fenster->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_STREQ(fenster->FensterName(), "Uhr");
  EXPECT_EQ(fenster->StandardRechteck(), (TRechteck{0, 400, 200, 500}));
  EXPECT_EQ(fenster->geometry(), QRect(0, 400, 200, 100));
  fenster->resize(1000, 1000);
  EXPECT_EQ(fenster->size(), QSize(300, 150));
  fenster->resize(10, 10);
  EXPECT_EQ(fenster->size(), QSize(135, 70));
}

}  // namespace
