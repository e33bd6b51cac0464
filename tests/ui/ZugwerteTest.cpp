// The move values on the board, in the whole program under the offscreen platform: near the
// end of a game every legal square shows the exact value of a plain minimax on the
// reference board, the best ones stand out, the screen shows them and the printed board
// does not; a move clears them at once and the next position gets its own; they pause
// while a computer thinks on its own move and come back after it; while nobody is asked
// (after a take back) the record's side to move is valued; the toggle is remembered.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <QImage>
#include <QPainter>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include "AnalyseTestHilfen.h"
#include "game/PartieSpiele.h"
#include "platform/StringTabelle.h"
#include "search/WurzelTestHilfen.h"
#include "ui/AnalyseDialog.h"
#include "ui/AnalyseSteuerung.h"
#include "ui/Befehle.h"
#include "ui/SpielfeldChild.h"
#include "ui/SpielfeldClient.h"
#include "ui/SpielfeldView.h"
#include "ui/ZugWertAnzeige.h"

namespace {

class ZugwerteTest : public apphilfen::TAnalyseAppTest {
 protected:
  TSpielfeldClient& Brett() { return *Client().Brett()->Client(); }
  // The first entry after which `leer` squares are empty and a move follows.
  static int Bei(const TTestSpiel& spiel, int leer) {
    for (int j = 0; j < spiel.Anzahl(); ++j) {
      if (spiel.brett[static_cast<size_t>(j)].LeereFelder() == leer && !spiel.schritte[static_cast<size_t>(j)].pass) {
        return j;
      }
    }
    return -1;
  }
  bool AlleExakt(int farbe) {
    return WartenBis([&] { return Brett().ZugWerte().farbe == farbe && Brett().ZugWerte().AlleExakt(); });
  }
  // The board as the screen and as the printer draw it.
  QImage Bild(bool bildschirm) {
    QImage bild(Brett().size(), QImage::Format_RGB32);
    QPainter dc(&bild);
    if (bildschirm) {
      Brett().BildschirmBild(dc, true, Brett().rect());
    } else {
      Brett().DruckBild(dc, true, Brett().rect());
    }
    return bild;
  }
};

// The text the board shows for a value of the reference (100 per disc).
std::string Text(int32_t wert) { return ZugWertText(wert).toStdString(); }

bool ZelleGleich(const QImage& a, const QImage& b, const TRechteck& z) {
  for (int y = z.oben; y < z.unten; ++y) {
    for (int x = z.links; x < z.rechts; ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
    }
  }
  return true;
}

TEST(ZugWertTafel, StaysReadableInSmallCellsAndInsideTheCell) {
  const struct {
    int seite;
    int hoehe;  // expected
    int breite;
  } faelle[] = {
      {80, 40, 72},  // half the height, nine tenths of the width
      {40, 20, 36},
      {20, 12, 20},  // the minimum height; the whole width
      {14, 10, 14},  // the cell less its margin
  };
  for (const auto& f : faelle) {
    const TRechteck zelle{100, 200, 100 + f.seite, 200 + f.seite};
    const TRechteck p = ZugWertRechteck(zelle);
    EXPECT_EQ(p.unten - p.oben, f.hoehe) << f.seite;
    EXPECT_EQ(p.rechts - p.links, f.breite) << f.seite;
    EXPECT_TRUE(p.links >= zelle.links && p.rechts <= zelle.rechts && p.oben >= zelle.oben && p.unten <= zelle.unten)
        << f.seite;
  }
}

TEST(ZugWertTafel, TheBestMovesRingNeverCrossesThePlaque) {
  // One best midgame value on a board of the default size and of the smallest.
  for (int seite : {320, 144}) {
    SCOPED_TRACE(seite);
    const TRechteck brett{0, 0, seite, seite};
    TZugWerte w;
    w.farbe = 1;
    w.legal = w.bewertet = uint64_t{1} << 19;
    w.wert[19] = -212;
    QImage mit(seite, seite, QImage::Format_RGB32), ohne(seite, seite, QImage::Format_RGB32);
    for (QImage* bild : {&mit, &ohne}) {
      bild->fill(QColor(0, 128, 0));
      QPainter dc(bild);
      ZugWerteZeichnen(dc, brett, w, QFont());
    }
    // The same picture without the ring: only the value, with a second better move elsewhere.
    const TRechteck zelle = TSpielfeldView::ZellRechteck(brett, TSpielfeldView::ZellenX(19), TSpielfeldView::ZellenY(19));
    const TRechteck tafel = ZugWertRechteck(zelle);
    TZugWerte zweiter = w;
    zweiter.legal = zweiter.bewertet = w.bewertet | (uint64_t{1} << 0);
    zweiter.wert[0] = 400;
    {
      ohne.fill(QColor(0, 128, 0));
      QPainter dc(&ohne);
      ZugWerteZeichnen(dc, brett, zweiter, QFont());
    }
    int ring = 0;
    for (int y = zelle.oben; y < zelle.unten; ++y) {
      for (int x = zelle.links; x < zelle.rechts; ++x) {
        const bool aufTafel = x >= tafel.links && x < tafel.rechts && y >= tafel.oben && y < tafel.unten;
        if (mit.pixel(x, y) == ohne.pixel(x, y)) continue;
        // Inside the plaque the ring changes nothing but, in a small cell, its gold edge.
        if (aufTafel) {
          const bool rand = x <= tafel.links + 2 || x >= tafel.rechts - 3 || y <= tafel.oben + 2 || y >= tafel.unten - 3;
          EXPECT_TRUE(rand) << x << "," << y;
        } else {
          ++ring;
        }
      }
    }
    EXPECT_GT(ring, 0) << "the ring shows beside the plaque";
  }
}

TEST_F(ZugwerteTest, NearTheEndTheBoardShowsTheExactValuesAndAMoveClearsThem) {
  MenschenStarten();
  const TTestSpiel spiel = SpielBisVoll(5, 1);
  const int j = Bei(spiel, 9);
  ASSERT_GE(j, 0);
  Spielen(spiel, j);
  const TReferenzBrett& brett = spiel.brett[static_cast<size_t>(j)];
  const int farbe = spiel.schritte[static_cast<size_t>(j)].farbe;
  Befehl(kBefehlZugwerte);
  EXPECT_TRUE(Frame().Aktion(kBefehlZugwerte)->isChecked());
  ASSERT_TRUE(AlleExakt(farbe));
  EXPECT_EQ(Steuerung().StatusText().toStdString(), LadeString(kStrZugwerteExakt));

  // Each legal square with the minimax value, in whole discs with a sign; the best stand out.
  const TZugWerte& w = Brett().ZugWerte();
  const std::map<int, int32_t> referenz = ZugWerteReferenz(brett, farbe);
  EXPECT_EQ(w.Anzahl(), static_cast<int>(referenz.size()));
  int32_t bester = -kUnendlich;
  for (const auto& [feld, wert] : referenz) bester = std::max(bester, wert);
  for (const auto& [feld, wert] : referenz) {
    ASSERT_TRUE(w.Bewertet(feld)) << FeldName(feld);
    EXPECT_EQ(Text(w.wert[feld]), Text(wert)) << FeldName(feld);
    EXPECT_EQ(((w.BesteFelder() >> feld) & 1) != 0, wert == bester) << FeldName(feld);
  }
  // On the screen, not on the printed board: the pictures differ exactly in those cells.
  const QImage bildschirm = Bild(true), druck = Bild(false);
  for (int feld = 0; feld < 64; ++feld) {
    const TRechteck zelle = TSpielfeldView::ZellRechteck(Brett().BrettRechteck(), TSpielfeldView::ZellenX(feld),
                                                           TSpielfeldView::ZellenY(feld));
    EXPECT_EQ(ZelleGleich(bildschirm, druck, zelle), referenz.count(feld) == 0) << FeldName(feld);
  }

  // A move: the values go before the call returns, and the search of them stops.
  const TSpielSchritt& zug = spiel.schritte[static_cast<size_t>(j)];
  Leitung().ZugVerarbeiten({zug.farbe, zug.feld});
  EXPECT_EQ(Brett().ZugWerte().bewertet, 0u);
  EXPECT_FALSE(Steuerung().ZugAnalyse()->HatAuftrag());
  EXPECT_EQ(Bild(true), Bild(false));
  // Then the next mover's values come.
  const int naechster = spiel.amZug[static_cast<size_t>(j + 1)];
  ASSERT_TRUE(AlleExakt(naechster));
  const std::map<int, int32_t> danach = ZugWerteReferenz(spiel.brett[static_cast<size_t>(j + 1)], naechster);
  for (const auto& [feld, wert] : danach) EXPECT_EQ(Brett().ZugWerte().wert[feld], wert) << FeldName(feld);

  // Off: nothing shown, and the choice is stored.
  Befehl(kBefehlZugwerte);
  EXPECT_FALSE(Frame().Aktion(kBefehlZugwerte)->isChecked());
  EXPECT_EQ(Brett().ZugWerte().bewertet, 0u);
  EXPECT_EQ(LeseZahl(kAuswertungsSchluessel, kZugwerteZeigen, -1), 0);
  EXPECT_TRUE(Steuerung().StatusText().isEmpty());
}

TEST_F(ZugwerteTest, TheValuesPauseWhileTheComputerThinksAndFollowTheRecordWhenNobodyIsAsked) {
  // Player 2 is the stand-in computer that thinks until it is forced.
  apphilfen::SpielerSchreiben({false, true});
  Starten();
  Befehl(kBefehlZugwerte);
  ASSERT_TRUE(WartenBis([&] { return Brett().ZugWerte().farbe == 1 && Brett().ZugWerte().tiefe >= 2; }));
  EXPECT_EQ(Brett().ZugWerte().legal, Leitung().Stellung().LegaleFelder(1));

  // The human moves: the computer thinks, the analysis waits.
  Leitung().ZugVerarbeiten({1, ErsterLegalerZug()});
  Verarbeiten();
  ASSERT_TRUE(Leitung().ComputerDenkt());
  EXPECT_FALSE(Steuerung().ZugAnalyse()->HatAuftrag());
  EXPECT_EQ(Brett().ZugWerte().bewertet, 0u);
  EXPECT_EQ(Steuerung().StatusText().toStdString(), LadeString(kStrZugwertePause));

  // Forced, it plays: the human's values come.
  Befehl(kBefehlZugErzwingen);
  ASSERT_EQ(Leitung().AktiverSpieler(), 1);
  ASSERT_TRUE(WartenBis([&] { return Brett().ZugWerte().farbe == 1 && Brett().ZugWerte().tiefe >= 1; }));
  EXPECT_EQ(Brett().ZugWerte().legal, Leitung().Stellung().LegaleFelder(1));

  // Taken back, nobody is asked: the record's side to move there is valued, the computer's.
  Befehl(kBefehlZurueck);
  ASSERT_EQ(Leitung().AktiverSpieler(), 0);
  ASSERT_EQ(Leitung().Partie().AmZug(), 2);
  ASSERT_TRUE(WartenBis([&] { return Brett().ZugWerte().farbe == 2 && Brett().ZugWerte().tiefe >= 1; }));
  EXPECT_EQ(Brett().ZugWerte().legal, Leitung().Stellung().LegaleFelder(2));
}

// A pasted set-up position: its side to move gets the minimax values, so does the next
// side after a move; the review of the game played from there starts at that position.
TEST_F(ZugwerteTest, APastedSetUpPositionGetsTheMinimaxValuesAndTheReviewStartsThere) {
  MenschenStarten();
  TAufgestellt start;
  bool gefunden = false;
  for (const TAufgestellt& a : ZufallsAufstellungen(23, 60, 86)) {
    const int leer = a.brett.LeereFelder();
    // An empty centre square among the empties, so that one of the moves is a centre one.
    const bool mitteLeer = !a.brett.Inhalt(27) || !a.brett.Inhalt(28) || !a.brett.Inhalt(35) || !a.brett.Inhalt(36);
    if (leer >= 8 && leer <= 10 && mitteLeer && a.brett.LegaleZuege(a.farbe).size() >= 3) {
      start = a;
      gefunden = true;
      break;
    }
  }
  ASSERT_TRUE(gefunden);
  std::string text;
  for (int i = 0; i < 64; ++i) text += "-XO"[start.brett.Inhalt(8 * (i % 8) + i / 8)];
  text += start.farbe == 1 ? " X" : " O";
  QGuiApplication::clipboard()->setText(QString::fromStdString(text + "; a set-up position"));
  Befehl(kBefehlEinfuegen);
  ASSERT_FALSE(Leitung().Partie().IstStandardStart());
  ASSERT_EQ(Leitung().AktiverSpieler(), start.farbe);
  Befehl(kBefehlZugwerte);
  ASSERT_TRUE(AlleExakt(start.farbe));
  std::map<int, int32_t> referenz = ZugWerteReferenz(start.brett, start.farbe);
  ASSERT_EQ(Brett().ZugWerte().Anzahl(), static_cast<int>(referenz.size()));
  int bester = -1;
  for (const auto& [feld, wert] : referenz) {
    EXPECT_EQ(Brett().ZugWerte().wert[feld], wert) << FeldName(feld);
    if (bester < 0 || wert > referenz[bester]) bester = feld;
  }
  // The best move, then the other side's values.
  TReferenzBrett danach = start.brett;
  danach.ZugAusfuehren(bester, start.farbe);
  Leitung().ZugVerarbeiten({start.farbe, bester});
  Verarbeiten();
  const int naechster = danach.HatZug(3 - start.farbe) ? 3 - start.farbe : start.farbe;
  if (danach.HatZug(naechster)) {
    ASSERT_TRUE(AlleExakt(naechster));
    for (const auto& [feld, wert] : ZugWerteReferenz(danach, naechster)) {
      EXPECT_EQ(Brett().ZugWerte().wert[feld], wert) << FeldName(feld);
    }
  }
  // To the end by the lowest squares, then the review: its first position is the start.
  while (Leitung().AktiverSpieler() != 0) {
    Leitung().ZugVerarbeiten({Leitung().AktiverSpieler(), ErsterLegalerZug()});
    Verarbeiten();
  }
  ASSERT_TRUE(Leitung().Partie().IstBeendet());
  Steuerung().PruefungsOptionen().tiefe = 2;
  Steuerung().PruefungsOptionen().exaktAb = 10;
  Befehl(kBefehlPartieAnalysieren);
  ASSERT_TRUE(WartenBis([&] { return !Steuerung().PruefungLaeuft(); }, 30000));
  const std::vector<TPositionsWert>& werte = Steuerung().GeprueftWerte();
  ASSERT_EQ(werte.size(), static_cast<size_t>(Leitung().Partie().Anzahl() + 1));
  EXPECT_EQ(werte[0].farbe, start.farbe);
  EXPECT_EQ(werte[0].besterWert, ExaktReferenz(start.brett, start.farbe));
  EXPECT_EQ(werte[0].gespielterWert, referenz[bester]);
  EXPECT_NE(Steuerung().Graph(), nullptr);
}

// A driver for files of positions ("BOARD SIDE; comments", one a line), run only when
// ORVANDEL_ZUGWERTE_STELLUNGEN names them (separated by ':') and ORVANDEL_CLI the
// command-line program: each position is pasted, the board's values are awaited until all
// are exact, and each must equal the line that `solve POSITION --analysis --complete`
// prints for that move. With ORVANDEL_ZUGWERTE_BILDER a folder, the main window is saved
// there once the values are exact (run under a real display for screenshots).
//   ORVANDEL_ZUGWERTE_STELLUNGEN=../shared/positions/endgame-bench.txt
//   ORVANDEL_CLI=build/tools/orvandel-cli build/tests/ui_tests --gtest_filter='*FileOfPositions*'
TEST_F(ZugwerteTest, EveryValueOfAFileOfPositionsIsTheSolversWhenTheFileIsGiven) {
  const char* dateien = std::getenv("ORVANDEL_ZUGWERTE_STELLUNGEN");
  const char* cli = std::getenv("ORVANDEL_CLI");
  if (dateien == nullptr || cli == nullptr) GTEST_SKIP() << "ORVANDEL_ZUGWERTE_STELLUNGEN and ORVANDEL_CLI not set";
  const char* bilder = std::getenv("ORVANDEL_ZUGWERTE_BILDER");
  MenschenStarten();
  Frame().resize(1100, 760);
  Befehl(kBefehlZugwerte);
  int nummer = 0;
  for (const QString& datei : QString::fromLocal8Bit(dateien).split(':', Qt::SkipEmptyParts)) {
    std::ifstream ein(datei.toStdString());
    ASSERT_TRUE(ein) << datei.toStdString();
    std::string zeile;
    while (std::getline(ein, zeile)) {
      if (zeile.size() < 66 || zeile[0] == '#') continue;
      ++nummer;
      const std::string stellung = zeile.substr(0, 66);
      SCOPED_TRACE(datei.toStdString() + ": " + stellung);
      // The solver's values, move by move.
      std::map<int, int32_t> loeser;
      const std::string befehl = std::string(cli) + " solve '" + stellung + "' --analysis --complete";
      FILE* rohr = popen(befehl.c_str(), "r");
      ASSERT_NE(rohr, nullptr);
      char puffer[256];
      while (std::fgets(puffer, sizeof puffer, rohr) != nullptr) {
        char spalte = 0, reihe = 0;
        int wert = 0;
        if (std::sscanf(puffer, " %c%c: %d discs", &spalte, &reihe, &wert) == 3 && spalte >= 'a' && spalte <= 'h') {
          loeser[8 * (spalte - 'a') + (reihe - '1')] = wert;
        }
      }
      ASSERT_EQ(pclose(rohr), 0) << befehl;
      ASSERT_FALSE(loeser.empty());
      // Pasted into the program: the values on the board once all are exact.
      QGuiApplication::clipboard()->setText(QString::fromStdString(zeile));
      Befehl(kBefehlEinfuegen);
      const int farbe = Leitung().AktiverSpieler();
      QElapsedTimer uhr;
      uhr.start();
      ASSERT_TRUE(WartenBis([&] { return Brett().ZugWerte().farbe == farbe && Brett().ZugWerte().AlleExakt(); },
                            60 * 60 * 1000));
      const TZugWerte w = Brett().ZugWerte();
      int gleich = 0;
      for (const auto& [feld, wert] : loeser) {
        EXPECT_EQ(w.wert[feld], wert * kEinheit) << FeldName(feld);
        gleich += w.wert[feld] == wert * kEinheit ? 1 : 0;
      }
      EXPECT_EQ(w.Anzahl(), static_cast<int>(loeser.size()));
      std::printf("position %d (%d empties): %d of %zu values as the solver's, exact after %.1f s\n", nummer,
                  Leitung().Stellung().Leer(), gleich, loeser.size(), uhr.elapsed() / 1000.0);
      std::fflush(stdout);
      if (bilder != nullptr) {
        Verarbeiten();
        const QString name = QStringLiteral("/zugwerte-%1.png").arg(nummer, 2, 10, QChar('0'));
        Frame().grab().save(QString::fromLocal8Bit(bilder) + name);
      }
    }
  }
  EXPECT_GT(nummer, 0);
}

TEST_F(ZugwerteTest, TheToggleIsRememberedFromOneRunToTheNext) {
  MenschenStarten();
  EXPECT_FALSE(Frame().Aktion(kBefehlZugwerte)->isChecked());
  EXPECT_EQ(Steuerung().ZugAnalyse(), nullptr);
  Befehl(kBefehlZugwerte);
  EXPECT_EQ(LeseZahl(kAuswertungsSchluessel, kZugwerteZeigen, -1), 1);
  Beenden();
  Starten();
  EXPECT_TRUE(Frame().Aktion(kBefehlZugwerte)->isChecked());
  ASSERT_NE(Steuerung().ZugAnalyse(), nullptr);
  ASSERT_TRUE(WartenBis([&] { return Brett().ZugWerte().AlleBewertet(); }));
  // The shortcut toggles it too.
  EXPECT_EQ(Frame().Aktion(kBefehlZugwerte)->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
}

TEST_F(ZugwerteTest, TheOptionsChooseTheShownValuesAndTheReviewsDepth) {
  MenschenStarten();
  const TTestSpiel spiel = SpielBisVoll(5, 1);
  const int j = Bei(spiel, 9);
  ASSERT_GE(j, 0);
  Spielen(spiel, j);
  const int farbe = spiel.schritte[static_cast<size_t>(j)].farbe;
  const std::map<int, int32_t> referenz = ZugWerteReferenz(spiel.brett[static_cast<size_t>(j)], farbe);
  ASSERT_GE(referenz.size(), 3u);
  Befehl(kBefehlZugwerte);
  ASSERT_TRUE(AlleExakt(farbe));

  // The dialog: the best move only, the review at depth 9 and exact from 16 empties.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TAnalyseDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->AuswahlKnopf(TZugwertAuswahl::Alle)->isChecked());
    EXPECT_EQ(dialog->TiefeFeld()->value(), 12);
    EXPECT_EQ(dialog->ExaktFeld()->value(), 20);
    dialog->AuswahlKnopf(TZugwertAuswahl::Bester)->setChecked(true);
    dialog->TiefeFeld()->setValue(9);
    dialog->ExaktFeld()->setValue(16);
    dialog->accept();
  });
  Befehl(kBefehlAnalyseOptionen);
  Verarbeiten();
  EXPECT_EQ(LeseZahl(kAuswertungsSchluessel, kZugwerteAuswahl, -1), 1);
  EXPECT_EQ(Steuerung().PruefungsOptionen().tiefe, 9);
  EXPECT_EQ(Steuerung().PruefungsOptionen().exaktAb, 16);
  // The board shows the best value or values of the reference, no other; the status still
  // counts every move.
  int32_t bester = -kUnendlich;
  for (const auto& [feld, wert] : referenz) bester = std::max(bester, wert);
  const TZugWerte& w = Brett().ZugWerte();
  for (const auto& [feld, wert] : referenz) {
    EXPECT_EQ(w.Bewertet(feld), WertInSteinen(wert) == WertInSteinen(bester)) << FeldName(feld);
  }
  EXPECT_EQ(Steuerung().StatusText().toStdString(), LadeString(kStrZugwerteExakt));

  // Cancel changes nothing; the next start reads the choice back.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TAnalyseDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->AuswahlKnopf(TZugwertAuswahl::Bester)->isChecked());
    dialog->AuswahlKnopf(TZugwertAuswahl::Alle)->setChecked(true);
    dialog->reject();
  });
  Befehl(kBefehlAnalyseOptionen);
  EXPECT_EQ(Steuerung().Einstellungen().auswahl, TZugwertAuswahl::Bester);
  Beenden();
  Starten();
  EXPECT_EQ(Steuerung().Einstellungen().auswahl, TZugwertAuswahl::Bester);
  EXPECT_EQ(Steuerung().PruefungsOptionen().tiefe, 9);
}

TEST_F(ZugwerteTest, AHintCoversTheStatusOfTheValuesUntilItGoes) {
  MenschenStarten();
  Befehl(kBefehlZugwerte);
  QStatusBar* leiste = Frame().statusBar();
  QWidget* feld = leiste->findChild<QWidget*>(QStringLiteral("Zugwertstatus"));
  ASSERT_NE(feld, nullptr);
  ASSERT_TRUE(WartenBis([&] { return feld->isVisible() && Brett().ZugWerte().tiefe >= 1; }));
  // A menu item's hint, as the menu sends it: the hint alone shows.
  const QString tipp = Frame().Aktion(kBefehlNeuesSpiel)->statusTip();
  QStatusTipEvent zeigen(tipp);
  QCoreApplication::sendEvent(&Frame(), &zeigen);
  EXPECT_EQ(leiste->currentMessage(), tipp);
  EXPECT_FALSE(feld->isVisible());
  // Deeper values come and the status follows them, still under the hint.
  const int tiefe = Brett().ZugWerte().tiefe;
  ASSERT_TRUE(WartenBis([&] { return Brett().ZugWerte().tiefe > tiefe; }));
  Steuerung().Abgleichen();
  Verarbeiten();
  EXPECT_EQ(leiste->currentMessage(), tipp);
  EXPECT_FALSE(feld->isVisible());
  // The hint goes: the status of the values is back.
  QStatusTipEvent weg{QString()};
  QCoreApplication::sendEvent(&Frame(), &weg);
  EXPECT_TRUE(leiste->currentMessage().isEmpty());
  EXPECT_TRUE(feld->isVisible());
  EXPECT_FALSE(Steuerung().StatusText().isEmpty());
}

}  // namespace
