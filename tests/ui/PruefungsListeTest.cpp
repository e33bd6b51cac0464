// The "Game review" window in the whole program under the offscreen platform: after Analyse
// game every move's value, best move, best value and loss stand beside the move as the
// review itself gives them, each side's total and mean loss as the command line sums them,
// and the largest losses, whose rows take the game there; the row of the move to play now
// follows the game; a cancelled review is marked incomplete here and in the graph; the
// window opens beside the board and comes back at the next start when it was open.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "AnalyseTestHilfen.h"
#include "game/PartieAnalyse.h"
#include "game/PartieSpiele.h"
#include "game/ZugText.h"
#include "game/ZugWerte.h"
#include "platform/StringTabelle.h"
#include "ui/AnalyseSteuerung.h"
#include "ui/Befehle.h"
#include "ui/BewertungsChild.h"
#include "ui/BewertungsClient.h"
#include "ui/PruefungsChild.h"
#include "ui/PruefungsClient.h"
#include "ui/ZugWertAnzeige.h"

namespace {

class PruefungsListeTest : public apphilfen::TAnalyseAppTest {
 protected:
  void MenschenStarten() { MenschenStartenBilligePruefung(); }
  TPruefungsClient& Liste() { return *Steuerung().Liste()->Client(); }
  static std::string Zelle(const QTreeWidget* liste, int zeile, int spalte) {
    const QTreeWidgetItem* z = liste->topLevelItem(zeile);
    return z != nullptr ? z->text(spalte).toStdString() : std::string("<no row>");
  }
};

TEST_F(PruefungsListeTest, TheListShowsEachMovesLossTheSumsAndTheLargestLosses) {
  MenschenStarten();
  const TTestSpiel spiel = SpielMitPass(3, 1, 1);
  Spielen(spiel);
  const int n = spiel.Anzahl();
  Befehl(kBefehlPartieAnalysieren);
  ASSERT_NE(Steuerung().Liste(), nullptr);
  EXPECT_EQ(Steuerung().Liste()->windowTitle(), "Game review");
  ASSERT_TRUE(WartenBis([&] { return !Steuerung().PruefungLaeuft(); }));
  // Opened beside the board.
  EXPECT_FALSE(Steuerung().Liste()->geometry().intersects(Client().Brett()->geometry()));

  TPartieAnalyse pruefung(Leitung().Partie(), Steuerung().PruefungsOptionen());
  pruefung.Ausfuehren();
  const std::vector<TPositionsWert> w = pruefung.Ergebnisse();
  const QTreeWidget* liste = Liste().Liste();
  ASSERT_EQ(liste->topLevelItemCount(), n + 1);
  double summe[3] = {0, 0, 0};
  int zuege[3] = {0, 0, 0};
  struct TVerlust {
    int32_t verlust;
    int nummer;
  };
  std::vector<TVerlust> verluste;
  for (int k = 1; k <= n; ++k) {
    SCOPED_TRACE(k);
    const TSpielSchritt& s = spiel.schritte[static_cast<size_t>(k - 1)];
    if (s.pass) {
      EXPECT_EQ(Zelle(liste, k - 1, kSpalteZug), "Passes");
      EXPECT_EQ(Zelle(liste, k - 1, kSpalteVerlust), "");
      continue;
    }
    const TPositionsWert& p = w[static_cast<size_t>(k - 1)];
    EXPECT_EQ(Zelle(liste, k - 1, kSpalteZug), ZugText({s.farbe, s.feld}));
    EXPECT_EQ(Zelle(liste, k - 1, kSpalteWert), SteinText(p.gespielterWert, p.exakt, 2).toStdString());
    EXPECT_EQ(Zelle(liste, k - 1, kSpalteBester), ZugText(p.bester));
    EXPECT_EQ(Zelle(liste, k - 1, kSpalteBesterWert), SteinText(p.besterWert, p.exakt, 2).toStdString());
    EXPECT_EQ(Zelle(liste, k - 1, kSpalteVerlust), VerlustText(p.besterWert - p.gespielterWert, p.exakt, 2).toStdString());
    EXPECT_EQ(Zelle(liste, k - 1, kSpalteSuche), p.exakt ? "exact" : "depth 2");
    summe[s.farbe] += WertAlsSteine(p.besterWert - p.gespielterWert);
    ++zuege[s.farbe];
    if (p.besterWert > p.gespielterWert) verluste.push_back({p.besterWert - p.gespielterWert, k});
  }
  EXPECT_EQ(Zelle(liste, n, kSpalteZug), "End");
  // The sums as the command line prints them.
  const std::string bilanz = Liste().Bilanz()->text().toStdString();
  for (int farbe = 1; farbe <= 2; ++farbe) {
    const std::string zeile = LadeString(kStrPruefungSeite, {LadeString(farbe == 1 ? kStrSpieler1 : kStrSpieler2),
                                                            QString::number(summe[farbe], 'f', 2).toStdString(),
                                                            QString::number(summe[farbe] / zuege[farbe], 'f', 2).toStdString(),
                                                            std::to_string(zuege[farbe])});
    EXPECT_NE(bilanz.find(zeile), std::string::npos) << zeile << "\nin\n" << bilanz;
  }
  EXPECT_NE(bilanz.find("Depth 2, exact from 8 empty squares"), std::string::npos) << bilanz;
  EXPECT_FALSE(Liste().Hinweis()->isVisible());

  // The largest losses, largest first, equal ones in the order of the game.
  std::stable_sort(verluste.begin(), verluste.end(), [](const TVerlust& a, const TVerlust& b) { return a.verlust > b.verlust; });
  const QTreeWidget* groesste = Liste().Verluste();
  ASSERT_EQ(groesste->topLevelItemCount(), static_cast<int>(std::min<size_t>(verluste.size(), 5)));
  ASSERT_GT(groesste->topLevelItemCount(), 0);
  for (int i = 0; i < groesste->topLevelItemCount(); ++i) {
    EXPECT_EQ(TPruefungsClient::NummerVonZeile(groesste->topLevelItem(i)), verluste[static_cast<size_t>(i)].nummer) << i;
  }
  // A click on one: the position before that move, and its row is the current one.
  const int nummer = verluste[0].nummer;
  const QRect zeile = groesste->visualItemRect(groesste->topLevelItem(0));
  QTest::mouseClick(groesste->viewport(), Qt::LeftButton, {}, zeile.center());
  Verarbeiten();
  int ziel = nummer - 1;
  if (ziel > 0 && spiel.schritte[static_cast<size_t>(ziel - 1)].pass) --ziel;
  EXPECT_EQ(Leitung().Partie().Index(), ziel);
  ASSERT_NE(liste->currentItem(), nullptr);
  const int aktuell = TPruefungsClient::NummerVonZeile(liste->currentItem());
  EXPECT_EQ(aktuell, spiel.schritte[static_cast<size_t>(ziel)].pass ? ziel + 2 : ziel + 1);
  // And a row of the list itself.
  const_cast<QTreeWidget*>(liste)->scrollToItem(liste->topLevelItem(2));
  const QRect dritte = liste->visualItemRect(liste->topLevelItem(2));
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, dritte.center());
  Verarbeiten();
  EXPECT_EQ(Leitung().Partie().Index(), spiel.schritte[1].pass ? 1 : 2);

  // A new game: the list says the game has changed, and clicks do nothing.
  Befehl(kBefehlNeuesSpiel);
  ASSERT_TRUE(Liste().Veraltet());
  EXPECT_TRUE(Liste().Hinweis()->isVisible());
  EXPECT_EQ(Liste().Hinweis()->text().toStdString(), LadeString(kStrGraphVeraltet));
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, dritte.center());
  Verarbeiten();
  EXPECT_EQ(Leitung().Partie().Index(), 0);
}

TEST_F(PruefungsListeTest, ACancelledReviewIsMarkedIncompleteHereAndInTheGraph) {
  MenschenStarten();
  Steuerung().PruefungsOptionen().tiefe = 14;
  Steuerung().PruefungsOptionen().exaktAb = 0;
  Steuerung().PruefungsOptionen().arbeiter = 1;
  Spielen(SpielMitPass(3, 1, 1));
  Befehl(kBefehlPartieAnalysieren);
  ASSERT_TRUE(Steuerung().PruefungLaeuft());
  Befehl(kBefehlAnalyseAbbrechen);
  ASSERT_FALSE(Steuerung().PruefungLaeuft());
  EXPECT_TRUE(Steuerung().Graph()->Client()->Abgebrochen());
  int fertig = 0;
  for (const TPositionsWert& w : Steuerung().Graph()->Client()->Werte()) fertig += w.fertig ? 1 : 0;
  const int gesamt = static_cast<int>(Steuerung().Graph()->Client()->Werte().size());
  ASSERT_LT(fertig, gesamt);
  EXPECT_TRUE(Liste().Hinweis()->isVisible());
  EXPECT_EQ(Liste().Hinweis()->text().toStdString(),
            LadeString(kStrPruefungAbgebrochen, {std::to_string(fertig), std::to_string(gesamt)}));
  // A move not valued shows an ellipsis where its value would be.
  const QTreeWidget* liste = Liste().Liste();
  bool offen = false;
  for (int z = 0; z < liste->topLevelItemCount(); ++z) offen |= liste->topLevelItem(z)->text(kSpalteWert) == QChar(0x2026);
  EXPECT_TRUE(offen);
  // A review done in full is complete again.
  Steuerung().PruefungsOptionen().tiefe = 2;
  Steuerung().PruefungsOptionen().exaktAb = 8;
  Steuerung().PruefungsOptionen().arbeiter = 2;
  Befehl(kBefehlPartieAnalysieren);
  ASSERT_TRUE(WartenBis([&] { return !Steuerung().PruefungLaeuft(); }));
  EXPECT_FALSE(Steuerung().Graph()->Client()->Abgebrochen());
  EXPECT_FALSE(Liste().Hinweis()->isVisible());
}

TEST_F(PruefungsListeTest, TheWindowComesBackWhenItWasOpen) {
  MenschenStarten();
  EXPECT_EQ(Steuerung().Liste(), nullptr);
  Befehl(kBefehlPruefungsliste);
  ASSERT_NE(Steuerung().Liste(), nullptr);
  EXPECT_EQ(Steuerung().Liste()->PlatzierungsSchluessel(), "Position\\Pruefung");
  EXPECT_FALSE(Steuerung().Liste()->geometry().intersects(Client().Brett()->geometry()));
  EXPECT_FALSE(Liste().HatDaten());
  EXPECT_EQ(Liste().Bilanz()->text().toStdString(), LadeString(kStrGraphLeer));
  Steuerung().Liste()->setGeometry(QRect(420, 10, 380, 300));
  Beenden();
  EXPECT_EQ(LeseText(kAuswertungsSchluessel, kPruefungsFenster, "", 255), "Ja");
  Starten();
  ASSERT_NE(Steuerung().Liste(), nullptr);
  EXPECT_EQ(Steuerung().Liste()->geometry(), QRect(420, 10, 380, 300));
  Steuerung().Liste()->close();
  Verarbeiten();
  Beenden();
  EXPECT_EQ(LeseText(kAuswertungsSchluessel, kPruefungsFenster, "", 255), "Nein");
}

}  // namespace
