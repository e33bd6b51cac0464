// The print preview: the frame over the main window while the main window is hidden, the
// bar's buttons in their order with their enabling and the page text, the page image,
// and the main window back at the preview's rectangle after the close button or the
// close box.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "board/Stellung.h"

#include "ui/ApxPreviewWin.h"
#include "ui/DruckTestHilfen.h"
#include "ui/Drucken.h"
#include "ui/Glyphen.h"
#include "ui/Farben.h"
#include "ui/SpielfeldChild.h"
#include "ui/SpielfeldClient.h"

namespace {

using druckhilfen::DeckungsAnteil;
using druckhilfen::FarbFlaeche;
using druckhilfen::THauptfenster;
using druckhilfen::TZaehlKind;

TApxPreviewWin* OffeneVorschau() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* vorschau = qobject_cast<TApxPreviewWin*>(w);
    if (vorschau != nullptr && vorschau->isVisible()) return vorschau;
  }
  return nullptr;
}

class DruckvorschauTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TabellenSicherstellen();
    app.Drucker(true)->setOutputFormat(QPrinter::PdfFormat);
  }

  // Runs the preview of the current child; `waehrend` runs once the preview is shown,
  // and must close it (a guard closes it after 5 s so that a fault cannot hang the test).
  void VorschauLaufen(THauptfenster& haupt, const std::function<void(TApxPreviewWin&)>& waehrend) {
    bool gelaufen = false;
    QTimer pruefen;
    pruefen.setInterval(10);
    QObject::connect(&pruefen, &QTimer::timeout, [&] {
      TApxPreviewWin* vorschau = OffeneVorschau();
      if (vorschau == nullptr || gelaufen) return;
      gelaufen = true;
      pruefen.stop();
      waehrend(*vorschau);
    });
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] {
      if (TApxPreviewWin* vorschau = OffeneVorschau()) vorschau->close();
    });
    pruefen.start();
    notbremse.start(5000);
    Druckvorschau(haupt.area, &haupt.fenster);
    EXPECT_TRUE(gelaufen);
    EXPECT_EQ(OffeneVorschau(), nullptr);
  }

  TScratchEinstellungen einstellungen{"orvandel-vorschau-"};
  TReversiApp app;
};

TEST_F(DruckvorschauTest, OpensOverTheHiddenMainWindowAndCloses) {
  THauptfenster haupt;
  auto* kind = haupt.Hinzufuegen(new TZaehlKind("Board", true));
  const QSize groesse = kind->Zaehler()->size();
  const QRect vorher = haupt.fenster.geometry();
  QRect verschoben;
  VorschauLaufen(haupt, [&](TApxPreviewWin& vorschau) {
    EXPECT_EQ(vorschau.windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_EQ(vorschau.geometry(), vorher);
    EXPECT_FALSE(haupt.fenster.isVisible());
    EXPECT_EQ(app.DruckZaehler(), 1);
    EXPECT_TRUE(vorschau.isModal() || vorschau.windowModality() == Qt::ApplicationModal);
    // The page is the printer version of the child, drawn at the page's scale.
    EXPECT_GT(kind->Zaehler()->druckBilder, 0);
    EXPECT_EQ(kind->Zaehler()->size(), groesse);
    // The user moves the preview; the main window comes back there.
    verschoben = vorher.translated(25, 15);
    vorschau.setGeometry(verschoben);
    QToolBar* leiste = vorschau.findChild<QToolBar*>();
    ASSERT_NE(leiste, nullptr);
    QWidget* knopf = leiste->widgetForAction(vorschau.Aktion(kVorschauSchliessen));
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
  });
  EXPECT_TRUE(haupt.fenster.isVisible());
  EXPECT_EQ(haupt.fenster.geometry(), verschoben);
  EXPECT_EQ(app.DruckZaehler(), 0);
  EXPECT_EQ(kind->Zaehler()->size(), groesse);
}

TEST_F(DruckvorschauTest, CloseBoxEndsThePreviewToo) {
  THauptfenster haupt;
  haupt.Hinzufuegen(new TZaehlKind("Board", true));
  QPointer<TApxPreviewWin> gesehen;
  VorschauLaufen(haupt, [&](TApxPreviewWin& vorschau) {
    gesehen = &vorschau;
    vorschau.close();
  });
  EXPECT_TRUE(haupt.fenster.isVisible());
  // The preview is destroyed once it has closed.
  EXPECT_TRUE(gesehen.isNull());
  EXPECT_EQ(app.DruckZaehler(), 0);
}

TEST_F(DruckvorschauTest, NothingHappensWithoutAPrintableChild) {
  THauptfenster haupt;
  haupt.Hinzufuegen(new TZaehlKind("Clock", false));
  Druckvorschau(haupt.area, &haupt.fenster);
  EXPECT_TRUE(haupt.fenster.isVisible());
  EXPECT_EQ(OffeneVorschau(), nullptr);
  EXPECT_EQ(app.DruckZaehler(), 0);
}

TEST_F(DruckvorschauTest, BarHoldsTheButtonsInOrder) {
  THauptfenster haupt;
  haupt.Hinzufuegen(new TZaehlKind("Board", true));
  TApxPreviewWin vorschau(*app.Drucker(true), "Board", haupt.area->currentSubWindow()->widget());
  QToolBar* leiste = vorschau.findChild<QToolBar*>();
  ASSERT_NE(leiste, nullptr);
  // Left to right: a button is its command, a gap its width, the text field 0.
  std::vector<int> folge;
  for (QAction* aktion : leiste->actions()) {
    QWidget* w = leiste->widgetForAction(aktion);
    bool knopf = false;
    for (int befehl : {kVorschauZurueck, kVorschauVor, kVorschauEineSeite, kVorschauZweiSeiten, kVorschauDrucken,
                       kVorschauSchliessen}) {
      if (vorschau.Aktion(befehl) == aktion) {
        folge.push_back(befehl);
        knopf = true;
      }
    }
    if (knopf) continue;
    if (qobject_cast<QLineEdit*>(w) != nullptr) {
      folge.push_back(0);
    } else if (w != nullptr) {
      folge.push_back(-w->width());
    }
  }
  const std::vector<int> erwartet = {24500, 24501, -6, 24502, 24503, -12, 0, -20, 113, -20, 24505};
  EXPECT_EQ(folge, erwartet);
  // The glyphs are the program's pictures (24604 a printer for Print).
  EXPECT_EQ(vorschau.Aktion(kVorschauDrucken)->icon().pixmap(24, 24).toImage(),
            Glyphe(24604).pixmap(24, 24).toImage());
  // The text field holds ten characters.
  auto* feld = vorschau.findChild<QLineEdit*>();
  ASSERT_NE(feld, nullptr);
  EXPECT_TRUE(feld->isReadOnly());
  EXPECT_GE(feld->width(), feld->fontMetrics().horizontalAdvance(QStringLiteral("Page 1 - 2")));
}

TEST_F(DruckvorschauTest, PageTextAndEnabling) {
  THauptfenster haupt;
  haupt.Hinzufuegen(new TZaehlKind("Board", true));
  app.DruckBeginnen();
  TApxPreviewWin vorschau(*app.Drucker(true), "Board", haupt.area->currentSubWindow()->widget());
  auto* feld = vorschau.findChild<QLineEdit*>();
  auto an = [&](int befehl) { return vorschau.Aktion(befehl)->isEnabled(); };
  // The first text, then one page and two pages.
  struct TSchritt {
    int befehl;  // 0: the state on opening
    const char* text;
    int erste, zweite;
    bool zurueck, vor;
  };
  const TSchritt schritte[] = {
      {0, "Page 1", 1, 1, false, false},
      {kVorschauZweiSeiten, "Page 1 - 2", 1, 2, false, false},
      {kVorschauVor, "Page 1 - 2", 1, 2, false, false},  // disabled: nothing moves
      {kVorschauEineSeite, "Page 1", 1, 1, false, false},
      {kVorschauZurueck, "Page 1", 1, 1, false, false},
  };
  for (const TSchritt& s : schritte) {
    if (s.befehl != 0) vorschau.Aktion(s.befehl)->trigger();
    EXPECT_EQ(feld->text().toStdString(), s.text) << s.befehl;
    EXPECT_EQ(vorschau.SeitenText(), feld->text());
    EXPECT_EQ(vorschau.ErsteSeite(), s.erste) << s.befehl;
    EXPECT_EQ(vorschau.ZweiteSeite(), s.zweite) << s.befehl;
    EXPECT_EQ(an(kVorschauZurueck), s.zurueck) << s.befehl;
    EXPECT_EQ(an(kVorschauVor), s.vor) << s.befehl;
    EXPECT_TRUE(an(kVorschauEineSeite));
    EXPECT_TRUE(an(kVorschauZweiSeiten));
    EXPECT_TRUE(an(kVorschauDrucken));
    EXPECT_TRUE(an(kVorschauSchliessen));
  }
  // There is one page: the second place of the two-page view stays empty.
  EXPECT_FALSE(vorschau.SeitenBild(0).isNull());
  vorschau.Aktion(kVorschauZweiSeiten)->trigger();
  EXPECT_TRUE(vorschau.SeitenBild(1).isNull());
  app.DruckBeenden();
}

TEST_F(DruckvorschauTest, PageImageShowsThePrintedBoard) {
  THauptfenster haupt;
  auto* brett = haupt.Hinzufuegen(new TSpielfeldChild("Board"));
  TStellung stellung;
  stellung.Grundstellung();
  brett->StellungGeaendert(stellung);
  const QSize groesse = brett->Client()->size();
  app.DruckBeginnen();
  TApxPreviewWin vorschau(*app.Drucker(true), "Board", brett->Client());
  app.DruckBeenden();
  auto pruefen = [&](const char* fall) {
    const QImage& seite = vorschau.SeitenBild(0);
    ASSERT_FALSE(seite.isNull()) << fall;
    // The sheet has the paper's proportions; the board is a square across the printed width.
    const QSizeF papier = app.Drucker(false)->paperRect(QPrinter::Inch).size();
    EXPECT_NEAR(double(seite.height()) / seite.width(), papier.height() / papier.width(), 0.01) << fall;
    const QRect feld = FarbFlaeche(seite, AlsQColor(Farbe(kFarbeFeld)), 20);
    ASSERT_FALSE(feld.isEmpty()) << fall;
    const double breite = app.Drucker(false)->pageRect(QPrinter::Inch).width() / papier.width() * seite.width();
    EXPECT_GT(feld.width(), 0.8 * breite) << fall;
    EXPECT_NEAR(double(feld.height()) / feld.width(), 1.0, 0.05) << fall;
    EXPECT_GT(DeckungsAnteil(seite), 0.2) << fall;
    EXPECT_EQ(brett->Client()->size(), groesse) << fall;
  };
  pruefen("main window shown");
  // The pages drawn again while the main window is hidden, as during the preview's run.
  haupt.fenster.hide();
  app.DruckBeginnen();
  vorschau.Aktion(kVorschauZweiSeiten)->trigger();
  app.DruckBeenden();
  pruefen("main window hidden");
  haupt.fenster.show();
  EXPECT_TRUE(WartenBis([&] { return brett->Client()->size() == groesse; }, 1000));
}

}  // namespace
