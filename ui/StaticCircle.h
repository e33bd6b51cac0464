// A small control that shows a colour as a disc: on the button face, a circle centred in
// the client area with a diameter of 80 % of the smaller side, filled with the colour and
// outlined with a 1-pixel black pen.
#pragma once

#include <QWidget>
#include <cstdint>

class TStaticCircle : public QWidget {
  Q_OBJECT
 public:
  TStaticCircle(QWidget* parent, const QRect& platz, uint32_t farbe);

  uint32_t Farbe() const { return farbe; }
  // Stores the colour and repaints.
  void SetzeFarbe(uint32_t neueFarbe);
  // The circle's bounding box in a client area of this size.
  static QRect Kreis(const QSize& groesse);

 protected:
  void paintEvent(QPaintEvent* ereignis) override;

 private:
  uint32_t farbe;
};
