#include "ui/PruefungsChild.h"

#include <QPainter>
#include <QPixmap>

#include "ui/Glyphen.h"
#include "ui/PruefungsClient.h"

namespace {

// The window's icon, drawn here: a sheet with lines, one of them marked, crisp at twice
// the size.
QIcon ListenIcon() {
  return FensterIcon([](QPainter& dc) {
    dc.setPen(QPen(QColor(90, 90, 90), 1));
    dc.setBrush(Qt::white);
    dc.drawRect(QRectF(5.5, 2.5, 21, 27));
    for (int zeile = 0; zeile < 6; ++zeile) {
      const double y = 7 + zeile * 3.8;
      if (zeile == 3) dc.fillRect(QRectF(7, y - 1.6, 17, 3.2), QColor(255, 190, 190));
      dc.setPen(QPen(zeile == 3 ? QColor(200, 0, 0) : QColor(120, 120, 120), 1.2));
      dc.drawLine(QPointF(9, y), QPointF(zeile % 2 == 0 ? 23 : 20, y));
    }
  });
}

}  // namespace

TPruefungsChild::TPruefungsChild(const QString& titel, QWidget* parent)
    : TMDIChild_Reversi(titel, new TPruefungsClient, parent), client(static_cast<TPruefungsClient*>(widget())) {
  setWindowIcon(ListenIcon());
}
