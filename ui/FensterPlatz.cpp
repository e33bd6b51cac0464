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

void AufBildschirmEinpassen(QWidget* fenster) {
  const QRect innen = fenster->geometry();
  const QRect aussen = fenster->frameGeometry();
  const QMargins rand(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                      aussen.bottom() - innen.bottom());
  const QRect passend = InRahmenEinpassen(aussen, BildschirmRahmen(aussen));
  if (passend != aussen) fenster->setGeometry(passend.marginsRemoved(rand));
}
