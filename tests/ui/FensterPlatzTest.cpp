// Window places on the screen: a stored main-window or child place that lies off the
// screen or off the MDI area comes back inside it, the first start on a screen of half
// the size (scale factor 2 on 1600 x 1000 pixels) shows every window whole, and the
// fitting and scaling rules case by case.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>

#include "ReversiAppTestHilfen.h"
#include "ui/AnalyseSteuerung.h"
#include "ui/BewertungsChild.h"
#include "ui/FensterPlatz.h"

namespace {

using apphilfen::TAppTest;

// Set in the copy of this program that the test of the halved screen starts.
constexpr const char* kHalberBildschirm = "ORVANDEL_HALBER_BILDSCHIRM";

class FensterPlatzTest : public TAppTest {
 protected:
  static QRect Bildschirm() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // The part of the MDI area that shows children, in their coordinates.
  QRect Flaeche() { return Client().viewport()->rect(); }
  void ErwarteInFlaeche(QMdiSubWindow* fenster, const char* name) {
    ASSERT_NE(fenster, nullptr) << name;
    EXPECT_TRUE(Flaeche().contains(fenster->geometry()))
        << name << " at " << fenster->x() << "," << fenster->y() << " " << fenster->width() << "x"
        << fenster->height() << ", area " << Flaeche().width() << "x" << Flaeche().height();
  }
  static void PlatzSchreiben(const char* schluessel, const TRechteck& r) {
    TPlatzierung platz;
    platz.normal = r;
    SchreibePlatzierung(schluessel, platz);
  }
};

TEST_F(FensterPlatzTest, AMainWindowStoredOffTheScreenComesBackOnIt) {
  const QRect schirm = Bildschirm();
  // Each stored place leaves at most a strip of the window on the screen.
  const struct {
    const char* name;
    TRechteck platz;
  } faelle[] = {
      {"right edge", {schirm.right() - 79, 30, schirm.right() - 79 + 600, 530}},
      {"beyond the right", {schirm.right() + 400, 30, schirm.right() + 1000, 530}},
      {"above and left", {-2000, -1500, -1400, -1000}},
      {"below", {40, schirm.bottom() - 20, 640, schirm.bottom() + 480}},
  };
  for (const auto& fall : faelle) {
    PlatzSchreiben("Position\\Orvandel", fall.platz);
    Starten();
    EXPECT_TRUE(schirm.contains(Frame().geometry())) << fall.name;
    // Small enough to fit, it keeps its size.
    EXPECT_EQ(Frame().size(), QSize(600, 500)) << fall.name;
    Beenden();
  }
}

TEST_F(FensterPlatzTest, AChildStoredOffTheAreaComesBackInIt) {
  PlatzSchreiben("Position\\Notation", {3000, 2500, 3180, 2700});
  PlatzSchreiben("Position\\Uhr", {-900, 40, -700, 140});
  Starten();
  ErwarteInFlaeche(Client().Notation(), "notation");
  EXPECT_EQ(Client().Notation()->size(), QSize(180, 200));
  ErwarteInFlaeche(Client().Uhr(), "clock");
  EXPECT_EQ(Client().Uhr()->size(), QSize(200, 100));
  // The others are where they were stored, or at their default places.
  EXPECT_EQ(Client().Brett()->geometry(), QRect(0, 0, 400, 400));
}

TEST_F(FensterPlatzTest, TheFirstStartOnAScreenOfHalfTheSizeShowsEveryWindowWhole) {
  if (qEnvironmentVariableIsEmpty(kHalberBildschirm)) {
    // This test again, in a program of its own on a 1600 x 1000 screen at scale factor 2.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString konfiguration = ordner.filePath(QStringLiteral("bildschirm.json"));
    QFile datei(konfiguration);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(R"({"screens": [{"name": "halb", "x": 0, "y": 0, "width": 1600, "height": 1000,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    datei.close();
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + konfiguration);
    umgebung.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    umgebung.insert(QString::fromLatin1(kHalberBildschirm), QStringLiteral("1"));
    QProcess programm;
    programm.setProcessEnvironment(umgebung);
    programm.setProcessChannelMode(QProcess::MergedChannels);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    programm.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
    ASSERT_TRUE(programm.waitForFinished(120000));
    const QString ausgabe = QString::fromLocal8Bit(programm.readAll());
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("[  PASSED  ] 1 test"))) << ausgabe.toStdString();
    return;
  }
  ASSERT_EQ(Bildschirm().size(), QSize(800, 500));
  Starten();
  EXPECT_TRUE(Bildschirm().contains(Frame().frameGeometry()))
      << Frame().frameGeometry().x() << "," << Frame().frameGeometry().y() << " " << Frame().frameGeometry().width()
      << "x" << Frame().frameGeometry().height() << ", inside " << Frame().width() << "x" << Frame().height();
  // The window system has told no frame: room is kept for its title bar and edges.
  EXPECT_TRUE(Bildschirm().contains(Frame().geometry().marginsAdded(kRahmenReserve)));
  EXPECT_TRUE(Frame().statusBar()->isVisible());
  ErwarteInFlaeche(Client().Brett(), "board");
  ErwarteInFlaeche(Client().Notation(), "notation");
  ErwarteInFlaeche(Client().Uhr(), "clock");
  ErwarteInFlaeche(Client().Analyse(), "analysis");
  // The default layout shrank as a whole: the board stays square, and the windows lie side
  // by side as they do at their full size.
  EXPECT_EQ(Client().Brett()->width(), Client().Brett()->height());
  EXPECT_LT(Client().Brett()->width(), 400);
  const std::vector<QMdiSubWindow*> alle = {Client().Brett(), Client().Notation(), Client().Uhr(), Client().Analyse()};
  for (size_t i = 0; i < alle.size(); ++i) {
    for (size_t k = 0; k < i; ++k) {
      EXPECT_FALSE(alle[i]->geometry().intersects(alle[k]->geometry()))
          << alle[i]->windowTitle().toStdString() << " on " << alle[k]->windowTitle().toStdString();
    }
  }
  // What was fitted is what the next start finds, and then keeps.
  Beenden();
  TPlatzierung haupt;
  LesePlatzierung("Position\\Orvandel", TRechteck{}, haupt);
  EXPECT_LE(haupt.normal.rechts, 800);
  EXPECT_LE(haupt.normal.unten, 500);
}

TEST_F(FensterPlatzTest, ALayoutOfALargerScreenLeavesTheBoardFree) {
  // Stored on a screen of 1920 x 1080: a large board, the others right of it and below.
  PlatzSchreiben("Position\\Spielfeld", {0, 0, 760, 760});
  PlatzSchreiben("Position\\Notation", {770, 0, 1070, 600});
  PlatzSchreiben("Position\\Uhr", {770, 610, 970, 710});
  PlatzSchreiben("Position\\Analyse", {1080, 0, 1460, 900});
  PlatzSchreiben("Position\\Bewertungsgraph", {0, 770, 1460, 1000});
  SchreibeText(kAuswertungsSchluessel, kGraphFenster, "Ja");
  Starten();
  TMDIChild_Reversi* graph = Client().AnalyseSteuerung().Graph();
  ASSERT_NE(graph, nullptr);
  // The board shrinks as a square into the area; no other window covers it.
  const QRect brett = Client().Brett()->geometry();
  EXPECT_EQ(brett.width(), brett.height());
  ErwarteInFlaeche(Client().Brett(), "board");
  const std::vector<std::pair<const char*, QMdiSubWindow*>> andere = {
      {"notation", Client().Notation()}, {"clock", Client().Uhr()}, {"analysis", Client().Analyse()}, {"graph", graph}};
  for (const auto& [name, fenster] : andere) {
    ErwarteInFlaeche(fenster, name);
    EXPECT_FALSE(fenster->geometry().intersects(brett)) << name;
  }
}

TEST(FensterPlatzRechnungTest, ANewWindowGoesBesideTheBoardWhereThereIsRoom) {
  const QRect flaeche(0, 0, 800, 560);
  const QRect brett(0, 0, 400, 400);
  const struct {
    const char* name;
    QSize wunsch, minimum;
    std::vector<QRect> belegt;
    QRect erwartet;
  } faelle[] = {
      {"free below, wide", {780, 200}, {240, 140}, {}, {0, 400, 780, 160}},
      {"free right, tall", {300, 500}, {160, 140}, {}, {400, 0, 300, 500}},
      {"below taken: right of the board", {300, 300}, {160, 140}, {{0, 400, 800, 160}}, {400, 0, 300, 300}},
      {"the first free place right of another", {200, 200}, {160, 140}, {{400, 0, 200, 560}, {0, 400, 400, 160}},
       {600, 0, 200, 200}},
      {"no free place: over the others, on the side with the most room", {780, 200}, {240, 140},
       {{400, 0, 380, 540}, {0, 400, 800, 160}}, {0, 400, 780, 160}},
      {"shorter, to stay above another", {410, 540}, {280, 240}, {{0, 400, 780, 160}}, {400, 0, 400, 400}},
      {"narrower, to stay left of another", {500, 150}, {240, 140}, {{0, 400, 200, 160}, {400, 0, 400, 400}, {600, 400, 200, 160}},
       {200, 400, 400, 150}},
      {"no room on either side for the minimum", {300, 300}, {500, 200}, {}, {}},
  };
  for (const auto& f : faelle) {
    const QRect platz = PlatzNebenBrett(f.wunsch, f.minimum, brett, f.belegt, flaeche);
    EXPECT_EQ(platz, f.erwartet) << f.name;
    if (!platz.isEmpty()) {
      EXPECT_FALSE(platz.intersects(brett)) << f.name;
      EXPECT_TRUE(flaeche.contains(platz)) << f.name;
    }
  }
}

TEST(FensterPlatzRechnungTest, APlaceInsideStaysAndOneOutsideMovesTheLeastDistance) {
  const QRect rahmen(0, 0, 800, 500);
  const struct {
    QRect platz, erwartet;
  } faelle[] = {
      {{10, 20, 300, 200}, {10, 20, 300, 200}},      // inside
      {{0, 0, 800, 500}, {0, 0, 800, 500}},          // exactly the frame
      {{720, 30, 600, 400}, {200, 30, 600, 400}},    // an 80-pixel strip on the right
      {{-50, -10, 300, 200}, {0, 0, 300, 200}},      // above and left
      {{30, 30, 810, 650}, {0, 0, 800, 500}},        // larger than the frame
      {{5000, 400, 300, 200}, {500, 300, 300, 200}}, // far off, beyond a corner
      {{100, 450, 900, 100}, {0, 400, 800, 100}},    // too wide and below
  };
  for (const auto& f : faelle) EXPECT_EQ(InRahmenEinpassen(f.platz, rahmen), f.erwartet) << f.platz.x() << "," << f.platz.y();
  // A frame off the origin.
  EXPECT_EQ(InRahmenEinpassen({0, 0, 100, 100}, {1280, 24, 800, 476}), QRect(1280, 24, 100, 100));
}

TEST(FensterPlatzRechnungTest, TheDefaultPlaceShrinksByTheLargestFactorThatFits) {
  const struct {
    QRect platz;
    QSize minimum, flaeche;
    double massstab;
  } faelle[] = {
      {{0, 0, 400, 400}, {200, 200}, {800, 600}, 1.0},     // fits
      {{0, 0, 400, 400}, {200, 200}, {800, 300}, 0.75},    // the scaled end bounds it
      {{0, 400, 200, 100}, {135, 70}, {800, 500}, 1.0},    // just fits
      {{200, 400, 200, 140}, {160, 140}, {800, 418}, (418.0 - 140) / 400},  // the minimum bounds it
      {{0, 0, 400, 400}, {200, 200}, {800, 150}, 0.0},     // not even the minimum fits
  };
  for (const auto& f : faelle) {
    const double massstab = PassenderMassstab(f.platz, f.minimum, f.flaeche);
    EXPECT_DOUBLE_EQ(massstab, f.massstab) << f.platz.y() << " in " << f.flaeche.height();
    if (massstab > 0) {
      EXPECT_TRUE(QRect(QPoint(0, 0), f.flaeche).contains(Skaliert(f.platz, massstab, f.minimum))) << f.platz.y();
    }
  }
  // Scaled edges keep neighbours side by side, and the minimum holds.
  const double massstab = 0.695;
  EXPECT_EQ(Skaliert({0, 0, 400, 400}, massstab, {200, 200}).right() + 1, Skaliert({400, 0, 380, 540}, massstab, {}).left());
  EXPECT_EQ(Skaliert({200, 400, 200, 140}, massstab, {160, 140}).size(), QSize(160, 140));
}

}  // namespace
