// The analysis window: lines from the controller's queue in the order of their making,
// the newest selected, empty lines kept, cleared by a new game, nothing while detached;
// the fixed-pitch font; the frame's limits.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QFontDatabase>
#include <QMdiArea>
#include <QScrollBar>
#include <string>
#include <thread>
#include <vector>

#include "game/Computer.h"
#include "game/ThreadComputerzug.h"
#include "ui/AnalyseChild.h"
#include "ui/AnalyseClient.h"
#include "ui/FensterTestHilfen.h"

namespace {

using fensterhilfen::TMenschenPartie;

std::vector<std::string> Zeilen(const TAnalyseClient& client) {
  std::vector<std::string> zeilen;
  for (int i = 0; i < client.Liste()->count(); ++i) zeilen.push_back(client.Liste()->item(i)->text().toStdString());
  return zeilen;
}

class AnalyseFensterTest : public ::testing::Test {
 protected:
  TScratchEinstellungen einstellungen{"orvandel-analyse-"};
};

TEST_F(AnalyseFensterTest, LinesArriveInOrderWithTheNewestSelected) {
  TMenschenPartie spiel;
  QMdiArea flaeche;
  flaeche.resize(900, 700);
  auto* fenster = new TAnalyseChild("Analysis");
  flaeche.addSubWindow(fenster);
  fenster->FensterEinrichten();
  flaeche.show();
  TAnalyseClient& client = *fenster->Client();
  spiel.leitung->AnalysefensterSetzen(fenster->Anzeige());

  // A search thread reports; every message moves one line, in the order of making.
  std::vector<std::string> erwartet;
  for (int i = 0; i < 80; ++i) erwartet.push_back(i % 10 == 9 ? std::string() : "Line " + std::to_string(i));
  std::thread suche([&] {
    for (const std::string& z : erwartet) spiel.leitung->AnalyseZeileAnhaengen(z);
  });
  suche.join();
  EXPECT_EQ(client.Liste()->count(), 0);  // nothing before the messages are handled
  for (size_t n = 1; n <= erwartet.size(); ++n) {
    spiel.leitung->AnalyseZeileAbholen();
    ASSERT_EQ(static_cast<size_t>(client.Liste()->count()), n);
    EXPECT_EQ(client.Liste()->currentRow(), static_cast<int>(n) - 1);
    EXPECT_TRUE(client.Liste()->item(static_cast<int>(n) - 1)->isSelected());
    EXPECT_EQ(client.Liste()->selectedItems().size(), 1);
  }
  EXPECT_EQ(Zeilen(client), erwartet);  // empty lines stay as empty items
  // The newest line is in view.
  const QRect r = client.Liste()->visualItemRect(client.Liste()->item(client.Liste()->count() - 1));
  EXPECT_TRUE(client.Liste()->viewport()->rect().contains(r));
  EXPECT_GT(client.Liste()->verticalScrollBar()->value(), 0);

  // A new game empties the list.
  spiel.leitung->NeuesSpiel();
  EXPECT_EQ(client.Liste()->count(), 0);
  spiel.leitung->AnalyseZeileAnhaengen("after");
  spiel.schlange.Abarbeiten(*spiel.leitung);
  EXPECT_EQ(Zeilen(client), std::vector<std::string>{"after"});

  // Detached, lines are dropped.
  spiel.leitung->AnalysefensterSetzen(nullptr);
  spiel.leitung->AnalyseZeileAnhaengen("lost");
  spiel.schlange.Abarbeiten(*spiel.leitung);
  EXPECT_EQ(Zeilen(client), std::vector<std::string>{"after"});
}

// Lines of a search on the opponent's time wait in the search; they appear all at once
// when the search is adopted and never when it is abandoned.
TEST_F(AnalyseFensterTest, PonderLinesOnlyWhenTheSearchIsAdopted) {
  TMenschenPartie spiel(true);
  TAnalyseChild fenster("Analysis");
  TAnalyseClient& client = *fenster.Client();
  spiel.leitung->AnalysefensterSetzen(fenster.Anzeige());
  auto suchanfaenge = [&](int ab) {
    int n = 0;
    for (int i = ab; i < client.Liste()->count(); ++i) n += client.Liste()->item(i)->text().contains("Starting search");
    return n;
  };
  for (bool annehmen : {true, false}) {
    spiel.leitung->NeuesSpiel();
    EXPECT_EQ(client.Liste()->count(), 0);
    // A new game may replace the players.
    auto& computer = dynamic_cast<TComputer&>(spiel.leitung->SpielerVonFarbe(1));
    // The human opens; the computer answers, then its search on the human's time runs to
    // its end.
    ASSERT_EQ(spiel.leitung->AktiverSpieler(), 2);
    for (int f = 0; f < 64; ++f) {
      if (spiel.leitung->Stellung().IstLegal(f, 2)) {
        spiel.leitung->ZugVerarbeiten({2, f});
        break;
      }
    }
    ASSERT_TRUE(WartenBis([&] {
      spiel.schlange.Abarbeiten(*spiel.leitung);
      return spiel.leitung->AktiverSpieler() == 2 && computer.Zustand() == kZustandVorausFertig;
    }));
    spiel.schlange.Abarbeiten(*spiel.leitung);
    const int vorher = client.Liste()->count();
    EXPECT_EQ(suchanfaenge(0), 1);
    ASSERT_NE(computer.VorausThread(), nullptr);
    const size_t wartend = computer.VorausThread()->WartendeZeilen();
    EXPECT_GT(wartend, 0u);

    // The human's reply: the one the computer thought about (its search's position is
    // the board after it), or another legal one.
    const TStellung jetzt = spiel.leitung->Stellung();
    const TStellung gedacht = computer.Stellung();
    auto gleich = [](const TStellung& a, const TStellung& b) {
      for (int f = 0; f < 64; ++f) {
        if (a.FeldInhalt(f) != b.FeldInhalt(f)) return false;
      }
      return true;
    };
    int erwartet = -1;
    for (int f = 0; f < 64; ++f) {
      if (!jetzt.IstLegal(f, 2)) continue;
      TStellung danach = jetzt;
      danach.ZugAusfuehren({2, f});
      if (gleich(danach, gedacht)) erwartet = f;
    }
    ASSERT_NE(erwartet, -1);
    int feld = erwartet;
    if (!annehmen) {
      for (int f = 0; f < 64; ++f) {
        if (f != erwartet && jetzt.IstLegal(f, 2)) feld = f;
      }
      ASSERT_NE(feld, erwartet) << "only one reply";
    }
    spiel.leitung->ZugVerarbeiten({2, feld});
    if (annehmen) {
      // Adopted: every waiting line arrives with the very next messages.
      spiel.schlange.Abarbeiten(*spiel.leitung);
      EXPECT_GE(client.Liste()->count(), vorher + static_cast<int>(wartend));
      EXPECT_TRUE(client.Liste()->item(vorher)->text().contains("Starting search") ||
                  client.Liste()->item(vorher)->text().isEmpty());
    }
    ASSERT_TRUE(WartenBis([&] {
      spiel.schlange.Abarbeiten(*spiel.leitung);
      return spiel.leitung->AktiverSpieler() == 2;
    }));
    spiel.leitung->ZugStoppen();
    spiel.schlange.Abarbeiten(*spiel.leitung);
    // One search made the second move: the adopted one, or a new one without the lines
    // of the abandoned.
    EXPECT_EQ(suchanfaenge(vorher), 1) << (annehmen ? "adopted" : "abandoned");
    EXPECT_EQ(client.Liste()->currentRow(), client.Liste()->count() - 1);
  }
  spiel.leitung->AnalysefensterSetzen(nullptr);
}

TEST_F(AnalyseFensterTest, LeerenAndAppendingDirectly) {
  TAnalyseChild fenster("Analysis");
  TAnalyseAnzeige* anzeige = fenster.Anzeige();
  anzeige->ZeileHinzufuegen("a");
  anzeige->ZeileHinzufuegen("b");
  anzeige->Leeren();
  EXPECT_EQ(fenster.Client()->Liste()->count(), 0);
  anzeige->ZeileHinzufuegen("c");
  EXPECT_EQ(Zeilen(*fenster.Client()), std::vector<std::string>{"c"});
  EXPECT_EQ(fenster.Client()->Liste()->currentRow(), 0);
  EXPECT_FALSE(fenster.Client()->Liste()->isSortingEnabled());
  EXPECT_FALSE(fenster.Client()->IstDruckbar());
  EXPECT_FALSE(fenster.IstDruckbar());
}

TEST_F(AnalyseFensterTest, FixedPitchFontFourteenPixelsHigh) {
  TAnalyseChild fenster("Analysis");
  const QFont schrift = fenster.Client()->Liste()->font();
  EXPECT_EQ(schrift.pixelSize(), 14);
  // Every character equally wide.
  const QFontMetrics m(schrift);
  EXPECT_EQ(m.horizontalAdvance(QLatin1Char('i')), m.horizontalAdvance(QLatin1Char('W')))
      << QFontInfo(schrift).family().toStdString();
  const bool courier = QFontDatabase::families().contains(QStringLiteral("Courier New"), Qt::CaseInsensitive);
  if (courier) {
    EXPECT_EQ(schrift.family(), QStringLiteral("Courier New"));
  } else {
    EXPECT_EQ(schrift.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  }
}

TEST_F(AnalyseFensterTest, FrameHasNoMaximiseButtonAndItsLimit) {
  QMdiArea flaeche;
  flaeche.resize(1200, 1200);
  auto* fenster = new TAnalyseChild("Analysis");
  flaeche.addSubWindow(fenster);
  fenster->FensterEinrichten();
  flaeche.show();
  EXPECT_FALSE(fenster->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_STREQ(fenster->FensterName(), "Analyse");
  EXPECT_EQ(fenster->StandardRechteck(), (TRechteck{400, 0, 780, 540}));
  EXPECT_EQ(fenster->geometry(), QRect(400, 0, 380, 540));
  fenster->resize(2000, 2000);
  EXPECT_EQ(fenster->size(), QSize(400, 1000));
  fenster->resize(60, 60);
  EXPECT_LE(fenster->width(), 100);  // no minimum of its own
  EXPECT_EQ(fenster->Client()->Liste()->geometry(), fenster->Client()->rect());
}

}  // namespace
