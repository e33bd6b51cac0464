// Every picture is drawn on a grid of its nominal size with antialiasing; the painter is
// scaled for the high-density copy, so both copies show the same drawing.
#include "ui/Glyphen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace {

using TMaler = void (*)(QPainter& p);

// Colours of the pictures.
const QColor kUmriss(40, 40, 40);
const QColor kBrettGruen(22, 128, 62);
const QColor kBrettGruenHell(46, 170, 90);
const QColor kBlau(36, 96, 200);
const QColor kBlauHell(110, 160, 240);
const QColor kOrdnerGelb(240, 196, 70);
const QColor kOrdnerDunkel(196, 146, 36);

QPen Stift(const QColor& farbe, qreal breite = 1.0) {
  QPen stift(farbe, breite);
  stift.setJoinStyle(Qt::RoundJoin);
  stift.setCapStyle(Qt::RoundCap);
  return stift;
}

// A disc with a soft highlight, centred at (x, y).
void Scheibe(QPainter& p, qreal x, qreal y, qreal radius, const QColor& farbe) {
  QRadialGradient verlauf(x - radius * 0.35, y - radius * 0.4, radius * 1.4);
  verlauf.setColorAt(0.0, farbe.lighter(150));
  verlauf.setColorAt(0.6, farbe);
  verlauf.setColorAt(1.0, farbe.darker(140));
  p.setPen(Stift(farbe.darker(200), 0.8));
  p.setBrush(verlauf);
  p.drawEllipse(QPointF(x, y), radius, radius);
}

// A flat board square from (x, y) with side `seite`, its grid lines `zelle` apart and
// running through the centre: a close-up of the board's middle.
void Brett(QPainter& p, qreal x, qreal y, qreal seite, qreal zelle) {
  QLinearGradient verlauf(x, y, x + seite, y + seite);
  verlauf.setColorAt(0.0, kBrettGruenHell);
  verlauf.setColorAt(1.0, kBrettGruen);
  p.setPen(Stift(kBrettGruen.darker(170), 1.0));
  p.setBrush(verlauf);
  p.drawRoundedRect(QRectF(x, y, seite, seite), 1.5, 1.5);
  p.setPen(Stift(QColor(10, 70, 30), 0.7));
  const qreal mitte = seite / 2;
  for (qreal d = -std::floor(mitte / zelle) * zelle; d < mitte; d += zelle) {
    if (std::abs(d) > mitte - 1.0) continue;
    p.drawLine(QPointF(x + mitte + d, y + 0.8), QPointF(x + mitte + d, y + seite - 0.8));
    p.drawLine(QPointF(x + 0.8, y + mitte + d), QPointF(x + seite - 0.8, y + mitte + d));
  }
}

// The four centre discs on a board close-up, in the square (x, y, seite).
void Grundstellung(QPainter& p, qreal x, qreal y, qreal seite) {
  const qreal zelle = seite * 0.36;
  Brett(p, x, y, seite, zelle);
  const qreal m = seite / 2, r = zelle * 0.4;
  const QColor schwarz(30, 30, 30), weiss(245, 245, 245);
  Scheibe(p, x + m - zelle / 2, y + m - zelle / 2, r, weiss);
  Scheibe(p, x + m + zelle / 2, y + m + zelle / 2, r, weiss);
  Scheibe(p, x + m + zelle / 2, y + m - zelle / 2, r, schwarz);
  Scheibe(p, x + m - zelle / 2, y + m + zelle / 2, r, schwarz);
}

// The board with the four centre discs (new game, and the program's icon).
void NeuesSpiel(QPainter& p) { Grundstellung(p, 1.5, 1.5, 21); }

// A computer screen with a small figure in front of it.
void Stufen(QPainter& p) {
  // Screen and stand.
  p.setPen(Stift(kUmriss, 1.0));
  p.setBrush(QColor(200, 200, 206));
  p.drawRoundedRect(QRectF(1.5, 2.5, 17, 13), 1.5, 1.5);
  QLinearGradient schirm(3, 4, 17, 14);
  schirm.setColorAt(0, QColor(90, 150, 230));
  schirm.setColorAt(1, QColor(20, 60, 140));
  p.setBrush(schirm);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(3.5, 4.5, 13, 9));
  p.setPen(Stift(kUmriss, 1.0));
  p.setBrush(QColor(170, 170, 178));
  p.drawRect(QRectF(7.5, 15.5, 5, 2));
  p.drawRoundedRect(QRectF(4.5, 17.5, 11, 2.5), 1, 1);
  // The figure.
  const QColor haut(250, 205, 160), hemd(220, 60, 50);
  p.setPen(Stift(QColor(120, 30, 25), 0.9));
  p.setBrush(hemd);
  QPainterPath koerper;
  koerper.moveTo(14.5, 23.0);
  koerper.cubicTo(14.5, 17.0, 22.5, 17.0, 22.5, 23.0);
  koerper.closeSubpath();
  p.drawPath(koerper);
  p.setPen(Stift(QColor(150, 100, 60), 0.9));
  p.setBrush(haut);
  p.drawEllipse(QPointF(18.5, 14.0), 2.8, 2.8);
}

// An opening folder.
void Laden(QPainter& p) {
  p.setPen(Stift(kOrdnerDunkel.darker(150), 1.0));
  p.setBrush(kOrdnerDunkel);
  QPainterPath hinten;
  hinten.moveTo(1.5, 20.5);
  hinten.lineTo(1.5, 5.5);
  hinten.lineTo(7.5, 5.5);
  hinten.lineTo(9.5, 7.5);
  hinten.lineTo(18.5, 7.5);
  hinten.lineTo(18.5, 11.0);
  p.drawPath(hinten);
  // A sheet peeking out.
  p.setBrush(Qt::white);
  p.setPen(Stift(QColor(150, 150, 150), 0.8));
  p.drawRect(QRectF(4.5, 9.0, 12, 8));
  // The front flap, tilted open.
  QLinearGradient verlauf(5, 11, 18, 21);
  verlauf.setColorAt(0, kOrdnerGelb.lighter(115));
  verlauf.setColorAt(1, kOrdnerGelb);
  p.setBrush(verlauf);
  p.setPen(Stift(kOrdnerDunkel.darker(150), 1.0));
  p.drawPolygon(QPolygonF({QPointF(1.5, 20.5), QPointF(6.0, 11.5), QPointF(22.5, 11.5), QPointF(18.0, 20.5)}));
  // The arrow of opening.
  p.setPen(Stift(QColor(30, 110, 40), 1.6));
  p.drawLine(QPointF(18.5, 2.5), QPointF(22.0, 6.0));
  p.drawLine(QPointF(22.0, 6.0), QPointF(22.0, 3.0));
  p.drawLine(QPointF(22.0, 6.0), QPointF(19.0, 6.0));
}

// A diskette.
void Speichern(QPainter& p) {
  QPainterPath huelle;
  huelle.moveTo(2.5, 2.5);
  huelle.lineTo(19.0, 2.5);
  huelle.lineTo(21.5, 5.0);
  huelle.lineTo(21.5, 21.5);
  huelle.lineTo(2.5, 21.5);
  huelle.closeSubpath();
  QLinearGradient verlauf(2, 2, 22, 22);
  verlauf.setColorAt(0, kBlauHell);
  verlauf.setColorAt(1, kBlau.darker(120));
  p.setPen(Stift(kBlau.darker(200), 1.0));
  p.setBrush(verlauf);
  p.drawPath(huelle);
  // Metal shutter with its window.
  p.setBrush(QColor(205, 208, 214));
  p.setPen(Stift(QColor(90, 90, 100), 0.8));
  p.drawRect(QRectF(6.5, 2.5, 10, 6));
  p.setBrush(kBlau.darker(150));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(12.5, 3.5, 2.5, 4));
  // Label.
  p.setBrush(QColor(250, 250, 250));
  p.setPen(Stift(QColor(120, 120, 140), 0.8));
  p.drawRect(QRectF(5.5, 12.5, 13, 9));
  p.setPen(Stift(QColor(200, 60, 60), 0.8));
  p.drawLine(QPointF(7.0, 15.0), QPointF(17.0, 15.0));
  p.setPen(Stift(QColor(150, 150, 170), 0.8));
  p.drawLine(QPointF(7.0, 17.5), QPointF(17.0, 17.5));
  p.drawLine(QPointF(7.0, 19.5), QPointF(14.0, 19.5));
}

// A printer with a sheet.
void Drucker(QPainter& p) {
  p.setPen(Stift(QColor(110, 110, 110), 0.8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6.5, 1.5, 11, 8));
  QLinearGradient verlauf(0, 9, 0, 19);
  verlauf.setColorAt(0, QColor(215, 215, 220));
  verlauf.setColorAt(1, QColor(150, 150, 160));
  p.setPen(Stift(kUmriss, 1.0));
  p.setBrush(verlauf);
  p.drawRoundedRect(QRectF(1.5, 8.5, 21, 10), 1.5, 1.5);
  p.setBrush(QColor(90, 90, 95));
  p.drawRect(QRectF(5.5, 15.5, 13, 2));
  p.setBrush(Qt::white);
  p.setPen(Stift(QColor(110, 110, 110), 0.8));
  p.drawRect(QRectF(6.5, 17.5, 11, 5));
  p.setPen(Stift(QColor(120, 120, 120), 0.7));
  p.drawLine(QPointF(8.0, 19.5), QPointF(16.0, 19.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 200, 80));
  p.drawEllipse(QPointF(19.0, 11.5), 1.1, 1.1);
}

// A blue arrow; `links` points it to the left.
void Pfeil(QPainter& p, bool links) {
  QPolygonF form({QPointF(2.0, 12.0), QPointF(11.0, 3.5), QPointF(11.0, 8.0), QPointF(21.5, 8.0),
                  QPointF(21.5, 16.0), QPointF(11.0, 16.0), QPointF(11.0, 20.5)});
  if (!links) {
    for (QPointF& punkt : form) punkt.setX(24.0 - punkt.x());
  }
  QLinearGradient verlauf(0, 4, 0, 20);
  verlauf.setColorAt(0, kBlauHell);
  verlauf.setColorAt(1, kBlau.darker(115));
  p.setPen(Stift(kBlau.darker(200), 1.0));
  p.setBrush(verlauf);
  p.drawPolygon(form);
}
void Zurueck(QPainter& p) { Pfeil(p, true); }
void Vor(QPainter& p) { Pfeil(p, false); }

// A red disc with a white cross.
void ZugStoppen(QPainter& p) {
  Scheibe(p, 12, 12, 10, QColor(210, 30, 30));
  p.setPen(Stift(Qt::white, 2.6));
  p.drawLine(QPointF(8.0, 8.0), QPointF(16.0, 16.0));
  p.drawLine(QPointF(16.0, 8.0), QPointF(8.0, 16.0));
}

// A green disc with a white upward triangle.
void ZugErlauben(QPainter& p) {
  Scheibe(p, 12, 12, 10, QColor(30, 160, 50));
  p.setPen(Stift(Qt::white, 1.0));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({QPointF(12.0, 6.5), QPointF(17.5, 16.0), QPointF(6.5, 16.0)}));
}

// A yellow disc with an exclamation mark.
void ZugErzwingen(QPainter& p) {
  Scheibe(p, 12, 12, 10, QColor(240, 200, 20));
  p.setPen(Stift(QColor(60, 40, 0), 2.8));
  p.drawLine(QPointF(12.0, 6.0), QPointF(12.0, 13.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 40, 0));
  p.drawEllipse(QPointF(12.0, 17.5), 1.6, 1.6);
}

// A sheet of text with a folded corner (26 wide).
void Blatt(QPainter& p) {
  QPainterPath blatt;
  blatt.moveTo(5.5, 1.5);
  blatt.lineTo(16.5, 1.5);
  blatt.lineTo(21.5, 6.5);
  blatt.lineTo(21.5, 22.5);
  blatt.lineTo(5.5, 22.5);
  blatt.closeSubpath();
  p.setPen(Stift(QColor(90, 90, 100), 1.0));
  p.setBrush(Qt::white);
  p.drawPath(blatt);
  p.setBrush(QColor(215, 215, 225));
  p.drawPolygon(QPolygonF({QPointF(16.5, 1.5), QPointF(16.5, 6.5), QPointF(21.5, 6.5)}));
  // Lines of moves: number, move, time.
  p.setPen(Stift(QColor(40, 70, 160), 1.0));
  for (int i = 0; i < 6; ++i) {
    const qreal y = 5.5 + 2.8 * i;
    p.drawLine(QPointF(8.0, y), QPointF(9.5, y));
    p.drawLine(QPointF(11.5, y), QPointF(i % 2 == 0 ? 19.0 : 16.5, y));
  }
}

// A yellow clock face.
void Uhr(QPainter& p) {
  Scheibe(p, 12, 12, 10.5, QColor(245, 205, 40));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 250, 225));
  p.drawEllipse(QPointF(12, 12), 8, 8);
  p.setPen(Stift(QColor(70, 50, 0), 1.0));
  for (int i = 0; i < 12; ++i) {
    const qreal winkel = i * M_PI / 6;
    const qreal innen = i % 3 == 0 ? 5.6 : 6.6;
    p.drawLine(QPointF(12 + innen * std::sin(winkel), 12 - innen * std::cos(winkel)),
               QPointF(12 + 7.4 * std::sin(winkel), 12 - 7.4 * std::cos(winkel)));
  }
  p.setPen(Stift(QColor(30, 30, 30), 1.6));
  p.drawLine(QPointF(12, 12), QPointF(12, 6.5));
  p.drawLine(QPointF(12, 12), QPointF(15.5, 13.5));
  p.setPen(Stift(QColor(200, 30, 30), 0.8));
  p.drawLine(QPointF(12, 12), QPointF(8.0, 16.5));
}

// A small red tree of searched moves.
void Baum(QPainter& p) {
  const std::array<QPointF, 7> knoten = {QPointF(12, 3.5),  QPointF(6, 11.5),  QPointF(18, 11.5), QPointF(3, 19.5),
                                         QPointF(9, 19.5),  QPointF(15, 19.5), QPointF(21, 19.5)};
  p.setPen(Stift(QColor(120, 20, 20), 1.3));
  p.drawLine(knoten[0], knoten[1]);
  p.drawLine(knoten[0], knoten[2]);
  p.drawLine(knoten[1], knoten[3]);
  p.drawLine(knoten[1], knoten[4]);
  p.drawLine(knoten[2], knoten[5]);
  p.drawLine(knoten[2], knoten[6]);
  for (size_t i = 0; i < knoten.size(); ++i) {
    Scheibe(p, knoten[i].x(), knoten[i].y(), i == 0 ? 3.0 : 2.5, QColor(215, 35, 35));
  }
}

// Preview bar: a sheet with a small arrow, one and two pages, and the close label.
void Seite(QPainter& p, const QRectF& r) {
  p.setPen(Stift(QColor(90, 90, 100), 1.0));
  p.setBrush(Qt::white);
  p.drawRect(r);
  p.setPen(Stift(QColor(150, 150, 170), 0.8));
  for (qreal y = r.top() + 3; y < r.bottom() - 2; y += 2.5) {
    p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
  }
}
void SeitenPfeil(QPainter& p, bool links) {
  Seite(p, QRectF(links ? 9.5 : 2.5, 2.5, 12, 19));
  QPolygonF form({QPointF(1.5, 12), QPointF(7.5, 6.5), QPointF(7.5, 17.5)});
  if (!links) {
    for (QPointF& punkt : form) punkt.setX(24.0 - punkt.x());
  }
  p.setPen(Stift(kBlau.darker(180), 0.8));
  p.setBrush(kBlau);
  p.drawPolygon(form);
}
void SeiteZurueck(QPainter& p) { SeitenPfeil(p, true); }
void SeiteVor(QPainter& p) { SeitenPfeil(p, false); }
void EineSeite(QPainter& p) { Seite(p, QRectF(5.5, 2.5, 13, 19)); }
void ZweiSeiten(QPainter& p) {
  Seite(p, QRectF(1.5, 3.5, 10, 17));
  Seite(p, QRectF(12.5, 3.5, 10, 17));
}
void Schliessen(QPainter& p) {
  QFont schrift = p.font();
  schrift.setPixelSize(12);
  p.setFont(schrift);
  p.setPen(QColor(20, 20, 20));
  p.drawText(QRectF(0, 0, 40, 24), Qt::AlignCenter, QStringLiteral("Close"));
}

// The program's icons: the board (1003), the clock (1004), the notation (1005), the
// analysis (1006), each on 32 x 32.
void IconBrett(QPainter& p) { Grundstellung(p, 1.5, 1.5, 29); }
void IconGross(QPainter& p, TMaler maler, qreal breite) {
  p.save();
  p.translate((32 - breite * 32 / 24) / 2, 0);
  p.scale(32.0 / 24, 32.0 / 24);
  maler(p);
  p.restore();
}
void IconUhr(QPainter& p) { IconGross(p, &Uhr, 24); }
void IconNotation(QPainter& p) { IconGross(p, &Blatt, 26); }
void IconAnalyse(QPainter& p) { IconGross(p, &Baum, 24); }

struct TGlyphenEintrag {
  int ressource;
  int breite;
  int hoehe;
  TMaler maler;
};

// Number, nominal size and drawing of every picture.
constexpr std::array<TGlyphenEintrag, 23> kGlyphen = {{
    {1003, 32, 32, &IconBrett},
    {1004, 32, 32, &IconUhr},
    {1005, 32, 32, &IconNotation},
    {1006, 32, 32, &IconAnalyse},
    {24500, 24, 24, &SeiteZurueck},
    {24501, 24, 24, &SeiteVor},
    {24502, 24, 24, &EineSeite},
    {24503, 24, 24, &ZweiSeiten},
    {24505, 40, 24, &Schliessen},
    {24600, 24, 24, &NeuesSpiel},
    {24601, 24, 24, &Stufen},
    {24602, 24, 24, &Laden},
    {24603, 24, 24, &Speichern},
    {24604, 24, 24, &Drucker},
    {24605, 24, 24, &Zurueck},
    {24606, 24, 24, &Vor},
    {24607, 24, 24, &ZugStoppen},
    {24608, 24, 24, &ZugErlauben},
    {24609, 24, 24, &ZugErzwingen},
    {24611, 26, 24, &Blatt},
    {24612, 24, 24, &Uhr},
    {24613, 24, 24, &Baum},
    {0, 0, 0, nullptr},
}};

const TGlyphenEintrag* Eintrag(int ressource) {
  for (const TGlyphenEintrag& e : kGlyphen) {
    if (e.maler != nullptr && e.ressource == ressource) return &e;
  }
  return nullptr;
}

}  // namespace

QSize GlyphenGroesse(int ressource) {
  const TGlyphenEintrag* e = Eintrag(ressource);
  return e != nullptr ? QSize(e->breite, e->hoehe) : QSize();
}

QPixmap GlyphenBild(int ressource, qreal faktor) {
  const TGlyphenEintrag* e = Eintrag(ressource);
  if (e == nullptr) return {};
  QPixmap bild(qRound(e->breite * faktor), qRound(e->hoehe * faktor));
  bild.fill(Qt::transparent);
  {
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(faktor, faktor);
    e->maler(p);
  }
  bild.setDevicePixelRatio(faktor);
  return bild;
}

QIcon Glyphe(int ressource) {
  QIcon icon;
  if (Eintrag(ressource) == nullptr) return icon;
  // The icon picks the copy by its size in device pixels; the small one serves title bars.
  for (qreal faktor : {0.5, 1.0, 2.0, 3.0}) {
    if (faktor < 1.0 && (ressource < 1003 || ressource > 1006)) continue;
    QPixmap bild = GlyphenBild(ressource, faktor);
    bild.setDevicePixelRatio(1.0);
    icon.addPixmap(bild);
  }
  return icon;
}

QIcon FensterIcon(const std::function<void(QPainter& dc)>& zeichnen) {
  QIcon icon;
  for (int faktor : {1, 2}) {
    QPixmap bild(32 * faktor, 32 * faktor);
    bild.setDevicePixelRatio(faktor);
    bild.fill(Qt::transparent);
    QPainter dc(&bild);
    dc.setRenderHint(QPainter::Antialiasing, true);
    zeichnen(dc);
    dc.end();
    icon.addPixmap(bild);
  }
  return icon;
}
