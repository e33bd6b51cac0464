// The splash window: phases and milestones mapped onto the gauge, the window's form, and
// the start-up picture.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <vector>

#include "UiTestHilfen.h"
#include "ui/SplashWindow.h"

namespace {

constexpr int kMeilensteine[] = {1, 2, 60, 87, 98, 100};

std::unique_ptr<TSplashWindow> Splash(uint32_t stil = kSplashSchrumpfen | kSplashGauge) {
  auto s = std::make_unique<TSplashWindow>(SplashBild(), 0, 0, stil, 0, "Orvandel");
  for (int m : kMeilensteine) s->AddMilestone(m);
  return s;
}

// The gauge by the rule written out plainly: phase s of n milestones M[1..n], p percent.
int Erwartet(const std::vector<int>& m, int s, int p) {
  const int n = static_cast<int>(m.size());
  int g;
  if (n < s) {
    g = 100;
  } else if (s <= 1) {
    g = m[0] * p / 100;
  } else if (m[s - 1] > m[s - 2]) {
    g = m[s - 2] + (m[s - 1] - m[s - 2]) * p / 100;
  } else {
    g = m[s - 1];
  }
  return std::clamp(g, 0, 100);
}

TEST(SplashWindowTest, GaugeEndsEachPhaseAtItsMilestone) {
  auto s = Splash();
  std::vector<int> gesehen;
  for (int phase = 1; phase <= 6; ++phase) {
    s->NextStage();
    EXPECT_EQ(s->Phase(), phase);
    s->SetStagePercent(100);
    gesehen.push_back(s->GaugeWert());
  }
  EXPECT_EQ(gesehen, (std::vector<int>{1, 2, 60, 87, 98, 100}));
}

TEST(SplashWindowTest, StartUpSequenceMovesMonotonicallyAndMatchesTheRule) {
  // As at start-up: phase 1 reports 100 at once, the table steps report their own ranges.
  auto s = Splash();
  const std::vector<int> m(std::begin(kMeilensteine), std::end(kMeilensteine));
  int letzter = 0;
  for (int phase = 1; phase <= 6; ++phase) {
    s->NextStage();
    for (int p = 0; p <= 100; p += 7) {
      s->SetStagePercent(p);
      EXPECT_EQ(s->GaugeWert(), Erwartet(m, phase, p)) << phase << " " << p;
      EXPECT_GE(s->GaugeWert(), letzter);
      letzter = s->GaugeWert();
    }
    s->SetStagePercent(100);
    EXPECT_EQ(s->GaugeWert(), m[phase - 1]);
  }
  // Phase 3 half done: 2 + 58 * 50 / 100.
  auto t = Splash();
  t->NextStage();
  t->NextStage();
  t->NextStage();
  t->SetStagePercent(50);
  EXPECT_EQ(t->GaugeWert(), 31);
  t->SetStagePercent(99);
  EXPECT_EQ(t->GaugeWert(), 59);
}

TEST(SplashWindowTest, APhaseReportingZeroShowsTheEndOfThePreviousOne) {
  auto s = Splash();
  for (int phase = 1; phase <= 6; ++phase) {
    s->NextStage();
    s->SetStagePercent(0);
    EXPECT_EQ(s->GaugeWert(), phase == 1 ? 0 : kMeilensteine[phase - 2]) << phase;
  }
}

TEST(SplashWindowTest, PhaseZeroUsesTheFirstMilestone) {
  auto s = std::make_unique<TSplashWindow>(SplashBild(), 0, 0, kSplashSchrumpfen | kSplashGauge, 0, "Orvandel");
  s->AddMilestone(40);
  s->AddMilestone(90);
  EXPECT_EQ(s->Phase(), 0);
  s->SetStagePercent(50);
  EXPECT_EQ(s->GaugeWert(), 20);
  s->SetStagePercent(100);
  EXPECT_EQ(s->GaugeWert(), 40);
}

TEST(SplashWindowTest, MoreStagesThanMilestonesShowOneHundred) {
  auto s = Splash();
  for (int i = 0; i < 7; ++i) s->NextStage();
  for (int p : {0, 1, 50, 100}) {
    s->SetStagePercent(p);
    EXPECT_EQ(s->GaugeWert(), 100) << p;
  }
  for (int i = 0; i < 5; ++i) s->NextStage();
  s->SetStagePercent(0);
  EXPECT_EQ(s->GaugeWert(), 100);
}

TEST(SplashWindowTest, AMilestoneNotAboveThePreviousHoldsTheGauge) {
  auto s = std::make_unique<TSplashWindow>(SplashBild(), 0, 0, kSplashSchrumpfen | kSplashGauge, 0, "Orvandel");
  for (int m : {30, 30, 20, 120}) s->AddMilestone(m);
  const std::vector<int> m = {30, 30, 20, 120};
  for (int phase = 1; phase <= 5; ++phase) {
    s->NextStage();
    for (int p : {0, 33, 100}) {
      s->SetStagePercent(p);
      EXPECT_EQ(s->GaugeWert(), Erwartet(m, phase, p)) << phase << " " << p;
    }
  }
  // Values beyond the gauge are clamped to it: phase 4 at 100 % is 120 -> 100.
}

TEST(SplashWindowTest, WithoutGaugeReportsDoNothing) {
  auto s = Splash(kSplashSchrumpfen);
  EXPECT_EQ(s->Gauge(), nullptr);
  s->NextStage();
  s->SetStagePercent(100);
  EXPECT_EQ(s->GaugeWert(), -1);
}

TEST(SplashWindowTest, EachReportProcessesWaitingEvents) {
  auto s = Splash();
  s->NextStage();
  bool gelaufen = false;
  QTimer::singleShot(0, [&] { gelaufen = true; });
  s->SetStagePercent(10);
  EXPECT_TRUE(gelaufen);
  // Without a gauge nothing is processed.
  auto ohne = Splash(kSplashSchrumpfen);
  bool ohneGelaufen = false;
  QTimer::singleShot(0, [&] { ohneGelaufen = true; });
  ohne->SetStagePercent(10);
  EXPECT_FALSE(ohneGelaufen);
  QCoreApplication::processEvents();
}

TEST(SplashWindowTest, FramelessTopmostCentredWithPictureAndGauge) {
  const QPixmap bild = SplashBild();
  EXPECT_EQ(bild.size(), QSize(264, 198));
  auto s = Splash();
  EXPECT_TRUE(s->isVisible());
  EXPECT_TRUE(s->windowFlags().testFlag(Qt::SplashScreen));
  EXPECT_TRUE(s->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(s->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(s->windowTitle(), "Orvandel");
  EXPECT_EQ(s->size(), bild.size());
  const QRect schirm = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(s->pos(), QPoint(schirm.x() + (schirm.width() - 264) / 2, schirm.y() + (schirm.height() - 198) / 2));
  // The picture takes 96 % of the height over the full width, the gauge the rest below.
  const QRect b = s->Bildfenster()->geometry();
  const QRect g = s->Gauge()->geometry();
  EXPECT_GE(b.height(), s->height() * 94 / 100);
  EXPECT_LE(b.height(), s->height() * 96 / 100);
  EXPECT_GE(b.width(), s->width() - 2);
  EXPECT_EQ(g.top(), b.bottom() + 1);
  EXPECT_EQ(g.left(), b.left());
  EXPECT_EQ(g.width(), b.width());
  EXPECT_GE(g.height(), s->height() * 4 / 100);
  EXPECT_LE(g.bottom(), s->height() - 1);
  EXPECT_EQ(s->Gauge()->minimum(), 0);
  EXPECT_EQ(s->Gauge()->maximum(), 100);
  EXPECT_EQ(s->Gauge()->format(), "%p%");
  EXPECT_EQ(s->Gauge()->orientation(), Qt::Horizontal);
  EXPECT_EQ(s->GaugeWert(), 0);
  s->NextStage();
  s->SetStagePercent(100);
  EXPECT_EQ(s->Gauge()->text(), "1%");
}

TEST(SplashWindowTest, WithTextLineTheGaugeTakesSeventyOnePercent) {
  auto s = Splash(kSplashSchrumpfen | kSplashGauge | kSplashText);
  const int innen = s->Bildfenster()->width();
  EXPECT_EQ(s->Gauge()->width(), innen * 71 / 100);
  EXPECT_EQ(s->Gauge()->geometry().right(), s->Bildfenster()->geometry().right());
}

TEST(SplashWindowTest, WithoutShrinkTheGivenSizeCounts) {
  TSplashWindow s(SplashBild(), 400, 300, kSplashGauge, 0, "Orvandel");
  EXPECT_EQ(s.size(), QSize(400, 300));
}

TEST(SplashWindowTest, PictureShowsAGreenBoardWithLightAndDarkDiscs) {
  const QImage bild = SplashBild().toImage();
  int gruen = 0, hell = 0, dunkel = 0;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) {
      const QColor c = bild.pixelColor(x, y);
      if (c.green() > 90 && c.green() > c.red() + 40 && c.green() > c.blue() + 30) ++gruen;
      if (c.lightness() > 215 && c.saturation() < 40) ++hell;
    }
  // Dark discs sit on the board: look for near-black pixels surrounded by the board's green rows.
  for (int y = 90; y < bild.height(); ++y)
    for (int x = 140; x < bild.width(); ++x)
      if (bild.pixelColor(x, y).lightness() < 30) ++dunkel;
  EXPECT_GT(gruen, 5000);
  EXPECT_GT(hell, 500);
  EXPECT_GT(dunkel, 300);
}

TEST(SplashWindowTest, TableConstructionReportsThroughTheSplash) {
  // The real start-up phases 2 to 4 when this process has not built the tables yet.
  if (TabellenGebaut()) GTEST_SKIP() << "tables already built in this process";
  auto s = Splash();
  s->NextStage();
  s->SetStagePercent(100);
  TabellenAufbauen(s.get());
  EXPECT_EQ(s->Phase(), 4);
  EXPECT_GE(s->GaugeWert(), 86);
  EXPECT_LE(s->GaugeWert(), 87);
}

}  // namespace
