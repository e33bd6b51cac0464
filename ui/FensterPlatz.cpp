// Fitting window places into the screen and the MDI area.
#include "ui/FensterPlatz.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

QRect InRahmenEinpassen(const QRect& rechteck, const QRect& rahmen) {
  if (rahmen.contains(rechteck) || rahmen.isEmpty()) return rechteck;
  const int breite = std::min(rechteck.width(), rahmen.width());
  const int hoehe = std::min(rechteck.height(), rahmen.height());
  const int links = std::clamp(rechteck.left(), rahmen.left(), rahmen.left() + rahmen.width() - breite);
  const int oben = std::clamp(rechteck.top(), rahmen.top(), rahmen.top() + rahmen.height() - hoehe);
  return QRect(links, oben, breite, hoehe);
}

QRect BildschirmRahmen(const QRect& rechteck) {
  QScreen* bester = nullptr;
  qint64 besteFlaeche = 0;
  for (QScreen* schirm : QGuiApplication::screens()) {
    const QRect teil = schirm->geometry().intersected(rechteck);
    const qint64 flaeche = teil.isEmpty() ? 0 : qint64(teil.width()) * teil.height();
    if (flaeche > besteFlaeche) {
      besteFlaeche = flaeche;
      bester = schirm;
    }
  }
  if (bester == nullptr) bester = QGuiApplication::primaryScreen();
  return bester != nullptr ? bester->availableGeometry() : QRect();
}

QRect Skaliert(const QRect& rechteck, double massstab, const QSize& minimum) {
  // Scaled edges keep neighbouring windows side by side.
  const int links = static_cast<int>(std::lround(rechteck.left() * massstab));
  const int oben = static_cast<int>(std::lround(rechteck.top() * massstab));
  const int rechts = static_cast<int>(std::lround((rechteck.left() + rechteck.width()) * massstab));
  const int unten = static_cast<int>(std::lround((rechteck.top() + rechteck.height()) * massstab));
  return QRect(links, oben, std::max(rechts - links, minimum.width()), std::max(unten - oben, minimum.height()));
}

namespace {

// One axis: the window runs from `anfang` for `laenge` and needs at least `minimum`;
// the frame is `platz` long. Both the scaled end and the start plus the minimum must fit.
double Achse(int anfang, int laenge, int minimum, int platz) {
  double massstab = 1.0;
  if (anfang + laenge > 0) massstab = std::min(massstab, double(platz) / (anfang + laenge));
  if (anfang > 0) massstab = std::min(massstab, double(platz - minimum) / anfang);
  if (minimum > platz) return 0.0;
  return std::max(massstab, 0.0);
}

}  // namespace

double PassenderMassstab(const QRect& rechteck, const QSize& minimum, const QSize& flaeche) {
  // Rounded edges stay inside: an edge at most the frame's length rounds to at most it.
  return std::min(Achse(rechteck.left(), rechteck.width(), std::max(minimum.width(), 0), flaeche.width()),
                  Achse(rechteck.top(), rechteck.height(), std::max(minimum.height(), 0), flaeche.height()));
}

bool RahmenBekannt(const QWidget* fenster) { return fenster->frameGeometry() != fenster->geometry(); }

void AufBildschirmEinpassen(QWidget* fenster) {
  const QRect innen = fenster->geometry();
  QRect aussen = fenster->frameGeometry();
  QMargins rand(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                aussen.bottom() - innen.bottom());
  const QRect schirm = BildschirmRahmen(aussen);
  // A window that fits stays; one that must move keeps room for the frame to come.
  if (!RahmenBekannt(fenster) && !schirm.contains(innen)) {
    rand = kRahmenReserve;
    aussen = innen.marginsAdded(rand);
  }
  const QRect passend = InRahmenEinpassen(aussen, schirm);
  if (passend != aussen) fenster->setGeometry(passend.marginsRemoved(rand));
}

namespace {

// The largest place at `ecke` no larger than `groesse` that stays inside `streifen` and
// off every rectangle of `belegt`: where one is in the way, the side cut that keeps more
// of the place. Empty when none is left.
QRect PlatzAb(const QPoint& ecke, QSize groesse, const QRect& streifen, const std::vector<QRect>& belegt) {
  groesse = groesse.boundedTo(QSize(streifen.right() + 1 - ecke.x(), streifen.bottom() + 1 - ecke.y()));
  for (bool weiter = true; weiter && !groesse.isEmpty();) {
    weiter = false;
    for (const QRect& r : belegt) {
      const QRect platz(ecke, groesse);
      if (!r.intersects(platz)) continue;
      const int breite = r.left() - ecke.x(), hoehe = r.top() - ecke.y();
      const qint64 schmaler = breite > 0 ? qint64(breite) * groesse.height() : -1;
      const qint64 kuerzer = hoehe > 0 ? qint64(groesse.width()) * hoehe : -1;
      if (schmaler < 0 && kuerzer < 0) return {};
      if (schmaler >= kuerzer) {
        groesse.setWidth(breite);
      } else {
        groesse.setHeight(hoehe);
      }
      weiter = true;
    }
  }
  return groesse.isEmpty() ? QRect() : QRect(ecke, groesse);
}

}  // namespace

QRect PlatzNebenBrett(const QSize& wunsch, const QSize& minimum, const QRect& brett, const std::vector<QRect>& belegt,
                      const QRect& flaeche) {
  // 1. The two sides of the board, and the largest size each can give the window.
  struct TSeite {
    QRect streifen;
    QSize groesse;
  };
  std::vector<TSeite> seiten;
  for (const QRect& streifen : {QRect(QPoint(brett.right() + 1, flaeche.top()), flaeche.bottomRight()),
                                QRect(QPoint(flaeche.left(), brett.bottom() + 1), flaeche.bottomRight())}) {
    if (streifen.width() < minimum.width() || streifen.height() < minimum.height()) continue;
    const QSize groesse = wunsch.boundedTo(streifen.size()).expandedTo(minimum);
    seiten.push_back({streifen, groesse});
  }
  if (seiten.empty()) return {};
  // 2. The largest free place of at least the minimum, from the corners of a grid over
  //    both sides, the first of equal ones.
  constexpr int kSchritt = 8;
  QRect bester;
  qint64 besteFlaeche = 0;
  for (const TSeite& seite : seiten) {
    for (int y = seite.streifen.top(); y + minimum.height() <= seite.streifen.bottom() + 1; y += kSchritt) {
      for (int x = seite.streifen.left(); x + minimum.width() <= seite.streifen.right() + 1; x += kSchritt) {
        const QRect platz = PlatzAb(QPoint(x, y), seite.groesse, seite.streifen, belegt);
        if (platz.width() < minimum.width() || platz.height() < minimum.height()) continue;
        const qint64 flaeche = qint64(platz.width()) * platz.height();
        if (flaeche > besteFlaeche) {
          besteFlaeche = flaeche;
          bester = platz;
        }
      }
    }
  }
  if (!bester.isEmpty()) return bester;
  // 3. The side that holds more of the window.
  std::stable_sort(seiten.begin(), seiten.end(), [](const TSeite& a, const TSeite& b) {
    return qint64(a.groesse.width()) * a.groesse.height() > qint64(b.groesse.width()) * b.groesse.height();
  });
  // 4. Beside it all the same, over the others.
  const TSeite& beste = seiten.front();
  return QRect(beste.streifen.topLeft(), beste.groesse);
}
