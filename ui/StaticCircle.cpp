#include "ui/StaticCircle.h"

#include <QPainter>
#include <algorithm>

#include "ui/Farben.h"

TStaticCircle::TStaticCircle(QWidget* parent, const QRect& platz, uint32_t farbe) : QWidget(parent), farbe(farbe) {
  setGeometry(platz);
}

void TStaticCircle::SetzeFarbe(uint32_t neueFarbe) {
  farbe = neueFarbe;
  update();
}

QRect TStaticCircle::Kreis(const QSize& groesse) {
  const int d = std::min(groesse.width(), groesse.height()) * 8 / 10;
  return QRect((groesse.width() - d) / 2, (groesse.height() - d) / 2, d, d);
}

void TStaticCircle::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  dc.fillRect(rect(), palette().color(QPalette::Button));
  dc.setRenderHint(QPainter::Antialiasing);
  dc.setPen(QPen(Qt::black, 1));
  dc.setBrush(AlsQColor(farbe));
  const QRect k = Kreis(size());
  dc.drawEllipse(QRectF(k).adjusted(0.5, 0.5, -0.5, -0.5));
}
