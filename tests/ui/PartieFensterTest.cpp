// The notation window: the rows rebuilt from the record (numbers, moves, passes, times,
// discs, the arrow and the end row), the scroll rule, the images, the column widths in
// the settings store, the popup menu, the frame's limits and the printed page.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QHeaderView>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QContextMenuEvent>
#include <QPointer>
#include <QTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeWidget>
#include <cstdio>
#include <filesystem>

#include "game/PartieInterface.h"
#include "game/PartieSpiele.h"
#include "game/ZugText.h"
#include "ui/FensterTestHilfen.h"
#include "ui/Farben.h"
#include "ui/PartieChild.h"
#include "ui/PartieClient.h"

namespace {

using fensterhilfen::TMenschenPartie;

// A duration as the columns must show it, formatted on its own here.
std::string Dauer(int32_t t, bool stunden) {
  char puffer[32];
  const int h = t / 3600, m = (t % 3600) / 60, s = t % 60;
  if (stunden || h != 0) {
    std::snprintf(puffer, sizeof puffer, "%2d:%02d:%02d", h, m, s);
  } else {
    std::snprintf(puffer, sizeof puffer, "%2d:%02d", m, s);
  }
  return puffer;
}

// Letter of the column and digit of the row of a square.
std::string FeldText(int feld) {
  std::string t;
  t += static_cast<char>('a' + feld / 8);
  t += static_cast<char>(gSchachNotation ? '8' - feld % 8 : '1' + feld % 8);
  return t;
}

struct TZeile {
  std::string nummer, zug, zeit, gesamt;
  int bild = -1;
  bool operator==(const TZeile&) const = default;
};

void PrintTo(const TZeile& z, std::ostream* os) {
  *os << "{" << z.nummer << "|" << z.zug << "|" << z.zeit << "|" << z.gesamt << "|" << z.bild << "}";
}

std::vector<TZeile> Zeilen(const TPartieClient& client) {
  std::vector<TZeile> zeilen;
  const QTreeWidget* liste = client.Liste();
  for (int z = 0; z < liste->topLevelItemCount(); ++z) {
    const QTreeWidgetItem* e = liste->topLevelItem(z);
    zeilen.push_back({e->text(0).toStdString(), e->text(1).toStdString(), e->text(2).toStdString(),
                      e->text(3).toStdString(), TPartieClient::BildVonZeile(liste, z)});
  }
  return zeilen;
}

// What the list must show for the first `anzahl` steps at index `index`: one row per
// entry, the arrow on the first entry after the index that is not a pass, and the end
// row of a finished game.
std::vector<TZeile> Erwartet(const std::vector<TSpielSchritt>& schritte, int index, bool beendet) {
  const int n = static_cast<int>(schritte.size());
  int pfeil = index + 1;
  while (pfeil <= n && schritte[static_cast<size_t>(pfeil - 1)].pass) ++pfeil;
  std::vector<TZeile> zeilen;
  for (int k = 1; k <= n; ++k) {
    const TSpielSchritt& s = schritte[static_cast<size_t>(k - 1)];
    char nummer[16];
    std::snprintf(nummer, sizeof nummer, "%2d.", k);
    const int bild = (k == pfeil ? 2 : 0) + (s.farbe == 1 ? 0 : 1);
    zeilen.push_back({nummer, s.pass ? "Passes" : FeldText(s.feld), Dauer(s.zugzeit, false), Dauer(s.gesamtzeit, true),
                      bild});
  }
  if (beendet && index == n) {
    char nummer[16];
    std::snprintf(nummer, sizeof nummer, "%2d.", n + 1);
    zeilen.push_back({nummer, "End", "", "", kBildPfeil2});
  }
  return zeilen;
}

class PartieFensterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TabellenSicherstellen();
    AnzeigeEinstellungenZuruecksetzen();
    gSchachNotation = false;
  }
  void TearDown() override {
    gSchachNotation = false;
    AnzeigeEinstellungenZuruecksetzen();
  }

  TScratchEinstellungen einstellungen{"orvandel-notation-"};
};

// ---------------------------------------------------------------------------------------
// Rows

TEST_F(PartieFensterTest, EmptyRecordShowsNoRowsAndTheColumns) {
  TPartieChild fenster("Notation");
  TPartieClient& client = *fenster.Client();
  TPartieInterface partie;
  partie.SetzeAnzeige(fenster.Anzeige());
  EXPECT_EQ(client.Partie(), &partie);
  EXPECT_EQ(client.Liste()->topLevelItemCount(), 0);
  EXPECT_FALSE(client.Liste()->rootIsDecorated());
  const QTreeWidgetItem* kopf = client.Liste()->headerItem();
  const char* titel[4] = {"Nr.", "Move", "Time", "Total"};
  const int breite[4] = {40, 40, 54, 60};
  const Qt::Alignment ausrichtung[4] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter};
  ASSERT_EQ(client.Liste()->columnCount(), 4);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(kopf->text(s).toStdString(), titel[s]);
    EXPECT_EQ(client.Liste()->header()->sectionSize(s), breite[s]) << s;
    EXPECT_EQ(Qt::Alignment(kopf->textAlignment(s)) & Qt::AlignHorizontal_Mask, ausrichtung[s]) << s;
  }
  EXPECT_TRUE(client.IstDruckbar());
  partie.SetzeAnzeige(nullptr);
}

TEST_F(PartieFensterTest, MovesTakeBackAndTimesThroughTheController) {
  TMenschenPartie spiel;
  TPartieChild fenster("Notation");
  TPartieClient& client = *fenster.Client();
  spiel.leitung->NotationsfensterSetzen(fenster.Anzeige());
  spiel.leitung->NeuesSpiel();
  EXPECT_TRUE(Zeilen(client).empty());

  // Four moves of the two humans with their times; the reference board picks them.
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  const int32_t zeiten[4] = {75, 3725, 9, 61};
  std::vector<TSpielSchritt> schritte;
  int32_t gesamt[3] = {0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const int farbe = spiel.leitung->AktiverSpieler();
    ASSERT_NE(farbe, 0);
    const int feld = brett.LegaleZuege(farbe).front();
    brett.ZugAusfuehren(feld, farbe);
    spiel.Ziehen(feld, static_cast<uint32_t>(zeiten[i]));
    gesamt[farbe] += zeiten[i];
    schritte.push_back({farbe, feld, false, zeiten[i], gesamt[farbe]});
    EXPECT_EQ(Zeilen(client), Erwartet(schritte, i + 1, false)) << "after move " << i + 1;
  }
  // The first row as a reader sees it; an hour or more shows hours in the time column.
  const std::vector<TZeile> zeilen = Zeilen(client);
  EXPECT_EQ(zeilen[0].nummer, " 1.");
  EXPECT_EQ(zeilen[0].zeit, " 1:15");
  EXPECT_EQ(zeilen[0].gesamt, " 0:01:15");
  EXPECT_EQ(zeilen[1].zeit, " 1:02:05");
  EXPECT_EQ(zeilen[1].bild, kBildStein2);

  // Take back twice: the arrow marks the entry after the board's position.
  spiel.leitung->Zurueck();
  EXPECT_EQ(Zeilen(client), Erwartet(schritte, 3, false));
  EXPECT_EQ(Zeilen(client)[3].bild, kBildPfeil2);
  spiel.leitung->Zurueck();
  EXPECT_EQ(Zeilen(client), Erwartet(schritte, 2, false));
  spiel.leitung->ZumAnfang();
  EXPECT_EQ(Zeilen(client), Erwartet(schritte, 0, false));
  EXPECT_EQ(Zeilen(client)[0].bild, kBildPfeil1);
  // A move played while browsing cuts the list after it.
  spiel.leitung->ZugErlauben();
  spiel.leitung->Vor();
  spiel.leitung->ZugErlauben();
  const int farbe = spiel.leitung->AktiverSpieler();
  TReferenzBrett b2 = TReferenzBrett::Startstellung();
  b2.ZugAusfuehren(schritte[0].feld, schritte[0].farbe);
  const int feld = b2.LegaleZuege(farbe).back();
  spiel.Ziehen(feld, 5);
  schritte.resize(1);
  schritte.push_back({farbe, feld, false, 5, 5});
  EXPECT_EQ(Zeilen(client), Erwartet(schritte, 2, false));
  spiel.leitung->NotationsfensterSetzen(nullptr);
}

TEST_F(PartieFensterTest, PassRowsAndTheArrowNeverOnAPassAtEveryIndex) {
  struct TFall {
    uint32_t saat;
    int erste;
    int passe;
  };
  const TFall faelle[] = {{7, 1, 1}, {11, 2, 1}, {3, 1, 2}};
  for (const TFall& fall : faelle) {
    const TTestSpiel spiel = SpielMitPass(fall.saat, fall.erste, fall.passe);
    TPartieChild fenster("Notation");
    TPartieInterface partie;
    Eintragen(partie, spiel.schritte);
    partie.SetzeAnzeige(fenster.Anzeige());
    EXPECT_EQ(Zeilen(*fenster.Client()), Erwartet(spiel.schritte, spiel.Anzahl(), false));
    // Every index the navigation can reach, in both directions.
    for (int k = spiel.Anzahl(); k >= 0; --k) {
      partie.SetzeIndex(k);
      EXPECT_EQ(Zeilen(*fenster.Client()), Erwartet(spiel.schritte, partie.Index(), false)) << "index " << k;
    }
    for (int k = 0; k <= spiel.Anzahl(); ++k) {
      partie.SetzeIndex(k);
      EXPECT_EQ(Zeilen(*fenster.Client()), Erwartet(spiel.schritte, partie.Index(), false)) << "index " << k;
    }
    // No arrow ever rests on a pass row.
    for (int k = 0; k <= spiel.Anzahl(); ++k) {
      partie.SetzeIndex(k);
      const std::vector<TZeile> zeilen = Zeilen(*fenster.Client());
      for (const TZeile& z : zeilen) {
        if (z.zug == "Passes") {
          EXPECT_LT(z.bild, kBildPfeil1);
          EXPECT_EQ(z.zeit, " 0:00");
        }
      }
    }
    partie.SetzeAnzeige(nullptr);
  }
}

TEST_F(PartieFensterTest, FinishedGameEndsWithTheEndRowUntilTakeBack) {
  const TTestSpiel spiel = SpielBisVoll(5, 1);
  TPartieChild fenster("Notation");
  TPartieInterface partie;
  partie.SetzeAnzeige(fenster.Anzeige());
  Eintragen(partie, spiel.schritte);
  partie.Beenden();
  const int n = spiel.Anzahl();
  std::vector<TZeile> zeilen = Zeilen(*fenster.Client());
  ASSERT_EQ(static_cast<int>(zeilen.size()), n + 1);
  EXPECT_EQ(zeilen, Erwartet(spiel.schritte, n, true));
  char nummer[16];
  std::snprintf(nummer, sizeof nummer, "%2d.", n + 1);
  EXPECT_EQ(zeilen.back(), (TZeile{nummer, "End", "", "", kBildPfeil2}));
  for (int k = 0; k < n; ++k) EXPECT_LT(zeilen[static_cast<size_t>(k)].bild, kBildPfeil1) << k;

  // Take back: no end row, the arrow on the last entry.
  partie.Rueckwaerts(1);
  zeilen = Zeilen(*fenster.Client());
  ASSERT_EQ(static_cast<int>(zeilen.size()), n);
  EXPECT_EQ(zeilen, Erwartet(spiel.schritte, n - 1, true));
  EXPECT_GE(zeilen.back().bild, kBildPfeil1);
  // And forward again: the end row comes back.
  partie.Vorwaerts(1);
  EXPECT_EQ(Zeilen(*fenster.Client()), Erwartet(spiel.schritte, n, true));
  partie.SetzeAnzeige(nullptr);
}

TEST_F(PartieFensterTest, ChessLikeNotationChangesTheMoveTextsOnRedraw) {
  TPartieChild fenster("Notation");
  TPartieInterface partie;
  partie.SetzeAnzeige(fenster.Anzeige());
  partie.ZugEintragen({1, 19}, TZeit(1), TZeit(1));  // c4, or c5 chess-like
  EXPECT_EQ(Zeilen(*fenster.Client())[0].zug, "c4");
  gSchachNotation = true;
  fenster.Client()->Neuzeichnen();
  EXPECT_EQ(Zeilen(*fenster.Client())[0].zug, "c5");
  partie.SetzeAnzeige(nullptr);
}

// ---------------------------------------------------------------------------------------
// Scrolling

TEST_F(PartieFensterTest, TheRowAfterTheArrowIsScrolledIntoView) {
  const TTestSpiel spiel = SpielBisVoll(9, 2);
  QMdiArea flaeche;
  flaeche.resize(600, 700);
  auto* fenster = new TPartieChild("Notation");
  flaeche.addSubWindow(fenster);
  fenster->FensterEinrichten();
  flaeche.show();
  TPartieInterface partie;
  Eintragen(partie, spiel.schritte);
  partie.SetzeAnzeige(fenster->Anzeige());
  QTreeWidget* liste = fenster->Client()->Liste();
  const int n = spiel.Anzahl();
  auto sichtbar = [liste](int zeile) {
    const QRect r = liste->visualItemRect(liste->topLevelItem(zeile));
    return !r.isEmpty() && r.top() >= 0 && r.bottom() <= liste->viewport()->rect().bottom();
  };
  // At the end the last row is in view, not the first.
  EXPECT_TRUE(sichtbar(n - 1));
  EXPECT_FALSE(sichtbar(0));
  // Index x: row x + 1 (counted from 0) is in view.
  for (int x : {0, 10, 25, 40}) {
    partie.SetzeIndex(x);
    const int zeile = std::min(partie.Index() + 1, n - 1);
    EXPECT_TRUE(sichtbar(zeile)) << "index " << x;
  }
  partie.SetzeAnzeige(nullptr);
}

// ---------------------------------------------------------------------------------------
// Images

TEST_F(PartieFensterTest, ImagesAreDiscsAndArrowsInThePlayersColours) {
  SetzeFarbe(kFarbeSpieler1, 0x000000FF);  // red
  SetzeFarbe(kFarbeSpieler2, 0x00FF0000);  // blue
  SetzeFarbe(kFarbeFeld, 0x0000FF00);      // green
  TPartieChild fenster("Notation");
  TPartieClient& client = *fenster.Client();
  const QColor rot(255, 0, 0), blau(0, 0, 255), gruen(0, 255, 0);
  struct TPunkt {
    int x, y;
    int bild;
    QColor farbe;
  };
  const TPunkt punkte[] = {
      {7, 7, 0, rot},   {0, 0, 0, gruen}, {13, 13, 0, gruen}, {1, 1, 0, gruen},  // disc inside (1,1)-(13,13)
      {7, 7, 1, blau},  {0, 7, 1, gruen}, {11, 7, 1, blau},
      {4, 7, 2, rot},   {11, 7, 2, rot},  {4, 3, 2, gruen},   {1, 7, 2, gruen},  // arrow body and head
      {8, 3, 3, blau},  {7, 11, 3, blau}, {4, 11, 3, gruen},  {13, 1, 3, gruen},
  };
  for (const TPunkt& p : punkte) {
    const QImage bild = client.Bild(p.bild).toImage();
    ASSERT_EQ(bild.size(), QSize(14, 14));
    EXPECT_EQ(bild.pixelColor(p.x, p.y).rgb(), p.farbe.rgb()) << "image " << p.bild << " at " << p.x << "," << p.y;
  }
  // New colours: the images are drawn anew and the rows show them.
  TPartieInterface partie;
  partie.SetzeAnzeige(fenster.Anzeige());
  partie.ZugEintragen({1, 19}, TZeit(1), TZeit(1));
  SetzeFarbe(kFarbeSpieler1, 0x00FFFFFF);
  QEvent auffrischen(AktualisierenEreignis());
  QCoreApplication::sendEvent(&fenster, &auffrischen);
  EXPECT_EQ(client.Bild(0).toImage().pixelColor(7, 7).rgb(), QColor(255, 255, 255).rgb());
  const QImage zeilenBild = client.Liste()->topLevelItem(0)->icon(0).pixmap(14, 14).toImage();
  EXPECT_EQ(zeilenBild.pixelColor(7, 7).rgb(), QColor(255, 255, 255).rgb());
  partie.SetzeAnzeige(nullptr);
}

// ---------------------------------------------------------------------------------------
// Column widths

TEST_F(PartieFensterTest, ColumnWidthsAreRestoredAfterARestart) {
  const int breite[4] = {55, 33, 71, 90};
  {
    TPartieChild fenster("Notation");
    for (int s = 0; s < 4; ++s) fenster.Client()->Liste()->header()->resizeSection(s, breite[s]);
  }
  const char* namen[4] = {"Nr", "Feld", "Zeit", "Gesamt"};
  for (int s = 0; s < 4; ++s) EXPECT_EQ(LeseZahl("Einteilung Zugliste", namen[s], 0), breite[s]) << namen[s];
  // The store read anew from its folder, as at the next start of the program.
  HiveNeuLaden();
  TPartieChild wieder("Notation");
  for (int s = 0; s < 4; ++s) EXPECT_EQ(wieder.Client()->Liste()->header()->sectionSize(s), breite[s]) << s;
}

// ---------------------------------------------------------------------------------------
// Popup menu and frame

TEST_F(PartieFensterTest, PopupMenuFollowsTheRecordAndNavigates) {
  TMenschenPartie spiel;
  gSpielleitung = spiel.leitung.get();
  QMdiArea flaeche;
  auto* fenster = new TPartieChild("Notation");
  flaeche.addSubWindow(fenster);
  fenster->FensterEinrichten();
  spiel.leitung->NotationsfensterSetzen(fenster->Anzeige());
  spiel.leitung->NeuesSpiel();
  TPartieClient& client = *fenster->Client();
  QMenu* menue = client.KontextMenue();
  const QList<QAction*> aktionen = menue->actions();
  ASSERT_EQ(aktionen.size(), 6);
  const char* texte[6] = {"Take &back", "Start b&oard", "Ste&p forward", "&End board", "", "&Close Notation"};
  const int ids[6] = {402, 403, 401, 404, 0, 405};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(aktionen[i]->isSeparator(), ids[i] == 0) << i;
    if (ids[i] == 0) continue;
    EXPECT_EQ(aktionen[i]->text().toStdString(), texte[i]);
    EXPECT_EQ(aktionen[i]->data().toInt(), ids[i]);
  }
  auto aktion = [&](int id) {
    for (QAction* a : aktionen) {
      if (a->data().toInt() == id) return a;
    }
    return static_cast<QAction*>(nullptr);
  };
  auto freigaben = [&] {
    client.MenueAktualisieren();
    return std::array<bool, 5>{aktion(401)->isEnabled(), aktion(402)->isEnabled(), aktion(403)->isEnabled(),
                               aktion(404)->isEnabled(), aktion(405)->isEnabled()};
  };
  EXPECT_EQ(freigaben(), (std::array<bool, 5>{false, false, false, false, true}));
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  for (int i = 0; i < 3; ++i) {
    const int farbe = spiel.leitung->AktiverSpieler();
    const int feld = brett.LegaleZuege(farbe).front();
    brett.ZugAusfuehren(feld, farbe);
    spiel.Ziehen(feld, 1);
  }
  EXPECT_EQ(freigaben(), (std::array<bool, 5>{false, true, true, false, true}));
  aktion(402)->trigger();  // take back
  EXPECT_EQ(spiel.leitung->Partie().Index(), 2);
  EXPECT_EQ(freigaben(), (std::array<bool, 5>{true, true, true, true, true}));
  aktion(403)->trigger();  // start board
  EXPECT_EQ(spiel.leitung->Partie().Index(), 0);
  EXPECT_EQ(freigaben(), (std::array<bool, 5>{true, false, false, true, true}));
  aktion(401)->trigger();  // step forward
  EXPECT_EQ(spiel.leitung->Partie().Index(), 1);
  aktion(404)->trigger();  // end board
  EXPECT_EQ(spiel.leitung->Partie().Index(), 3);

  // Close: the whole window goes and the record no longer shows it.
  QPointer<TPartieChild> zeiger(fenster);
  aktion(405)->trigger();
  EXPECT_TRUE(WartenBis([&] { return zeiger.isNull(); }, 2000));
  EXPECT_EQ(spiel.leitung->Partie().Anzeige(), nullptr);
  spiel.leitung->Zurueck();  // tells nobody
}

// A right click anywhere, the list and its header included, opens menu 400.
TEST_F(PartieFensterTest, RightClickOnTheListOpensThePopupMenu) {
  TPartieChild fenster("Notation");
  fenster.resize(200, 300);
  fenster.show();
  TPartieClient& client = *fenster.Client();
  int geoeffnet = 0;
  QObject::connect(client.KontextMenue(), &QMenu::aboutToShow, [&] {
    ++geoeffnet;
    QTimer::singleShot(0, client.KontextMenue(), &QMenu::close);
  });
  for (QWidget* ziel : {static_cast<QWidget*>(client.Liste()->viewport()),
                        static_cast<QWidget*>(client.Liste()->header()->viewport()), static_cast<QWidget*>(&client)}) {
    const int vorher = geoeffnet;
    QContextMenuEvent klick(QContextMenuEvent::Mouse, QPoint(5, 5), ziel->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(ziel, &klick);
    EXPECT_EQ(geoeffnet, vorher + 1) << ziel->metaObject()->className();
  }
}

TEST_F(PartieFensterTest, FrameHasNoMaximiseButtonAndItsTrackingLimits) {
  QMdiArea flaeche;
  flaeche.resize(800, 800);
  auto* fenster = new TPartieChild("Notation");
  flaeche.addSubWindow(fenster);
  fenster->FensterEinrichten();
  flaeche.show();
  EXPECT_FALSE(fenster->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(fenster->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Notation"));
  EXPECT_STREQ(fenster->FensterName(), "Notation");
  EXPECT_EQ(fenster->StandardRechteck(), (TRechteck{200, 400, 400, 540}));
  EXPECT_EQ(fenster->geometry(), QRect(200, 400, 200, 140));
  fenster->resize(1000, 1000);
  EXPECT_EQ(fenster->size(), QSize(300, 600));
  fenster->resize(10, 10);
  EXPECT_EQ(fenster->size(), QSize(160, 140));
  fenster->showMaximized();
  EXPECT_LE(fenster->width(), 300);
  EXPECT_LE(fenster->height(), 600);
  // The list fills the client.
  EXPECT_EQ(fenster->Client()->Liste()->geometry(), fenster->Client()->rect());
}

// ---------------------------------------------------------------------------------------
// The printed page

TEST_F(PartieFensterTest, PrintedTextAndDiagram) {
  TPartie partie;
  partie.ZugEintragen({1, 19}, TZeit(3), TZeit(3));   // c4
  partie.ZugEintragen({2, 18}, TZeit(4), TZeit(4));   // c3
  partie.PassEintragen(1, TZeit(0), TZeit(3));
  partie.ZugEintragen({2, 44}, TZeit(2), TZeit(6));   // f5
  const QDateTime zeitpunkt(QDate(2024, 3, 7), QTime(9, 5, 2));
  EXPECT_EQ(TPartieClient::DruckText(partie, zeitpunkt).toStdString(),
            "Game of Orvandel, printed: 07.03.2024, 09:05:02\n\nc4; c3; --; f5; ");
  // The diagram: labels, move numbers on their squares, the centre and the rest.
  for (bool schach : {false, true}) {
    gSchachNotation = schach;
    for (int j = 0; j <= 8; ++j) {
      for (int i = 0; i <= 8; ++i) {
        std::string erwartet;
        if (i == 0 && j == 0) {
          erwartet = "";
        } else if (i == 0) {
          erwartet = std::to_string(schach ? 9 - j : j);
        } else if (j == 0) {
          erwartet = std::string(1, static_cast<char>('a' + i - 1));
        } else {
          const int feld = 8 * (i - 1) + (j - 1);
          erwartet = feld == 19 ? "1" : feld == 18 ? "2" : feld == 44 ? "4"
                     : (i == 4 || i == 5) && (j == 4 || j == 5) ? "O" : "*";
        }
        EXPECT_EQ(TPartieClient::DiagrammText(partie, i, j).toStdString(), erwartet) << i << "," << j;
      }
    }
  }
}

// A game from a set-up start: its board text before the moves, and in the diagram its
// discs by colour where no move was played.
TEST_F(PartieFensterTest, APrintedSetUpGameShowsItsStart) {
  TStartStellung start;
  start.felder.fill(0);
  start.felder[0] = 1;   // a1 Black
  start.felder[1] = 2;   // a2 White
  start.felder[10] = 2;  // b3 White
  start.amZug = 1;
  TPartie partie;
  partie.StartSetzen(start);
  partie.ZugEintragen({1, 2}, TZeit(1), TZeit(1));  // a3
  const QDateTime zeitpunkt(QDate(2024, 3, 7), QTime(9, 5, 2));
  EXPECT_EQ(TPartieClient::DruckText(partie, zeitpunkt).toStdString(),
            "Game of Orvandel, printed: 07.03.2024, 09:05:02\n\nSet-up start: "
            "X-------O--------O" + std::string(46, '-') + " X\n\na3; ");
  gSchachNotation = false;
  EXPECT_EQ(TPartieClient::DiagrammText(partie, 1, 1).toStdString(), "X");
  EXPECT_EQ(TPartieClient::DiagrammText(partie, 1, 2).toStdString(), "O");
  EXPECT_EQ(TPartieClient::DiagrammText(partie, 1, 3).toStdString(), "1");
  EXPECT_EQ(TPartieClient::DiagrammText(partie, 2, 3).toStdString(), "O");
  EXPECT_EQ(TPartieClient::DiagrammText(partie, 4, 4).toStdString(), "*") << "no disc of the standard start";
}

// Renders the page of a long game into an image: text at the top, the diagram below it.
TEST_F(PartieFensterTest, PageDrawsTheListAndTheDiagramOnOnePage) {
  const TTestSpiel spiel = SpielBisVoll(13, 1);
  TPartieChild fenster("Notation");
  TPartieInterface partie;
  Eintragen(partie, spiel.schritte);
  partie.Beenden();
  partie.SetzeAnzeige(fenster.Anzeige());
  QImage seite(794, 1123, QImage::Format_RGB32);
  seite.fill(Qt::white);
  {
    QPainter dc(&seite);
    QFont schrift(QStringLiteral("Sans"));
    schrift.setPixelSize(12);
    dc.setFont(schrift);
    fenster.Client()->DruckBild(dc, true, seite.rect());
  }
  auto dunkel = [&](const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) n += qGray(seite.pixel(x, y)) < 128 ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(dunkel(QRect(20, 20, 754, 60)), 200);        // heading and moves
  EXPECT_EQ(dunkel(QRect(0, 0, 794, 19)), 0);            // the top margin
  EXPECT_EQ(dunkel(QRect(0, 0, 19, 190)), 0);            // the left margin above the diagram
  EXPECT_GT(dunkel(QRect(50, 225, 200, 200)), 300);      // the move numbers
  EXPECT_EQ(dunkel(QRect(25, 200, 25, 25)), 0);          // the empty corner cell
  EXPECT_EQ(dunkel(QRect(300, 200, 494, 923)), 0);       // nothing right of or below it
  EXPECT_EQ(dunkel(QRect(0, 430, 794, 693)), 0);
  partie.SetzeAnzeige(nullptr);

  // Without a record nothing is printed.
  TPartieChild leer("Notation");
  QImage weiss(200, 200, QImage::Format_RGB32);
  weiss.fill(Qt::white);
  {
    QPainter dc(&weiss);
    leer.Client()->DruckBild(dc, true, weiss.rect());
  }
  EXPECT_EQ(weiss.pixel(100, 100), QColor(Qt::white).rgb());
}

// The page printed to a PDF file is one page; pdftoppm turns it into a PNG of text and
// diagram.
TEST_F(PartieFensterTest, PdfOfALongGameIsOnePage) {
  const std::filesystem::path ordner = einstellungen.Ordner().string() + "-pdf";
  std::filesystem::create_directories(ordner);
  const QString pdf = QString::fromStdString((ordner / "notation.pdf").string());
  const TTestSpiel spiel = SpielMitPass(21, 2, 1);
  TPartieChild fenster("Notation");
  TPartieInterface partie;
  Eintragen(partie, spiel.schritte);
  partie.SetzeAnzeige(fenster.Anzeige());
  {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pdf);
    QPainter dc(&drucker);
    // Screen pixels on paper: logical units of 1/96 inch.
    const double faktor = drucker.resolution() / 96.0;
    dc.scale(faktor, faktor);
    QFont schrift(QStringLiteral("Sans"));
    schrift.setPixelSize(12);
    dc.setFont(schrift);
    const QRect seite(QPoint(0, 0), (QSizeF(drucker.pageRect(QPrinter::DevicePixel).size()) / faktor).toSize());
    fenster.Client()->DruckBild(dc, true, seite);
  }
  partie.SetzeAnzeige(nullptr);
  ASSERT_TRUE(std::filesystem::exists(pdf.toStdString()));
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  if (!info.waitForFinished(20000) || info.exitCode() != 0) GTEST_SKIP() << "pdfinfo is not available";
  EXPECT_TRUE(QString::fromLocal8Bit(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
  QProcess png;
  png.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                         QString::fromStdString((ordner / "seite").string())});
  ASSERT_TRUE(png.waitForFinished(20000));
  const QImage bild(QString::fromStdString((ordner / "seite-1.png").string()));
  ASSERT_FALSE(bild.isNull());
  // 60 dots per inch: a logical unit is 0.625 dots. Text at the top, the diagram at
  // (25, 200) to (250, 425) units, nothing below it.
  auto dunkel = [&](const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) n += qGray(bild.pixel(x, y)) < 160 ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(dunkel(QRect(12, 12, 400, 40)), 50);
  EXPECT_GT(dunkel(QRect(15, 125, 142, 141)), 100);
  EXPECT_EQ(dunkel(QRect(0, 300, bild.width(), bild.height() - 300)), 0);
  EXPECT_FALSE(std::filesystem::exists(ordner / "seite-2.png"));
  std::error_code fehler;
  std::filesystem::remove_all(ordner, fehler);
}

}  // namespace
