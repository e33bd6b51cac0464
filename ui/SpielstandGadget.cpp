#include "ui/SpielstandGadget.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <qdrawutil.h>

#include "ui/Farben.h"

namespace {

// The platform's gadget font does not exist here: the system's sans-serif at 10 points.
QFont GadgetSchrift() {
  QFont schrift = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  schrift.setStyleHint(QFont::SansSerif);
  schrift.setPointSize(10);
  schrift.setWeight(QFont::Normal);
  schrift.setItalic(false);
  return schrift;
}

}  // namespace

TSpielstandGadget::TSpielstandGadget(QWidget* parent) : QWidget(parent), font(GadgetSchrift()) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TSpielstandGadget::SetzeWert(int n) {
  wert = n;
  update(Innenrechteck());
}

void TSpielstandGadget::SetzeFarbe(uint32_t neueFarbe) {
  farbe = neueFarbe;
  update(Innenrechteck());
}

QString TSpielstandGadget::WertText(int n) { return QString::asprintf(" : %2d    ", n); }

QSize TSpielstandGadget::sizeHint() const {
  const QFontMetrics m(font);
  const int h = m.height();
  const int w = m.horizontalAdvance(QStringLiteral(" : 88   "));
  return QSize(2 * (kRand + kAbstandX) + h + w - 2, 2 * (kRand + kAbstandY) + h);
}

QRect TSpielstandGadget::Innenrechteck() const {
  return rect().adjusted(kRand + kAbstandX, kRand + kAbstandY, -(kRand + kAbstandX), -(kRand + kAbstandY));
}

QPoint TSpielstandGadget::Ursprung() const {
  const int h = QFontMetrics(font).height();
  return QPoint(0, std::max(0, (height() - h) / 2));
}

QRect TSpielstandGadget::Scheibe() const {
  const QFontMetrics m(font);
  const int h = m.height();
  const int s = m.horizontalAdvance(QLatin1Char(' '));
  return QRect(Ursprung() + QPoint(s, 1), QSize(h - 2, h - 2));
}

void TSpielstandGadget::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  // 1. The recessed frame.
  dc.fillRect(rect(), palette().color(QPalette::Button));
  qDrawShadePanel(&dc, rect(), palette(), true, kRand);
  // 2. Font and colours.
  const QFontMetrics m(font);
  const int h = m.height();
  const int s = m.horizontalAdvance(QLatin1Char(' '));
  const QPoint o = Ursprung();
  dc.setFont(font);
  dc.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  // 3. The disc, pen and brush in the gadget colour.
  const QColor farbeQ = AlsQColor(farbe);
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing);
  dc.setPen(QPen(farbeQ, 1));
  dc.setBrush(farbeQ);
  dc.drawEllipse(QRectF(Scheibe()).adjusted(0.5, 0.5, -0.5, -0.5));
  dc.restore();
  // 4. The count, clipped to the inner area.
  dc.setClipRect(Innenrechteck());
  dc.drawText(QRect(o.x() + s + h, o.y(), width(), h), Qt::AlignLeft | Qt::AlignTop, WertText(wert));
}
