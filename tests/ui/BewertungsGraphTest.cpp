// "Analyse game" and the "Evaluation graph" window in the whole program under the offscreen
// platform: the review runs with its progress and cancel in the status bar and fills the
// graph with what the review itself gives; a click on a move's slot takes the game there
// through take back and step forward; a new game leaves the graph marked as old and deaf
// to clicks; the review can be cancelled; the window keeps its place under its own key and
// comes back at the next start when it was open; it can be printed.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include "AnalyseTestHilfen.h"
#include "game/PartieAnalyse.h"
#include "game/PartieSpiele.h"
#include "ui/AnalyseSteuerung.h"
#include "ui/Befehle.h"
#include "ui/BewertungsChild.h"
#include "ui/BewertungsClient.h"

namespace {

class BewertungsGraphTest : public apphilfen::TAnalyseAppTest {
 protected:
  void MenschenStarten() { MenschenStartenBilligePruefung(); }
  TBewertungsClient& Graph() { return *Steuerung().Graph()->Client(); }
  QWidget* Feld(const char* name) { return Frame().statusBar()->findChild<QWidget*>(QString::fromLatin1(name)); }
  // A click in the value area on the slot's column.
  void Klicken(int slot) {
    const QRectF f = Graph().WertFlaeche();
    QTest::mouseClick(&Graph(), Qt::LeftButton, {}, QPoint(static_cast<int>(Graph().SlotMitte(slot)), static_cast<int>(f.center().y())));
    Verarbeiten();
  }
};

bool Gleich(const TPositionsWert& a, const TPositionsWert& b) {
  return a.art == b.art && a.farbe == b.farbe && a.bester == b.bester && a.besterWert == b.besterWert &&
         a.gespielterWert == b.gespielterWert && a.exakt == b.exakt && a.fertig == b.fertig;
}

TEST_F(BewertungsGraphTest, TheReviewFillsTheGraphAndAClickGoesToThatPosition) {
  MenschenStarten();
  const TTestSpiel spiel = SpielMitPass(3, 1, 1);
  Spielen(spiel);
  const int n = spiel.Anzahl();
  ASSERT_EQ(Leitung().Partie().Anzahl(), n);
  EXPECT_TRUE(Frei(kBefehlPartieAnalysieren));
  EXPECT_FALSE(Frei(kBefehlAnalyseAbbrechen));

  Befehl(kBefehlPartieAnalysieren);
  ASSERT_NE(Steuerung().Graph(), nullptr);
  EXPECT_EQ(Steuerung().Graph()->windowTitle(), "Evaluation graph");
  // While it runs: the progress and the cancel in the status bar, the menu's cancel.
  if (Steuerung().PruefungLaeuft()) {
    EXPECT_TRUE(Feld("Pruefungsfortschritt")->isVisible());
    EXPECT_TRUE(Feld("Pruefungsabbruch")->isVisible());
    EXPECT_TRUE(Frei(kBefehlAnalyseAbbrechen));
    EXPECT_FALSE(Frei(kBefehlPartieAnalysieren));
  }
  ASSERT_TRUE(WartenBis([&] { return !Steuerung().PruefungLaeuft(); }));
  EXPECT_FALSE(Feld("Pruefungsfortschritt")->isVisible());
  EXPECT_FALSE(Feld("Pruefungsabbruch")->isVisible());

  // The graph holds what the review of the record gives.
  TPartieAnalyse pruefung(Leitung().Partie(), Steuerung().PruefungsOptionen());
  pruefung.Ausfuehren();
  const std::vector<TPositionsWert> erwartet = pruefung.Ergebnisse();
  ASSERT_EQ(Graph().Werte().size(), erwartet.size());
  for (size_t k = 0; k < erwartet.size(); ++k) EXPECT_TRUE(Gleich(Graph().Werte()[k], erwartet[k])) << k;
  EXPECT_EQ(Graph().Aktuell(), n);
  EXPECT_FALSE(Graph().Veraltet());
  EXPECT_FALSE(Graph().SlotText(1).isEmpty());

  // A click on move k's slot: the position before move k, through the navigation.
  for (int slot : {10, 3, 40}) {
    SCOPED_TRACE(slot);
    Klicken(slot);
    // After a pass: the position before it, the same discs with the same side to move.
    int ziel = slot - 1;
    if (ziel > 0 && spiel.schritte[static_cast<size_t>(ziel - 1)].pass) --ziel;
    EXPECT_EQ(Leitung().Partie().Index(), ziel);
    EXPECT_EQ(Leitung().AktiverSpieler(), 0);
    for (int f = 0; f < 64; ++f) {
      ASSERT_EQ(Leitung().Stellung().FeldInhalt(f), spiel.brett[static_cast<size_t>(ziel)].Inhalt(f));
    }
    // The marker on the move to play there, past a pass.
    EXPECT_EQ(Graph().Aktuell(), spiel.schritte[static_cast<size_t>(ziel)].pass ? ziel + 1 : ziel);
  }
  // Printable through the print commands.
  Steuerung().GraphOeffnen();
  EXPECT_TRUE(Frei(kBefehlDrucken));

  // A new game: the graph keeps the review, marked as old, and clicks do nothing.
  Befehl(kBefehlNeuesSpiel);
  ASSERT_EQ(Leitung().Partie().Anzahl(), 0);
  EXPECT_TRUE(Graph().Veraltet());
  Klicken(5);
  EXPECT_EQ(Leitung().Partie().Index(), 0);
  EXPECT_FALSE(Frei(kBefehlPartieAnalysieren));
}

TEST_F(BewertungsGraphTest, TheReviewCanBeCancelled) {
  MenschenStarten();
  Steuerung().PruefungsOptionen().tiefe = 14;
  Steuerung().PruefungsOptionen().exaktAb = 0;
  Steuerung().PruefungsOptionen().arbeiter = 1;
  const TTestSpiel spiel = SpielMitPass(3, 1, 1);
  Spielen(spiel);
  Befehl(kBefehlPartieAnalysieren);
  ASSERT_TRUE(Steuerung().PruefungLaeuft());
  // The pointer on the status bar's Cancel shows its hint; the click takes both away.
  auto* knopf = qobject_cast<QToolButton*>(Feld("Pruefungsabbruch"));
  ASSERT_NE(knopf, nullptr);
  QStatusTipEvent tipp(knopf->statusTip());
  QCoreApplication::sendEvent(knopf, &tipp);
  ASSERT_EQ(Frame().statusBar()->currentMessage(), knopf->statusTip());
  QTest::mouseClick(knopf, Qt::LeftButton);
  Verarbeiten();
  EXPECT_FALSE(Steuerung().PruefungLaeuft());
  EXPECT_TRUE(Frame().statusBar()->currentMessage().isEmpty());
  EXPECT_FALSE(Feld("Pruefungsfortschritt")->isVisible());
  EXPECT_TRUE(Frei(kBefehlPartieAnalysieren));
  // What was done stays, right or not there at all.
  for (const TPositionsWert& w : Graph().Werte()) {
    if (w.fertig && w.art == TPositionsWert::TArt::Zug) {
      EXPECT_LE(w.gespielterWert, w.besterWert);
    }
  }
}

TEST_F(BewertungsGraphTest, TheWindowKeepsItsPlaceAndComesBackWhenItWasOpen) {
  MenschenStarten();
  EXPECT_EQ(Steuerung().Graph(), nullptr);
  Befehl(kBefehlBewertungsgraph);
  ASSERT_NE(Steuerung().Graph(), nullptr);
  EXPECT_EQ(Steuerung().Graph()->PlatzierungsSchluessel(), "Position\\Bewertungsgraph");
  // The first time beside the board, inside the area, as wide as it asks where there is room.
  const QRect erster = Steuerung().Graph()->geometry();
  EXPECT_FALSE(erster.intersects(Client().Brett()->geometry()));
  EXPECT_TRUE(Client().viewport()->rect().contains(erster));
  EXPECT_EQ(erster.width(), 780);
  EXPECT_TRUE(Graph().SlotText(1).isEmpty());
  Steuerung().Graph()->setGeometry(QRect(20, 30, 500, 200));
  Beenden();
  EXPECT_EQ(LeseText(kAuswertungsSchluessel, kGraphFenster, "", 255), "Ja");
  TPlatzierung platzierung;
  LesePlatzierung("Position\\Bewertungsgraph", TRechteck{}, platzierung);
  EXPECT_EQ(platzierung.normal, (TRechteck{20, 30, 520, 230}));

  // Open at the last exit: back at its place. Closed: not back.
  Starten();
  ASSERT_NE(Steuerung().Graph(), nullptr);
  EXPECT_EQ(Steuerung().Graph()->geometry(), QRect(20, 30, 500, 200));
  Steuerung().Graph()->close();
  Verarbeiten();
  EXPECT_EQ(Steuerung().Graph(), nullptr);
  Beenden();
  EXPECT_EQ(LeseText(kAuswertungsSchluessel, kGraphFenster, "", 255), "Nein");
  Starten();
  EXPECT_EQ(Steuerung().Graph(), nullptr);
}

}  // namespace
