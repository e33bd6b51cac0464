// Printing the active child: the enabler, the paint path while printing, one page of the
// board and of the notation written to a PDF file and turned into PNG pages, the scaling
// by screen over printer resolution, the window's size afterwards, cancel, failure and
// the printer set-up.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <string>
#include <utility>

#include "board/Stellung.h"
#include "game/PartieInterface.h"
#include "game/PartieSpiele.h"
#include "ui/AnalyseChild.h"
#include "ui/ApxPrintout.h"
#include "ui/DruckTestHilfen.h"
#include "ui/Drucken.h"
#include "ui/Farben.h"
#include "ui/PartieChild.h"
#include "ui/QtMeldungsBox.h"
#include "ui/SpielfeldChild.h"
#include "ui/SpielfeldClient.h"
#include "ui/UhrChild.h"

namespace {

using druckhilfen::DeckungsAnteil;
using druckhilfen::FarbFlaeche;
using druckhilfen::PdfSeiten;
using druckhilfen::PdftoppmVorhanden;
using druckhilfen::THauptfenster;
using druckhilfen::TZaehlKind;

class DruckenTest : public ::testing::Test {
 protected:
  void SetUp() override { TabellenSicherstellen(); }
  void TearDown() override {
    DruckDialogHakenSetzen({});
    TQtMeldungsBox::TestHakenSetzen({});
  }

  // The print dialog answers OK and directs the job into `pdf`.
  void InDateiDrucken(const QString& pdf, int aufloesung = 0) {
    DruckDialogHakenSetzen([this, pdf, aufloesung](QPrinter& drucker, int befehl) {
      ++dialoge;
      letzterBefehl = befehl;
      drucker.setOutputFormat(QPrinter::PdfFormat);
      drucker.setOutputFileName(pdf);
      if (aufloesung > 0) drucker.setResolution(aufloesung);
      return true;
    });
  }

  TScratchEinstellungen einstellungen{"orvandel-drucken-"};
  TReversiApp app;
  QTemporaryDir ordner;
  int dialoge = 0;
  int letzterBefehl = 0;
};

// ---------------------------------------------------------------------------------------
// The enabler

TEST_F(DruckenTest, EnablerNeedsAPrintableChildOfTheProgram) {
  struct TFall {
    const char* name;
    int kind;  // 0 none, 1 not printable, 2 printable, 3 a plain subwindow
    bool erwartet;
  };
  const TFall faelle[] = {
      {"no child", 0, false},
      {"not printable", 1, false},
      {"printable", 2, true},
      {"plain subwindow", 3, false},
  };
  for (const TFall& fall : faelle) {
    THauptfenster haupt;
    if (fall.kind == 1) haupt.Hinzufuegen(new TZaehlKind("Clock", false));
    if (fall.kind == 2) haupt.Hinzufuegen(new TZaehlKind("Board", true));
    if (fall.kind == 3) {
      auto* fremd = haupt.area->addSubWindow(new QWidget);
      fremd->show();
      haupt.area->setActiveSubWindow(fremd);
    }
    EXPECT_EQ(DruckenMoeglich(haupt.area), fall.erwartet) << fall.name;
  }
  // The enabler made the printer; here it is Qt's PDF output or a system printer.
  ASSERT_NE(app.Drucker(false), nullptr);
  EXPECT_TRUE(app.Drucker(false)->isValid());
}

// The program's four windows: board and notation print, clock and analysis do not.
TEST_F(DruckenTest, EnablerForTheFourWindows) {
  THauptfenster haupt;
  auto* brett = haupt.Hinzufuegen(new TSpielfeldChild("Board"));
  auto* notation = haupt.Hinzufuegen(new TPartieChild("Notation"));
  auto* uhr = haupt.Hinzufuegen(new TUhrChild("Clock"));
  auto* analyse = haupt.Hinzufuegen(new TAnalyseChild("Analysis"));
  const std::pair<QMdiSubWindow*, bool> faelle[] = {{brett, true}, {uhr, false}, {notation, true}, {analyse, false}};
  for (const auto& [kind, erwartet] : faelle) {
    haupt.area->setActiveSubWindow(kind);
    EXPECT_EQ(DruckenMoeglich(haupt.area), erwartet) << kind->windowTitle().toStdString();
  }
}

TEST_F(DruckenTest, EnablerFollowsTheCurrentChild) {
  THauptfenster haupt;
  auto* uhr = haupt.Hinzufuegen(new TZaehlKind("Clock", false));
  auto* brett = haupt.Hinzufuegen(new TZaehlKind("Board", true));
  EXPECT_TRUE(DruckenMoeglich(haupt.area));
  haupt.area->setActiveSubWindow(uhr);
  EXPECT_FALSE(DruckenMoeglich(haupt.area));
  haupt.area->setActiveSubWindow(brett);
  EXPECT_TRUE(DruckenMoeglich(haupt.area));
  brett->close();
  ASSERT_TRUE(WartenBis([&] { return haupt.area->subWindowList().size() == 1; }, 2000));
  haupt.area->setActiveSubWindow(uhr);
  EXPECT_FALSE(DruckenMoeglich(haupt.area));
}

TEST(DruckenOhneAppTest, NothingIsPrintableWithoutTheApplication) {
  TScratchEinstellungen einstellungen("orvandel-drucken-");
  THauptfenster haupt;
  haupt.Hinzufuegen(new TZaehlKind("Board", true));
  EXPECT_FALSE(DruckenMoeglich(haupt.area));
  AktivesFensterDrucken(haupt.area);  // nothing happens
  EXPECT_FALSE(DruckenMoeglich(nullptr));
}

// ---------------------------------------------------------------------------------------
// The paint path

TEST_F(DruckenTest, PrinterVersionOnlyWhilePrinting) {
  struct TFall {
    const char* name;
    bool drucken;
    bool druckerAnlegen;
    QRect rechteck;
    bool druckBild;
  };
  const TFall faelle[] = {
      {"screen, no printer", false, false, QRect(0, 0, 50, 40), false},
      {"screen, printer exists", false, true, QRect(0, 0, 50, 40), false},
      {"printing, no printer", true, false, QRect(0, 0, 50, 40), false},
      {"printing", true, true, QRect(0, 0, 50, 40), true},
      {"printing, empty rectangle", true, true, QRect(0, 0, 0, 40), false},
      {"printing, flat rectangle", true, true, QRect(5, 5, 50, 0), false},
  };
  for (const TFall& fall : faelle) {
    TReversiApp eigene;  // a fresh application: no printer yet
    druckhilfen::TZaehlClient client(true);
    client.resize(60, 60);
    if (fall.druckerAnlegen) eigene.Drucker(true)->setFromTo(2, 3);
    if (fall.drucken) eigene.DruckBeginnen();
    QImage bild(60, 60, QImage::Format_RGB32);
    {
      QPainter dc(&bild);
      client.Malen(dc, true, fall.rechteck);
    }
    EXPECT_EQ(client.druckBilder, fall.druckBild ? 1 : 0) << fall.name;
    EXPECT_EQ(client.bildschirmBilder, fall.druckBild ? 0 : 1) << fall.name;
    if (fall.druckerAnlegen) {
      // The printer version narrows the page range to the one page.
      EXPECT_EQ(eigene.Drucker(false)->fromPage(), fall.druckBild ? 1 : 2) << fall.name;
      EXPECT_EQ(eigene.Drucker(false)->toPage(), fall.druckBild ? 1 : 3) << fall.name;
    }
    if (fall.drucken) eigene.DruckBeenden();
  }
}

TEST_F(DruckenTest, ScreenPaintsTakeThePrinterPathWhilePrinting) {
  THauptfenster haupt;
  auto* kind = haupt.Hinzufuegen(new TZaehlKind("Board", true));
  app.Drucker(true);
  auto* client = kind->Zaehler();
  client->grab();
  EXPECT_GT(client->bildschirmBilder, 0);
  EXPECT_EQ(client->druckBilder, 0);
  app.DruckBeginnen();
  client->grab();
  EXPECT_EQ(client->druckBilder, 1);
  app.DruckBeenden();
  const int vorher = client->bildschirmBilder;
  client->grab();
  EXPECT_EQ(client->bildschirmBilder, vorher + 1);
  EXPECT_EQ(client->druckBilder, 1);
}

// ---------------------------------------------------------------------------------------
// Printing into a PDF file

TEST_F(DruckenTest, BoardPrintsOnOnePageAndKeepsItsSize) {
  THauptfenster haupt;
  auto* brett = haupt.Hinzufuegen(new TSpielfeldChild("Board"));
  TStellung stellung;
  stellung.Grundstellung();
  brett->StellungGeaendert(stellung);
  // Shown and laid out before its size is taken.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt.fenster));
  ASSERT_TRUE(WartenBis([&] { return brett->Client()->isVisible() && !brett->Client()->size().isEmpty(); }, 2000));
  const QSize groesse = brett->Client()->size();
  const QRect rahmen = brett->geometry();
  const QString pdf = ordner.filePath("brett.pdf");
  InDateiDrucken(pdf);

  ASSERT_TRUE(DruckenMoeglich(haupt.area));
  AktivesFensterDrucken(haupt.area);
  EXPECT_EQ(dialoge, 1);
  EXPECT_EQ(letzterBefehl, 113);
  EXPECT_EQ(app.DruckZaehler(), 0);
  EXPECT_EQ(app.Drucker(false)->docName(), QStringLiteral("Board"));
  // The printed window has its former size and repaints normally.
  EXPECT_EQ(brett->Client()->size(), groesse);
  EXPECT_EQ(brett->geometry(), rahmen);
  const QImage bildschirm = brett->Client()->grab().toImage();
  EXPECT_FALSE(FarbFlaeche(bildschirm, AlsQColor(Farbe(kFarbeFeld)), 10).isEmpty());
  ASSERT_TRUE(QFileInfo(pdf).size() > 0);

  if (!PdftoppmVorhanden()) GTEST_SKIP() << "pdftoppm is not installed";
  const std::vector<QImage> seiten = PdfSeiten(pdf, ordner.path());
  ASSERT_EQ(seiten.size(), 1u);
  const QImage& seite = seiten[0];
  EXPECT_GT(DeckungsAnteil(seite), 0.2);
  // The board fills the printed width as it would fill a window of the page's size: a
  // square almost as wide as the printable area, at its top left.
  const QRectF flaeche = app.Drucker(false)->pageRect(QPrinter::Inch);
  const QRect feld = FarbFlaeche(seite, AlsQColor(Farbe(kFarbeFeld)), 30);
  ASSERT_FALSE(feld.isEmpty());
  EXPECT_GT(feld.width(), 0.8 * flaeche.width() * 50);
  EXPECT_LE(feld.width(), flaeche.width() * 50 + 2);
  EXPECT_NEAR(double(feld.height()) / feld.width(), 1.0, 0.05);
  EXPECT_LT(feld.top(), seite.height() / 4);
  // The discs of the start position are on it.
  const QRect schwarz = FarbFlaeche(seite, AlsQColor(Farbe(kFarbeSpieler1)), 30);
  EXPECT_TRUE(feld.intersects(schwarz));
}

TEST_F(DruckenTest, PageIsScaledByScreenOverPrinterResolution) {
  for (const int aufloesung : {72, 300, 600}) {
    THauptfenster haupt;
    auto* kind = haupt.Hinzufuegen(new TZaehlKind("Board", true));
    auto* client = kind->Zaehler();
    const QSize groesse = client->size();
    const QString pdf = ordner.filePath(QStringLiteral("skaliert%1.pdf").arg(aufloesung));
    InDateiDrucken(pdf, aufloesung);
    AktivesFensterDrucken(haupt.area);
    ASSERT_EQ(client->druckBilder, 1) << aufloesung;
    EXPECT_GT(client->zaehlerBeimDruck, 0);
    // One screen pixel covers on paper what it covers on the screen.
    const QRectF zoll = app.Drucker(false)->pageRect(QPrinter::Inch);
    EXPECT_NEAR(client->druckRechteck.width(), zoll.width() * client->logicalDpiX(), 2.0) << aufloesung;
    EXPECT_NEAR(client->druckRechteck.height(), zoll.height() * client->logicalDpiY(), 2.0) << aufloesung;
    EXPECT_EQ(client->druckRechteck.topLeft(), QPoint(0, 0));
    // The window had the scaled page's size while it painted, and has its own again.
    EXPECT_EQ(client->druckGroesse, client->druckRechteck.size());
    EXPECT_EQ(client->size(), groesse);
    EXPECT_EQ(app.DruckZaehler(), 0);
  }
}

TEST_F(DruckenTest, PrintedFrameCoversThePrintableArea) {
  THauptfenster haupt;
  haupt.Hinzufuegen(new TZaehlKind("Board", true));
  const QString pdf = ordner.filePath("rahmen.pdf");
  InDateiDrucken(pdf, 300);
  AktivesFensterDrucken(haupt.area);
  if (!PdftoppmVorhanden()) GTEST_SKIP() << "pdftoppm is not installed";
  const std::vector<QImage> seiten = PdfSeiten(pdf, ordner.path());
  ASSERT_EQ(seiten.size(), 1u);
  // The black frame drawn around the window's rectangle lies on the printable area's
  // border, the red disc in its middle.
  const QRectF zoll = app.Drucker(false)->pageRect(QPrinter::Inch);
  const QRect erwartet(std::lround(zoll.x() * 50), std::lround(zoll.y() * 50), std::lround(zoll.width() * 50),
                       std::lround(zoll.height() * 50));
  const QRect rahmen = FarbFlaeche(seiten[0], Qt::black, 60);
  EXPECT_NEAR(rahmen.left(), erwartet.left(), 2);
  EXPECT_NEAR(rahmen.top(), erwartet.top(), 2);
  EXPECT_NEAR(rahmen.right(), erwartet.right(), 2);
  EXPECT_NEAR(rahmen.bottom(), erwartet.bottom(), 2);
  const QRect scheibe = FarbFlaeche(seiten[0], Qt::red, 60);
  EXPECT_NEAR(scheibe.center().x(), erwartet.center().x(), 3);
  EXPECT_NEAR(scheibe.center().y(), erwartet.center().y(), 3);
}

TEST_F(DruckenTest, LongNotationPrintsOnOnePage) {
  THauptfenster haupt;
  auto* notation = haupt.Hinzufuegen(new TPartieChild("Notation"));
  const TTestSpiel spiel = SpielMitPass(7, 1, 2);
  TPartieInterface partie;
  Eintragen(partie, spiel.schritte);
  partie.Beenden();
  partie.SetzeAnzeige(notation->Anzeige());
  const QSize groesse = notation->widget()->size();
  const QString pdf = ordner.filePath("notation.pdf");
  InDateiDrucken(pdf);
  ASSERT_TRUE(DruckenMoeglich(haupt.area));
  AktivesFensterDrucken(haupt.area);
  EXPECT_EQ(notation->widget()->size(), groesse);
  EXPECT_EQ(app.DruckZaehler(), 0);
  partie.SetzeAnzeige(nullptr);
  if (!PdftoppmVorhanden()) GTEST_SKIP() << "pdftoppm is not installed";
  const std::vector<QImage> seiten = PdfSeiten(pdf, ordner.path());
  ASSERT_EQ(seiten.size(), 1u);
  EXPECT_GT(DeckungsAnteil(seiten[0]), 0.003);
}

TEST_F(DruckenTest, PrintoutLeavesExactlyOnePage) {
  THauptfenster haupt;
  auto* kind = haupt.Hinzufuegen(new TZaehlKind("Board", true));
  QPrinter& drucker = *app.Drucker(true);
  drucker.setOutputFormat(QPrinter::PdfFormat);
  drucker.setOutputFileName(ordner.filePath("seiten.pdf"));
  drucker.setFromTo(0, 0);  // "all pages"
  TApxPrintout printout(drucker, "Board", kind->Zaehler());
  printout.DruckBeginnen();
  // Before the first paint the range follows the lines of the window's font.
  EXPECT_EQ(printout.MinSeite(), 1);
  EXPECT_GE(printout.MaxSeite(), 1);
  EXPECT_EQ(printout.DruckSchrift().family(), QStringLiteral("Arial"));
  EXPECT_EQ(printout.DruckSchrift().pixelSize(), 12);
  ASSERT_TRUE(printout.Drucken());
  EXPECT_EQ(kind->Zaehler()->druckBilder, 1);
  EXPECT_EQ(printout.MaxSeite(), 1);
  EXPECT_FALSE(printout.HatSeite(2));
  // The dialog's choice is left as it was.
  EXPECT_EQ(drucker.fromPage(), 0);
  EXPECT_EQ(drucker.toPage(), 0);

  // A window with a font of its own prints with it.
  QFont eigene(QStringLiteral("Courier New"));
  eigene.setPixelSize(17);
  kind->Zaehler()->setFont(eigene);
  TApxPrintout mitSchrift(drucker, "Board", kind->Zaehler());
  mitSchrift.DruckBeginnen();
  EXPECT_EQ(mitSchrift.DruckSchrift().pixelSize(), 17);
  EXPECT_GT(mitSchrift.ZeilenHoehe(), 12);
}

TEST_F(DruckenTest, LongTitleIsCut) {
  THauptfenster haupt;
  haupt.Hinzufuegen(new TZaehlKind(QString(300, QLatin1Char('x')), true));
  InDateiDrucken(ordner.filePath("titel.pdf"));
  AktivesFensterDrucken(haupt.area);
  EXPECT_EQ(app.Drucker(false)->docName(), QString(259, QLatin1Char('x')));
}

TEST_F(DruckenTest, CancelPrintsNothing) {
  THauptfenster haupt;
  auto* kind = haupt.Hinzufuegen(new TZaehlKind("Board", true));
  const QString pdf = ordner.filePath("abbruch.pdf");
  int zaehlerImDialog = 0;
  DruckDialogHakenSetzen([&](QPrinter& drucker, int) {
    zaehlerImDialog = app.DruckZaehler();
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pdf);
    return false;
  });
  AktivesFensterDrucken(haupt.area);
  EXPECT_EQ(zaehlerImDialog, 1);
  EXPECT_EQ(app.DruckZaehler(), 0);
  EXPECT_EQ(kind->Zaehler()->druckBilder, 0);
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(DruckenTest, PrinterThatCannotOpenIsReported) {
  THauptfenster haupt;
  haupt.Hinzufuegen(new TZaehlKind("Board", true));
  InDateiDrucken(ordner.filePath("fehlt/gibt-es-nicht/x.pdf"));
  std::vector<std::string> meldungen;
  TQtMeldungsBox::TestHakenSetzen([&](const std::string& text, TBoxKnoepfe knoepfe) {
    meldungen.push_back(text);
    EXPECT_EQ(knoepfe, TBoxKnoepfe::Ok);
    return TBoxAntwort::Ok;
  });
  AktivesFensterDrucken(haupt.area);
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0], "The window could not be printed.");
  EXPECT_EQ(app.DruckZaehler(), 0);
}

TEST_F(DruckenTest, PdfPrinterGetsAFileToWrite) {
  THauptfenster haupt;
  haupt.Hinzufuegen(new TZaehlKind("Board", true));
  QPrinter& drucker = *app.Drucker(true);
  if (drucker.outputFormat() != QPrinter::PdfFormat) GTEST_SKIP() << "a system printer is installed";
  drucker.setOutputFileName(QString());
  QString vorschlag;
  DruckDialogHakenSetzen([&](QPrinter& d, int) {
    vorschlag = d.outputFileName();
    return false;
  });
  AktivesFensterDrucken(haupt.area);
  EXPECT_TRUE(vorschlag.endsWith(QStringLiteral("/Board.pdf"))) << vorschlag.toStdString();
}

// The real dialogs open and close without printing when they are cancelled.
TEST_F(DruckenTest, DialogsOpenAndCancel) {
  THauptfenster haupt;
  auto* kind = haupt.Hinzufuegen(new TZaehlKind("Board", true));
  QPrinter& drucker = *app.Drucker(true);
  drucker.setOutputFileName(ordner.filePath("dialog.pdf"));
  for (int befehl : {113, 114}) {
    bool gesehen = false;
    QTimer zu;
    zu.setInterval(20);
    QObject::connect(&zu, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        gesehen = true;
        dialog->reject();
      }
    });
    zu.start();
    if (befehl == 113) {
      AktivesFensterDrucken(haupt.area);
    } else {
      DruckerEinrichten(&haupt.fenster);
    }
    EXPECT_TRUE(gesehen) << befehl;
  }
  // Nothing was printed (screen paints while the dialog is open take the printer path).
  EXPECT_FALSE(QFileInfo::exists(ordner.filePath("dialog.pdf")));
  EXPECT_EQ(app.DruckZaehler(), 0);
  (void)kind;
}

TEST_F(DruckenTest, SetupCreatesThePrinter) {
  EXPECT_EQ(app.Drucker(false), nullptr);
  DruckDialogHakenSetzen([&](QPrinter&, int befehl) {
    letzterBefehl = befehl;
    return true;
  });
  DruckerEinrichten(nullptr);
  EXPECT_EQ(letzterBefehl, 114);
  EXPECT_NE(app.Drucker(false), nullptr);
}

}  // namespace
