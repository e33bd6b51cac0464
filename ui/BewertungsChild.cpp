#include "ui/BewertungsChild.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "ui/BewertungsClient.h"
#include "ui/Glyphen.h"

namespace {

// The window's icon, drawn here: a small graph on a green board, crisp at twice the size.
QIcon GraphIcon() {
  return FensterIcon([](QPainter& dc) {
    dc.setPen(QPen(QColor(0, 60, 0), 1));
    dc.setBrush(QColor(0, 128, 0));
    dc.drawRoundedRect(QRectF(1.5, 3.5, 29, 25), 3, 3);
    dc.setPen(QPen(QColor(220, 220, 220), 1));
    dc.drawLine(QPointF(4, 16), QPointF(28, 16));
    QPainterPath linie;
    linie.moveTo(4, 13);
    linie.lineTo(10, 9);
    linie.lineTo(15, 14);
    linie.lineTo(21, 20);
    linie.lineTo(27, 23);
    dc.setPen(QPen(Qt::white, 2));
    dc.setBrush(Qt::NoBrush);
    dc.drawPath(linie);
    dc.fillRect(QRectF(19, 22, 3, 4), QColor(220, 0, 0));
  });
}

}  // namespace

TBewertungsChild::TBewertungsChild(const QString& titel, QWidget* parent)
    : TMDIChild_Reversi(titel, new TBewertungsClient, parent), client(static_cast<TBewertungsClient*>(widget())) {
  setWindowIcon(GraphIcon());
}
