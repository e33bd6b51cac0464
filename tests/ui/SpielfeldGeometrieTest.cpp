// The board window's geometry and drawing: the board rectangle for a client size, the
// cell rectangles and the cell under a point (checked against every pixel), and rendered
// pictures: grid lines, discs, the 3D frame, shadows and highlights on the right sides of
// the disc, small cells without grid or discs, and the coordinate plaques.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "UiTestHilfen.h"
#include "board/Stellung.h"
#include "ui/Farben.h"
#include "ui/SpielfeldClient.h"

namespace {

class SpielfeldGeometrieTest : public ::testing::Test {
 protected:
  void SetUp() override { AnzeigeEinstellungenZuruecksetzen(); }
  void TearDown() override { AnzeigeEinstellungenZuruecksetzen(); }
  TScratchEinstellungen einstellungen{"spielfeld-geometrie-"};
};

// The client at this size, rendered as the screen shows it.
QImage Bild(TSpielfeldClient& client, int breite, int hoehe) {
  client.resize(breite, hoehe);
  client.show();  // delivers the resize
  return client.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Rgb(uint32_t farbwert) { return AlsQColor(farbwert).rgb(); }

// The shading of the board window, written out per channel.
QRgb Heller(QRgb c) { return qRgb((qRed(c) + 512) / 3, (qGreen(c) + 512) / 3, (qBlue(c) + 512) / 3); }
QRgb Dunkler(QRgb c) {
  return qRgb(static_cast<int>(qRed(c) / 1.3), static_cast<int>(qGreen(c) / 1.3), static_cast<int>(qBlue(c) / 1.3));
}

// Distinct colours so that every pixel tells what drew it.
void Unterscheidbar() {
  SetzeFarbe(kFarbeSpieler1, 0x0000C0);  // red discs
  SetzeFarbe(kFarbeSpieler2, 0xC00000);  // blue discs
  SetzeFarbe(kFarbeFeld, 0x00A000);      // green board
  SetzeFarbe(kFarbeFeldrand, 0x404040);  // grey grid
  SetzeFarbe(kFarbeKreuz, 0x00FFFF);     // yellow cross
}

void Optionen(bool koordinaten, bool dreiD) {
  TAnzeigeOptionen o = AnzeigeOptionen();
  o.koordinaten = koordinaten;
  o.dreiD = dreiD;
  SetzeAnzeigeOptionen(o);
}

int Abstand(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST_F(SpielfeldGeometrieTest, BoardRectangleFollowsTheShorterSide) {
  struct TFall {
    int breite, hoehe;
    TRechteck brett;
  };
  const TFall faelle[] = {
      {400, 300, {72, 18, 328, 274}},   // 300 - 37 = 263 -> 256
      {300, 400, {18, 72, 274, 328}},   // upright: the margin goes to the left
      {400, 400, {25, 28, 369, 372}},   // 400 - 50 = 350 -> 344, not wider: left = W / 16
      {640, 480, {112, 30, 528, 446}},  // 480 - 60 = 420 -> 416
      {16, 16, {1, 4, 9, 12}},          // 16 - 2 = 14 -> 8
      {7, 5, {3, 0, 3, 0}},             // 5 - 0 = 5 -> 0
      {0, 0, {0, 0, 0, 0}},
  };
  for (const TFall& f : faelle) {
    EXPECT_EQ(TSpielfeldView::BrettRechteckBerechnen(f.breite, f.hoehe), f.brett) << f.breite << "x" << f.hoehe;
  }
}

TEST_F(SpielfeldGeometrieTest, CellsOf400x300AreThirtyTwoPixelsWithATwentyFourPixelDisc) {
  const TRechteck brett = TSpielfeldView::BrettRechteckBerechnen(400, 300);
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      const TRechteck z = TSpielfeldView::ZellRechteck(brett, x, y);
      EXPECT_EQ(z, (TRechteck{72 + 32 * (x - 1), 18 + 32 * (y - 1), 72 + 32 * x, 18 + 32 * y})) << x << "," << y;
    }
  }
  // The label cells lie outside the board.
  EXPECT_EQ(TSpielfeldView::ZellRechteck(brett, 1, 0), (TRechteck{72, -14, 104, 18}));
  EXPECT_EQ(TSpielfeldView::ZellRechteck(brett, 0, 8), (TRechteck{40, 242, 72, 274}));

  // The picture: a disc 24 pixels across (margin 4) in the cell of d4 at (168, 114).
  TSpielfeldClient client;  // loads the settings: colours and options after it
  SetzeFarbe(kFarbeSpieler2, 0xC00000);
  Optionen(false, false);
  const QImage bild = Bild(client, 400, 300);
  const int mitteY = 114 + 16;
  int links = -1, rechts = -1;
  for (int px = 168; px < 200; ++px) {
    if (Abstand(bild.pixel(px, mitteY), Rgb(0xC00000)) < 60) {
      if (links < 0) links = px;
      rechts = px;
    }
  }
  EXPECT_EQ(links, 168 + 4);
  EXPECT_EQ(rechts, 200 - 4 - 1);
}

TEST_F(SpielfeldGeometrieTest, CellUnderEveryPointMatchesTheCellRectangles) {
  for (const QSize groesse : {QSize(400, 300), QSize(333, 517), QSize(123, 97)}) {
    const TRechteck b = TSpielfeldView::BrettRechteckBerechnen(groesse.width(), groesse.height());
    for (int py = 0; py < groesse.height(); ++py) {
      for (int px = 0; px < groesse.width(); ++px) {
        // The reference: the one cell rectangle that holds the point, else (4, 4).
        QPoint erwartet(4, 4);
        for (int x = 1; x <= 8; ++x) {
          for (int y = 1; y <= 8; ++y) {
            const TRechteck z = TSpielfeldView::ZellRechteck(b, x, y);
            if (px >= z.links && px < z.rechts && py >= z.oben && py < z.unten) erwartet = QPoint(x, y);
          }
        }
        const QPoint ist = TSpielfeldView::ZelleBeiPunkt(b, QPoint(px, py));
        if (ist != erwartet) {
          ADD_FAILURE() << groesse.width() << "x" << groesse.height() << " at " << px << "," << py << ": " << ist.x()
                        << "," << ist.y() << " instead of " << erwartet.x() << "," << erwartet.y();
          return;
        }
      }
    }
  }
  // Far outside, also left of and above the board.
  const TRechteck b = TSpielfeldView::BrettRechteckBerechnen(400, 300);
  for (const QPoint p :
       {QPoint(-500, 100), QPoint(71, 100), QPoint(100, 17), QPoint(328, 100), QPoint(100, 274), QPoint(5000, 5000)}) {
    EXPECT_EQ(TSpielfeldView::ZelleBeiPunkt(b, p), QPoint(4, 4)) << p.x() << "," << p.y();
  }
}

TEST_F(SpielfeldGeometrieTest, FlatBoardHasGridFrameAndDiscs) {
  TSpielfeldClient client;
  Unterscheidbar();
  Optionen(false, false);
  const QImage bild = Bild(client, 400, 300);
  const QRgb feld = Rgb(0x00A000), rand = Rgb(0x404040);
  // Frame: (70, 16, 330, 276) outlined, the two pixels inside it in the background.
  EXPECT_EQ(bild.pixel(70, 100), rand);
  EXPECT_EQ(bild.pixel(329, 100), rand);
  EXPECT_EQ(bild.pixel(100, 16), rand);
  EXPECT_EQ(bild.pixel(100, 275), rand);
  EXPECT_EQ(bild.pixel(71, 100), feld);
  // Each cell is outlined on its own pixels: two grid pixels between neighbours.
  EXPECT_EQ(bild.pixel(103, 30), rand);
  EXPECT_EQ(bild.pixel(104, 30), rand);
  EXPECT_EQ(bild.pixel(105, 30), feld);
  EXPECT_EQ(bild.pixel(80, 49), rand);
  EXPECT_EQ(bild.pixel(80, 50), rand);
  // The start position: colour 2 on d4 and e5, colour 1 on d5 and e4.
  auto mitte = [&](int x, int y) { return bild.pixel(72 + 32 * (x - 1) + 16, 18 + 32 * (y - 1) + 16); };
  EXPECT_EQ(mitte(4, 4), Rgb(0xC00000));
  EXPECT_EQ(mitte(5, 5), Rgb(0xC00000));
  EXPECT_EQ(mitte(4, 5), Rgb(0x0000C0));
  EXPECT_EQ(mitte(5, 4), Rgb(0x0000C0));
  EXPECT_EQ(mitte(1, 1), feld);
  // Outside the frame the client's own ground.
  EXPECT_EQ(bild.pixel(10, 150), client.palette().color(QPalette::Window).rgb());
}

TEST_F(SpielfeldGeometrieTest, ThreeDFrameCellsAndDiscShading) {
  TSpielfeldClient client;
  Unterscheidbar();
  Optionen(false, true);
  const QImage bild = Bild(client, 400, 300);
  const QRgb knopf = client.palette().color(QPalette::Window).rgb();
  const QRgb feld = Rgb(0x00A000), rand = Rgb(0x404040);
  // Frame (l, t, r, b) = (70, 16, 330, 276): light line left and above, three shadow lines
  // below and right of it, one pixel apart.
  EXPECT_EQ(bild.pixel(69, 200), Heller(rand));
  EXPECT_EQ(bild.pixel(200, 15), Heller(rand));
  EXPECT_EQ(bild.pixel(200, 276), knopf);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(bild.pixel(200, 276 + i), Dunkler(knopf)) << i;
    EXPECT_EQ(bild.pixel(330 + i, 200), Dunkler(knopf)) << i;
  }
  EXPECT_EQ(bild.pixel(200, 280), knopf);
  // A cell's right and bottom lines are light: cell a1 is (72, 18, 104, 50).
  EXPECT_EQ(bild.pixel(103, 30), Heller(rand));
  EXPECT_EQ(bild.pixel(80, 49), Heller(rand));
  EXPECT_EQ(bild.pixel(72, 30), rand);
  EXPECT_EQ(bild.pixel(80, 18), rand);

  // The disc on d4, cell (168, 114, 200, 146), disc ellipse (172, 118, 196, 142), centre
  // (184, 130), radius 12. The shadow (2-pixel arc shifted by (2, 1)) shows beyond the
  // lower right edge only; the highlight is inside the upper left edge only.
  const double cx = 184, cy = 130;
  auto punkt = [&](double grad, double r) {
    const double rad = grad * 3.14159265358979 / 180.0;
    return bild.pixel(static_cast<int>(cx + r * std::cos(rad)), static_cast<int>(cy - r * std::sin(rad)));
  };
  const QRgb scheibe = Rgb(0xC00000);
  for (const double grad : {-60.0, -45.0, -30.0}) {
    EXPECT_LT(Abstand(punkt(grad, 13.5), Dunkler(feld)), Abstand(punkt(grad, 13.5), feld)) << grad;
  }
  for (const double grad : {120.0, 135.0, 150.0}) {
    EXPECT_EQ(punkt(grad, 14.0), feld) << grad;
    EXPECT_LT(Abstand(punkt(grad, 11.0), Heller(scheibe)), Abstand(punkt(grad, 11.0), scheibe)) << grad;
  }
  for (const double grad : {-60.0, -45.0, -30.0, 20.0, 250.0}) {
    EXPECT_EQ(punkt(grad, 9.0), scheibe) << grad;
  }
  EXPECT_EQ(punkt(0, 0), scheibe);
}

TEST_F(SpielfeldGeometrieTest, SmallCellsLoseGridThenDiscs) {
  struct TFall {
    int groesse;  // square client
    int zelle;    // cell width
    bool gitter;
    bool scheiben;
  };
  const TFall faelle[] = {
      {150, 16, true, true},   // 150 - 18 = 132 -> 128
      {110, 12, false, true},  // 110 - 13 = 97 -> 96
      {73, 8, false, false},   // 73 - 9 = 64
      {40, 4, false, false},   // 40 - 5 = 35 -> 32
  };
  for (const TFall& f : faelle) {
    TSpielfeldClient client;
    Unterscheidbar();
    Optionen(false, true);
    const QImage bild = Bild(client, f.groesse, f.groesse);
    const TRechteck b = client.BrettRechteck();
    ASSERT_EQ(b.rechts - b.links, 8 * f.zelle) << f.groesse;
    int gitter = 0, scheiben = 0;
    for (int py = b.oben; py < b.unten; ++py) {
      for (int px = b.links; px < b.rechts; ++px) {
        const QRgb c = bild.pixel(px, py);
        if (c == Rgb(0x404040) || c == Heller(Rgb(0x404040))) ++gitter;
        if (Abstand(c, Rgb(0xC00000)) < 100 || Abstand(c, Rgb(0x0000C0)) < 100) ++scheiben;
      }
    }
    EXPECT_EQ(gitter > 0, f.gitter) << f.groesse << ": " << gitter;
    EXPECT_EQ(scheiben > 0, f.scheiben) << f.groesse << ": " << scheiben;
  }
}

TEST_F(SpielfeldGeometrieTest, CoordinatePlaquesOnlyWithTheOption) {
  const QRgb feld = Rgb(0x00A000), rand = Rgb(0x404040);
  for (const bool koordinaten : {false, true}) {
    TSpielfeldClient client;
    Unterscheidbar();
    Optionen(koordinaten, true);
    const QImage bild = Bild(client, 400, 300);
    const QRgb knopf = client.palette().color(QPalette::Window).rgb();
    // Letter plaque of column a: cell (72, -14, 104, 18) shrunk by 6 and 10, moved down
    // by 6: (78, 2, 98, 14); its shadow at (81, 5, 101, 17).
    // Digit plaque of row 1: cell (40, 18, 72, 50) shrunk by 10 and 6, moved right by 6:
    // (56, 24, 68, 44).
    if (koordinaten) {
      EXPECT_EQ(bild.pixel(78, 2), rand);
      EXPECT_EQ(bild.pixel(97, 13), Heller(rand));
      EXPECT_EQ(bild.pixel(79, 3), feld);
      EXPECT_EQ(bild.pixel(100, 14), Dunkler(knopf));
      EXPECT_EQ(bild.pixel(56, 24), rand);
      EXPECT_EQ(bild.pixel(57, 25), feld);
      EXPECT_EQ(bild.pixel(67, 43), Heller(rand));
      // Row 8's plaque: (56, 248, 68, 268).
      EXPECT_EQ(bild.pixel(56, 248), rand);
    } else {
      for (const QPoint p : {QPoint(78, 2), QPoint(79, 3), QPoint(56, 24), QPoint(57, 25), QPoint(56, 248)}) {
        EXPECT_EQ(bild.pixel(p), knopf) << p.x() << "," << p.y();
      }
    }
  }
  // Plaques lower than 12 pixels become text alone on the button face: cells of 16.
  TSpielfeldClient klein;
  Unterscheidbar();
  Optionen(true, true);
  const QImage bild = Bild(klein, 150, 150);
  const TRechteck b = klein.BrettRechteck();
  int feldPunkte = 0;
  for (int py = 0; py < b.oben - 3; ++py) {  // above the frame's light line
    for (int px = 0; px < 150; ++px) feldPunkte += bild.pixel(px, py) == feld ? 1 : 0;
  }
  EXPECT_EQ(feldPunkte, 0);
}

TEST_F(SpielfeldGeometrieTest, CrossAndPreviewRingsInThePicture) {
  TabellenSicherstellen();
  TSpielfeldClient client;
  Unterscheidbar();
  Optionen(false, true);
  TStellung stellung;
  stellung.Grundstellung();
  // Colour 2's candidate on e6 (37) turns e5 (36)... colour 1's on c4 (19) turns d4 (27).
  ASSERT_TRUE(stellung.IstLegal(19, 1));
  client.resize(400, 300);
  client.show();
  client.ZugGemeldet(stellung, TZug{1, 19});
  QImage bild = client.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Rings (1 pixel, in colour 1's red) on the disc ellipse of c4 (136, 114) and d4 (168, 114):
  // the leftmost pixel of the ring's middle row and the ring's inside.
  for (const int l : {136, 168}) {
    EXPECT_LT(Abstand(bild.pixel(l + 4, 130), Rgb(0x0000C0)), 80) << l;
  }
  EXPECT_EQ(bild.pixel(136 + 8, 130), Rgb(0x00A000)) << "an empty square's ring is hollow";
  EXPECT_EQ(bild.pixel(168 + 8, 130), Rgb(0xC00000)) << "the turned disc keeps its colour inside";

  // The move played: a cross in the Kreuz colour, d = (32 - 8) div 3 = 8 around (152, 130).
  stellung.ZugAusfuehren(TZug{1, 19});
  client.ZugGemeldet(stellung, TZug{1, 19});
  bild = client.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb kreuz = Rgb(0x00FFFF);
  for (int i = -8; i <= 8; ++i) {
    EXPECT_EQ(bild.pixel(152 + i, 130 + i), kreuz) << i;
    EXPECT_EQ(bild.pixel(152 + i, 130 - i), kreuz) << i;
  }
  EXPECT_NE(bild.pixel(152 + 9, 130 + 9), kreuz);
  EXPECT_NE(bild.pixel(152 - 9, 130 - 9), kreuz);
  EXPECT_NE(bild.pixel(152 + 9, 130 - 9), kreuz);
  EXPECT_EQ(bild.pixel(152 + 3, 130), Rgb(0x0000C0));
}

TEST_F(SpielfeldGeometrieTest, PartialDrawingOverThePreviousPictureGivesTheNewOne) {
  TabellenSicherstellen();
  TSpielfeldClient client;
  Unterscheidbar();
  Optionen(false, false);
  client.resize(400, 300);
  client.show();
  auto voll = [&] {
    QImage bild(400, 300, QImage::Format_RGB32);
    bild.fill(client.palette().color(QPalette::Window));
    QPainter dc(&bild);
    client.Zeichnen(dc, true);
    return bild;
  };
  // Before: the start position with an illegal candidate's cross on the empty a1.
  TStellung stellung;
  stellung.Grundstellung();
  client.ZugGemeldet(stellung, TZug{1, 0});
  ASSERT_EQ(client.View().kreuz[0], 1);
  QImage teilweise = voll();
  // After: c4 played, d4 turned.
  stellung.ZugAusfuehren(TZug{1, 19});
  client.ZugGemeldet(stellung, TZug{1, 19});
  {
    QPainter dc(&teilweise);
    client.Zeichnen(dc, false);
  }
  const QImage neu = voll();
  // The cross on the empty square is erased inside the grid, the grid stays; discs are
  // drawn over the old ones, so only their antialiased rims may differ.
  int abweichend = 0;
  for (int py = 0; py < 300; ++py) {
    for (int px = 0; px < 400; ++px) {
      if (teilweise.pixel(px, py) == neu.pixel(px, py)) continue;
      ++abweichend;
      // The distance from the centre of the cell the pixel lies in.
      const int x = (px - 72) / 32, y = (py - 18) / 32;
      const double r = std::hypot(px + 0.5 - (72 + 32 * x + 16), py + 0.5 - (18 + 32 * y + 16));
      EXPECT_TRUE(client.View().besetzt[8 * x + y] && r > 10 && r < 12.5) << px << "," << py;
    }
  }
  EXPECT_LT(abweichend, 5 * 120);
  for (int py = 18; py < 50; ++py) {
    for (int px = 72; px < 104; ++px) ASSERT_EQ(teilweise.pixel(px, py), neu.pixel(px, py)) << px << "," << py;
  }
}

}  // namespace
