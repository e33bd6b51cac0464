// The score gadget: its text, its size for two digits, and what it paints.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "UiTestHilfen.h"
#include "ui/Farben.h"
#include "ui/SpielstandGadget.h"

namespace {

bool Dunkel(const QColor& c) { return c.lightness() < 110; }

// The columns holding dark (text) pixels inside the gadget's inner rectangle.
std::vector<int> DunkleSpalten(const QImage& bild, const QRect& bereich) {
  std::vector<int> spalten;
  for (int x = bereich.left(); x <= bereich.right(); ++x)
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
      if (Dunkel(bild.pixelColor(x, y))) {
        spalten.push_back(x);
        break;
      }
  return spalten;
}

TEST(SpielstandGadgetTest, FormatsTheCountRightAlignedInTwoPlaces) {
  const struct {
    int wert;
    const char* text;
  } kFaelle[] = {{0, " :  0    "}, {2, " :  2    "}, {9, " :  9    "}, {10, " : 10    "},
                 {60, " : 60    "}, {64, " : 64    "}, {-1, " : -1    "}};
  for (const auto& f : kFaelle) EXPECT_EQ(TSpielstandGadget::WertText(f.wert), QString::fromLatin1(f.text)) << f.wert;
}

TEST(SpielstandGadgetTest, StartsAtZeroOnBlackAndStoresWhatItIsGiven) {
  TSpielstandGadget g;
  EXPECT_EQ(g.Wert(), 0);
  EXPECT_EQ(g.Farbe(), 0u);
  g.SetzeWert(60);
  g.SetzeFarbe(0x0000FF00);
  EXPECT_EQ(g.Wert(), 60);
  EXPECT_EQ(g.Farbe(), 0x0000FF00u);
}

TEST(SpielstandGadgetTest, FontIsTenPointNormalUpright) {
  TSpielstandGadget g;
  const QFont& f = g.GadgetFont();
  EXPECT_EQ(f.pointSize(), 10);
  EXPECT_EQ(f.weight(), QFont::Normal);
  EXPECT_FALSE(f.italic());
}

TEST(SpielstandGadgetTest, SizeIsFrameAndMarginsPlusDiscAndTwoDigits) {
  TSpielstandGadget g;
  const QFontMetrics m(g.GadgetFont());
  const int h = m.height();
  const int w = m.horizontalAdvance(" : 88   ");
  const int rand = TSpielstandGadget::kRand;
  EXPECT_EQ(g.sizeHint(), QSize(2 * (rand + TSpielstandGadget::kAbstandX) + h + w - 2,
                                2 * (rand + TSpielstandGadget::kAbstandY) + h));
  // The disc: (s, 1) to (s + h - 2, h - 1), right and bottom exclusive.
  g.resize(g.sizeHint());
  const int s = m.horizontalAdvance(' ');
  const QRect scheibe = g.Scheibe();
  EXPECT_EQ(scheibe.left(), s);
  EXPECT_EQ(scheibe.width(), h - 2);
  EXPECT_EQ(scheibe.height(), h - 2);
  EXPECT_EQ(scheibe.top(), (g.height() - h) / 2 + 1);
}

TEST(SpielstandGadgetTest, PaintsTheDiscInItsColourAndTheTextBesideIt) {
  const uint32_t kFarben[] = {0x000000FF, 0x00408000, 0x00FFFFFF};
  for (uint32_t farbe : kFarben) {
    for (int wert : {2, 64, 88}) {
      SCOPED_TRACE(testing::Message() << farbe << " " << wert);
      TSpielstandGadget g;
      g.SetzeFarbe(farbe);
      g.SetzeWert(wert);
      g.resize(g.sizeHint());
      const QImage bild = g.grab().toImage();
      const QRect scheibe = g.Scheibe();
      EXPECT_EQ(bild.pixelColor(scheibe.center()), AlsQColor(farbe));
      // Left of the disc only background (inside the frame).
      const QColor grund = g.palette().color(QPalette::Button);
      EXPECT_EQ(bild.pixelColor(scheibe.left() - 1, scheibe.center().y()), grund);
      // The text starts right of the disc and fits inside the frame.
      const QFontMetrics m(g.GadgetFont());
      const QRect innen = g.Innenrechteck();
      const QRect textBereich(scheibe.right() + 2, innen.top(), innen.right() - scheibe.right() - 1, innen.height());
      const std::vector<int> spalten = DunkleSpalten(bild, textBereich);
      ASSERT_FALSE(spalten.empty());
      EXPECT_GE(spalten.front(), scheibe.left() + m.height());
      // The digits end well before the right edge (the trailing spaces are reserve).
      EXPECT_LT(spalten.back(), innen.right() - m.horizontalAdvance(' '));
    }
  }
}

TEST(SpielstandGadgetTest, NewValueAndColourShowAfterRepaint) {
  TSpielstandGadget g;
  g.resize(g.sizeHint());
  const QImage vorher = g.grab().toImage();
  EXPECT_EQ(vorher.pixelColor(g.Scheibe().center()), QColor(Qt::black));
  g.SetzeFarbe(0x0000FFFF);  // yellow
  g.SetzeWert(5);
  const QImage nachher = g.grab().toImage();
  EXPECT_EQ(nachher.pixelColor(g.Scheibe().center()), QColor(255, 255, 0));
  EXPECT_NE(vorher, nachher);
  // One digit draws less than two.
  g.SetzeWert(55);
  const QImage zwei = g.grab().toImage();
  const QRect innen = g.Innenrechteck();
  EXPECT_GT(DunkleSpalten(zwei, innen).size(), DunkleSpalten(nachher, innen).size());
}

TEST(SpielstandGadgetTest, RecessedFrameIsDarkAtTopLeftAndLightAtBottomRight) {
  TSpielstandGadget g;
  g.resize(g.sizeHint());
  const QImage bild = g.grab().toImage();
  const int mitteY = g.height() / 2;
  EXPECT_LT(bild.pixelColor(0, mitteY).lightness(), bild.pixelColor(g.width() - 1, mitteY).lightness());
  EXPECT_LT(bild.pixelColor(g.width() / 2, 0).lightness(), bild.pixelColor(g.width() / 2, g.height() - 1).lightness());
}

}  // namespace
