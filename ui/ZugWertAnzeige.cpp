#include "ui/ZugWertAnzeige.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <bit>

#include "ui/SpielfeldView.h"

namespace {

const QColor kDunkleTafel(0, 0, 0, 150);
const QColor kHelleTafel(250, 250, 245);
const QColor kHelleSchrift(255, 255, 255);
const QColor kDunkleSchrift(0, 0, 0);
const QColor kGold(255, 196, 0);
// Cells narrower than this show only slivers of the ring.
constexpr int kKleineZelle = 34;

}  // namespace

QString ZugWertText(int32_t wert) {
  const int32_t steine = WertInSteinen(wert);
  if (steine == 0) return QStringLiteral("0");
  if (steine > 0) return QStringLiteral("+") + QString::number(steine);
  return QString(QChar(0x2212)) + QString::number(-steine);
}

QString VerlustText(int32_t verlust, bool exakt, int stellen) {
  return exakt ? QString::number(WertInSteinen(verlust)) : QString::number(WertAlsSteine(verlust), 'f', stellen);
}

QString SteinText(int32_t wert, bool exakt, int stellen) {
  QString s = VerlustText(wert, exakt, stellen);
  // "+0" and "-0.0" as printf's "%+" gives them: the sign of the value, plus for zero.
  if (!s.startsWith(QLatin1Char('-'))) s.prepend(QLatin1Char('+'));
  s.replace(QLatin1Char('-'), QChar(0x2212));
  return s;
}

TRechteck ZugWertRechteck(const TRechteck& z) {
  const int w = z.rechts - z.links, h = z.unten - z.oben;
  const int breite = std::max({1, w * 9 / 10, std::min(w, kMinTafelBreite)});
  const int hoehe = std::max({1, h / 2, std::min(h - 4, kMinTafelHoehe)});
  const int l = z.links + (w - breite) / 2, t = z.oben + (h - hoehe) / 2;
  return TRechteck{l, t, l + breite, t + hoehe};
}

void ZugWerteZeichnen(QPainter& dc, const TRechteck& brett, const TZugWerte& werte, const QFont& basis) {
  if (werte.bewertet == 0) return;
  const uint64_t beste = werte.BesteFelder();
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, true);
  dc.setRenderHint(QPainter::TextAntialiasing, true);
  // One size for every plaque: the widest value the board can show fits.
  const TRechteck muster = ZugWertRechteck(TSpielfeldView::ZellRechteck(brett, 1, 1));
  QFont schrift = basis;
  schrift.setWeight(QFont::DemiBold);
  int pixel = std::max(6, (muster.unten - muster.oben) * 4 / 5);
  for (; pixel > 6; --pixel) {
    schrift.setPixelSize(pixel);
    if (QFontMetricsF(schrift).horizontalAdvance(ZugWertText(-64 * kEinheit)) <= muster.rechts - muster.links - 2) break;
  }
  schrift.setPixelSize(pixel);
  dc.setFont(schrift);
  for (uint64_t rest = werte.bewertet; rest != 0; rest &= rest - 1) {
    const int feld = std::countr_zero(rest);
    const TRechteck zelle = TSpielfeldView::ZellRechteck(brett, TSpielfeldView::ZellenX(feld),
                                                           TSpielfeldView::ZellenY(feld));
    const bool exakt = werte.Exakt(feld);
    const TRechteck p = ZugWertRechteck(zelle);
    const QRectF tafel(p.links, p.oben, p.rechts - p.links, p.unten - p.oben);
    const double radius = tafel.height() / 4.0;
    QPainterPath pfad;
    pfad.addRoundedRect(tafel, radius, radius);
    // A best move: a gold ring inside the cell, edged in black so that it shows on any
    // ground; the plaque's text stays clear of it, also where the plaque lets it through.
    if (((beste >> feld) & 1) != 0) {
      dc.save();
      QPainterPath ausserhalb;
      ausserhalb.addRect(QRectF(zelle.links, zelle.oben, zelle.rechts - zelle.links, zelle.unten - zelle.oben));
      dc.setClipPath(ausserhalb.subtracted(pfad), Qt::IntersectClip);
      const double w = zelle.rechts - zelle.links;
      const double breite = std::max(2.0, w / 10.0);
      const QRectF ring = QRectF(zelle.links, zelle.oben, w, zelle.unten - zelle.oben)
                              .adjusted(breite / 2 + 2, breite / 2 + 2, -breite / 2 - 2, -breite / 2 - 2);
      dc.setBrush(Qt::NoBrush);
      dc.setPen(QPen(kDunkleSchrift, breite + 2));
      dc.drawEllipse(ring);
      dc.setPen(QPen(kGold, breite));
      dc.drawEllipse(ring);
      dc.restore();
    }
    // The plaque: dark and see-through for a midgame value, light and edged when exact.
    dc.fillPath(pfad, exakt ? kHelleTafel : kDunkleTafel);
    if (exakt) {
      dc.setPen(QPen(kDunkleSchrift, 1.0));
      dc.setBrush(Qt::NoBrush);
      dc.drawRoundedRect(tafel.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    // In a small cell little of the ring shows beside the plaque: the plaque's edge is
    // gold as well.
    if (((beste >> feld) & 1) != 0 && zelle.rechts - zelle.links < kKleineZelle) {
      dc.setPen(QPen(kGold, 1.5));
      dc.setBrush(Qt::NoBrush);
      dc.drawRoundedRect(tafel.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    }
    dc.setPen(exakt ? kDunkleSchrift : kHelleSchrift);
    dc.drawText(tafel, Qt::AlignCenter | Qt::TextSingleLine, ZugWertText(werte.wert[feld]));
  }
  dc.restore();
}
