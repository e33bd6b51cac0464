#include "ui/BewertungsClient.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/ZugText.h"
#include "game/ZugWerte.h"
#include "platform/StringTabelle.h"
#include "ui/Farben.h"
#include "ui/ZugWertAnzeige.h"

namespace {

const QColor kMarke(220, 0, 0);
constexpr int kRand = 6;
// Share of the plot that the value area takes; the loss band has the rest.
constexpr double kWertAnteil = 0.72;
constexpr int kLuecke = 6;

QString Text(int nummer) { return QString::fromStdString(LadeString(nummer)); }

QColor Anzeigefarbe(int index) { return AlsQColor(Farbe(index)); }

QString SpielerName(int farbe) { return Text(farbe == 1 ? kStrSpieler1 : kStrSpieler2); }

// The graph's values and losses: one decimal where they are not exact.
constexpr int kStellen = 1;

QString Formatieren(int nummer, const std::vector<QString>& teile, int zahl) {
  // The table's texts are printf formats of %d (at most one, first) and %s.
  QString format = Text(nummer);
  QString ergebnis;
  size_t naechster = 0;
  for (int i = 0; i < format.size(); ++i) {
    if (format[i] == QLatin1Char('%') && i + 1 < format.size()) {
      const QChar art = format[i + 1];
      if (art == QLatin1Char('d')) {
        ergebnis += QString::number(zahl);
        ++i;
        continue;
      }
      if (art == QLatin1Char('s')) {
        if (naechster < teile.size()) ergebnis += teile[naechster++];
        ++i;
        continue;
      }
    }
    ergebnis += format[i];
  }
  return ergebnis;
}

}  // namespace

TBewertungsClient::TBewertungsClient(QWidget* parent) : TMDIClient_Reversi(parent) {
  setMouseTracking(true);
  setMinimumSize(120, 80);
}

void TBewertungsClient::DatenSetzen(const std::vector<TPartieEintrag>& e, const std::vector<TPositionsWert>& w,
                                    int t) {
  eintraege = e;
  werte = w;
  tiefe = t;
  update();
}

void TBewertungsClient::DatenLeeren() {
  eintraege.clear();
  werte.clear();
  update();
}

void TBewertungsClient::AktuellSetzen(int index) {
  if (index == aktuell) return;
  aktuell = index;
  update();
}

void TBewertungsClient::VeraltetSetzen(bool v) {
  if (v == veraltet) return;
  veraltet = v;
  update();
}

void TBewertungsClient::AbgebrochenSetzen(bool a) {
  if (a == abgebrochen) return;
  abgebrochen = a;
  update();
}

// ---------------------------------------------------------------------------------------
// Geometry

QRectF TBewertungsClient::WertFlaeche() const {
  const QFontMetrics m(font());
  const double links = m.horizontalAdvance(QStringLiteral("+64")) + 2 * kRand;
  const double oben = m.height() + kRand;
  const double unten = m.height() + kRand;
  const double hoehe = std::max(10.0, height() - oben - unten);
  return QRectF(links, oben, std::max(10.0, width() - links - kRand), (hoehe - kLuecke) * kWertAnteil);
}

QRectF TBewertungsClient::VerlustFlaeche() const {
  const QRectF w = WertFlaeche();
  const QFontMetrics m(font());
  const double unten = height() - m.height() - kRand;
  return QRectF(w.left(), w.bottom() + kLuecke, w.width(), std::max(4.0, unten - w.bottom() - kLuecke));
}

double TBewertungsClient::SlotMitte(int slot) const {
  const QRectF f = WertFlaeche();
  return f.left() + (slot - 0.5) * f.width() / std::max(1, Slots());
}

int TBewertungsClient::SlotBeiPunkt(const QPoint& p) const {
  if (!HatDaten()) return 0;
  const QRectF f = WertFlaeche();
  const QRectF v = VerlustFlaeche();
  if (p.x() < f.left() || p.x() >= f.right() || p.y() < f.top() || p.y() >= v.bottom()) return 0;
  const int slot = static_cast<int>((p.x() - f.left()) * Slots() / f.width()) + 1;
  return std::clamp(slot, 1, Slots());
}

int TBewertungsClient::Skala() const {
  double hoechst = 0;
  for (const TPositionsWert& w : werte) {
    if (w.fertig) hoechst = std::max(hoechst, std::abs(WertAlsSteine(w.WertFuer1())));
  }
  return std::clamp(static_cast<int>(std::ceil(hoechst / 8.0)) * 8, 8, 64);
}

double TBewertungsClient::WertHoehe(double steine) const {
  const QRectF f = WertFlaeche();
  const double skala = Skala();
  return f.center().y() - std::clamp(steine, -skala, skala) / skala * f.height() / 2.0;
}

// ---------------------------------------------------------------------------------------
// Texts

QString TBewertungsClient::SlotText(int slot) const {
  if (slot < 1 || slot > Slots() || werte.size() != eintraege.size()) return {};
  const TPositionsWert& w = werte[slot - 1];
  const QString suche = w.exakt ? Text(kStrGraphExakt) : Formatieren(kStrGraphTiefe, {}, tiefe);
  if (slot < Slots()) {
    const TPartieEintrag& e = eintraege[slot];
    if (e.pass) return Formatieren(kStrGraphPass, {SpielerName(e.farbe)}, slot);
    const QString zug = QString::fromStdString(ZugText(e.Zug()));
    if (!w.fertig) return QStringLiteral("%1. %2 %3").arg(slot).arg(SpielerName(e.farbe), zug);
    return Formatieren(kStrGraphZug,
                       {SpielerName(e.farbe), zug, SteinText(w.gespielterWert, w.exakt, kStellen),
                        QString::fromStdString(ZugText(w.bester)), SteinText(w.besterWert, w.exakt, kStellen),
                        VerlustText(w.Verlust(), w.exakt, kStellen), suche},
                       slot);
  }
  if (!w.fertig) return Text(kStrEnde);
  if (w.art == TPositionsWert::TArt::SpielEnde) {
    return Formatieren(kStrGraphSpielEnde, {SteinText(w.besterWert, true, kStellen), SpielerName(1)}, 0);
  }
  return Formatieren(kStrGraphEnde,
                     {SpielerName(w.farbe), QString::fromStdString(ZugText(w.bester)),
                      SteinText(w.besterWert, w.exakt, kStellen), suche},
                     0);
}

// ---------------------------------------------------------------------------------------
// Drawing

void TBewertungsClient::DruckBild(QPainter& dc, bool erase, const QRect& rechteck) {
  BildschirmBild(dc, erase, rechteck);
}

void TBewertungsClient::BildschirmBild(QPainter& dc, bool erase, const QRect& rechteck) {
  if (erase && !rechteck.isEmpty()) dc.fillRect(rechteck, palette().color(QPalette::Window));
  Zeichnen(dc);
}

void TBewertungsClient::Zeichnen(QPainter& dc) const {
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, true);
  dc.setFont(font());
  const QColor schrift = palette().color(QPalette::WindowText);
  if (!HatDaten()) {
    dc.setPen(schrift);
    dc.drawText(rect().adjusted(kRand, kRand, -kRand, -kRand), Qt::AlignCenter | Qt::TextWordWrap,
                Text(kStrGraphLeer));
    dc.restore();
    return;
  }
  const QRectF f = WertFlaeche();
  const QRectF v = VerlustFlaeche();
  // The ground: the board's colour, on which both disc colours show.
  for (const QRectF& r : {f, v}) {
    dc.fillRect(r, Anzeigefarbe(kFarbeFeld));
    dc.setPen(QPen(Anzeigefarbe(kFarbeFeldrand), 1));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(r);
  }
  AchsenZeichnen(dc, f, v);
  // A cancelled review: the slots it did not reach, shaded.
  int fertig = 0;
  for (const TPositionsWert& w : werte) fertig += w.fertig ? 1 : 0;
  if (abgebrochen) {
    const double breite = f.width() / Slots();
    for (int slot = 1; slot <= Slots(); ++slot) {
      if (werte[slot - 1].fertig) continue;
      const QRectF spalte(f.left() + (slot - 1) * breite, f.top(), breite, v.bottom() - f.top());
      dc.fillRect(spalte, QBrush(QColor(128, 128, 128, 110), Qt::BDiagPattern));
    }
  }
  WerteZeichnen(dc, f);
  VerlusteZeichnen(dc, v);
  // The move to play now.
  if (aktuell >= 0 && aktuell + 1 <= Slots()) {
    const double x = SlotMitte(aktuell + 1);
    dc.setPen(QPen(kMarke, 2));
    dc.drawLine(QPointF(x, f.top()), QPointF(x, v.bottom()));
    QPainterPath dreieck;
    dreieck.moveTo(x - 5, f.top() - 6);
    dreieck.lineTo(x + 5, f.top() - 6);
    dreieck.lineTo(x, f.top());
    dreieck.closeSubpath();
    dc.fillPath(dreieck, kMarke);
  }
  // The legend, and the note of a game that has moved on.
  dc.setPen(schrift);
  const QRectF kopf(f.left(), 0, f.width(), f.top() - 2);
  dc.drawText(kopf, Qt::AlignLeft | Qt::AlignVCenter, Formatieren(kStrGraphAchse, {SpielerName(1)}, 0));
  if (veraltet) {
    dc.setPen(kMarke);
    dc.drawText(kopf, Qt::AlignRight | Qt::AlignVCenter, Text(kStrGraphVeraltet));
  } else if (abgebrochen && fertig < Slots()) {
    dc.setPen(kMarke);
    dc.drawText(kopf, Qt::AlignRight | Qt::AlignVCenter,
                QString::fromStdString(LadeString(kStrGraphUnvollstaendig, {std::to_string(fertig), std::to_string(Slots())})));
  }
  dc.restore();
}

void TBewertungsClient::AchsenZeichnen(QPainter& dc, const QRectF& f, const QRectF& v) const {
  const int skala = Skala();
  const QColor gitter = Anzeigefarbe(kFarbeFeldrand);
  const QColor schrift = palette().color(QPalette::WindowText);
  const QFontMetrics m(font());
  // Values: the zero line strong, halves and the scale's ends faint.
  for (int stufe = -2; stufe <= 2; ++stufe) {
    const double steine = skala * stufe / 2.0;
    const double y = WertHoehe(steine);
    QColor farbe = gitter;
    if (stufe != 0) farbe.setAlpha(90);
    dc.setPen(QPen(farbe, stufe == 0 ? 1.5 : 1.0));
    dc.drawLine(QPointF(f.left(), y), QPointF(f.right(), y));
    dc.setPen(schrift);
    QString text = stufe == 0 ? QStringLiteral("0") : QString::asprintf("%+d", static_cast<int>(steine));
    text.replace(QLatin1Char('-'), QChar(0x2212));
    dc.drawText(QRectF(0, y - m.height() / 2.0, f.left() - kRand, m.height()), Qt::AlignRight | Qt::AlignVCenter,
                text);
  }
  // Moves: a faint line and the number every ten.
  for (int slot = 10; slot <= Slots(); slot += 10) {
    const double x = SlotMitte(slot);
    QColor farbe = gitter;
    farbe.setAlpha(60);
    dc.setPen(QPen(farbe, 1));
    dc.drawLine(QPointF(x, f.top()), QPointF(x, v.bottom()));
    dc.setPen(schrift);
    dc.drawText(QRectF(x - 20, v.bottom() + 2, 40, m.height()), Qt::AlignHCenter | Qt::AlignTop,
                QString::number(slot));
  }
  // The loss band's name, turned upright in the margin.
  dc.save();
  dc.setPen(schrift);
  dc.translate(f.left() - kRand - m.height() / 2.0, v.center().y());
  dc.rotate(-90);
  dc.drawText(QRectF(-v.height() / 2.0 - 20, -m.height() / 2.0, v.height() + 40, m.height()), Qt::AlignCenter,
              Text(kStrGraphVerlust));
  dc.restore();
}

void TBewertungsClient::WerteZeichnen(QPainter& dc, const QRectF& f) const {
  const double null = WertHoehe(0);
  const QColor farbe1 = Anzeigefarbe(kFarbeSpieler1);
  const QColor farbe2 = Anzeigefarbe(kFarbeSpieler2);
  auto punkt = [&](int slot) {
    return QPointF(SlotMitte(slot), WertHoehe(WertAlsSteine(werte[slot - 1].WertFuer1())));
  };
  auto fertig = [&](int slot) { return slot >= 1 && slot <= Slots() && werte[slot - 1].fertig; };
  // 1. The area between the line and zero, in the colour of the side ahead, split where
  //    the line crosses zero.
  dc.setPen(Qt::NoPen);
  for (int slot = 1; slot < Slots(); ++slot) {
    if (!fertig(slot) || !fertig(slot + 1)) continue;
    const QPointF a = punkt(slot), b = punkt(slot + 1);
    auto flaeche = [&](QPointF von, QPointF bis) {
      const double mitte = (von.y() + bis.y()) / 2.0;
      if (std::abs(mitte - null) < 0.01) return;
      QPainterPath pfad;
      pfad.moveTo(von.x(), null);
      pfad.lineTo(von);
      pfad.lineTo(bis);
      pfad.lineTo(bis.x(), null);
      pfad.closeSubpath();
      dc.fillPath(pfad, mitte < null ? farbe1 : farbe2);
    };
    if ((a.y() - null) * (b.y() - null) < 0) {
      const double t = (null - a.y()) / (b.y() - a.y());
      const QPointF kreuzung(a.x() + t * (b.x() - a.x()), null);
      flaeche(a, kreuzung);
      flaeche(kreuzung, b);
    } else {
      flaeche(a, b);
    }
  }
  // 2. The line and the dots: full for exact values, open for the midgame's.
  const QColor linie = Anzeigefarbe(kFarbeFeldrand);
  dc.setPen(QPen(linie, 1.5));
  for (int slot = 1; slot < Slots(); ++slot) {
    if (fertig(slot) && fertig(slot + 1)) dc.drawLine(punkt(slot), punkt(slot + 1));
  }
  const double radius = std::clamp(f.width() / Slots() / 4.0, 1.5, 3.5);
  for (int slot = 1; slot <= Slots(); ++slot) {
    if (!fertig(slot)) continue;
    dc.setPen(QPen(linie, 1));
    dc.setBrush(werte[slot - 1].exakt ? QBrush(linie) : QBrush(Anzeigefarbe(kFarbeFeld)));
    dc.drawEllipse(punkt(slot), radius, radius);
  }
}

void TBewertungsClient::VerlusteZeichnen(QPainter& dc, const QRectF& v) const {
  // The scale: the largest loss, at least four discs.
  double hoechst = 4.0;
  for (const TPositionsWert& w : werte) {
    if (w.fertig) hoechst = std::max(hoechst, WertAlsSteine(w.Verlust()));
  }
  const double breite = std::max(1.0, v.width() / Slots() * 0.7);
  dc.setPen(QPen(Anzeigefarbe(kFarbeFeldrand), 1));
  for (int slot = 1; slot < Slots(); ++slot) {
    const TPositionsWert& w = werte[slot - 1];
    if (!w.fertig || w.art != TPositionsWert::TArt::Zug || w.Verlust() <= 0) continue;
    const double hoehe = std::max(1.0, WertAlsSteine(w.Verlust()) / hoechst * (v.height() - 2));
    dc.setBrush(Anzeigefarbe(w.farbe == 1 ? kFarbeSpieler1 : kFarbeSpieler2));
    dc.drawRect(QRectF(SlotMitte(slot) - breite / 2, v.top() + 1, breite, hoehe));
  }
}

// ---------------------------------------------------------------------------------------
// Input

void TBewertungsClient::mousePressEvent(QMouseEvent* ereignis) {
  if (ereignis->button() != Qt::LeftButton || veraltet) return;
  const int slot = SlotBeiPunkt(ereignis->position().toPoint());
  if (slot > 0) emit PositionGewaehlt(slot - 1);
}

bool TBewertungsClient::event(QEvent* ereignis) {
  if (ereignis->type() == QEvent::ToolTip) {
    auto* hilfe = static_cast<QHelpEvent*>(ereignis);
    const QString text = SlotText(SlotBeiPunkt(hilfe->pos()));
    if (text.isEmpty()) {
      QToolTip::hideText();
      ereignis->ignore();
    } else {
      QToolTip::showText(hilfe->globalPos(), text, this);
    }
    return true;
  }
  return TMDIClient_Reversi::event(ereignis);
}
