// A status-bar field that shows one count beside a coloured disc, in a recessed frame.
// The main window holds three: empty squares, colour-1 discs and colour-2 discs. The
// width is reserved for two digits. The font is the system's sans-serif at 10 points.
#pragma once

#include <QFont>
#include <QWidget>
#include <cstdint>

class TSpielstandGadget : public QWidget {
  Q_OBJECT
 public:
  // The recessed frame and the space between frame and contents, in pixels.
  static constexpr int kRand = 1;
  static constexpr int kAbstandX = 2;
  static constexpr int kAbstandY = 1;

  explicit TSpielstandGadget(QWidget* parent = nullptr);

  // Store and repaint.
  void SetzeWert(int n);
  void SetzeFarbe(uint32_t neueFarbe);
  int Wert() const { return wert; }
  uint32_t Farbe() const { return farbe; }

  // The text drawn right of the disc: " : %2d    ".
  static QString WertText(int n);
  const QFont& GadgetFont() const { return font; }
  // The area inside frame and margins.
  QRect Innenrechteck() const;
  // The disc's bounding box, right and bottom exclusive: (s, 1) to (s + h - 2, h - 1)
  // from the contents' top-left corner, with h the font height and s a space's width.
  QRect Scheibe() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* ereignis) override;

 private:
  // Top-left corner of the contents: the line of height h is centred vertically.
  QPoint Ursprung() const;

  int32_t wert = 0;
  uint32_t farbe = 0;  // 0x00BBGGRR, black
  QFont font;
};
