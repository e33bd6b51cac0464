#include "ui/MDIChildReversi.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <algorithm>
#include <climits>

#include "ui/FensterPlatz.h"
#include "ui/MDIClientReversi.h"

QEvent::Type AktualisierenEreignis() {
  static const QEvent::Type typ = static_cast<QEvent::Type>(QEvent::registerEventType());
  return typ;
}

TMDIChild_Reversi::TMDIChild_Reversi(const QString& titel, QWidget* client, QWidget* parent)
    : QMdiSubWindow(parent) {
  setWindowTitle(titel);
  setWidget(client != nullptr ? client : new QWidget);
  setAttribute(Qt::WA_DeleteOnClose);
}

TMDIChild_Reversi::~TMDIChild_Reversi() = default;

TMDIClient_Reversi* TMDIChild_Reversi::ReversiClient() const {
  return qobject_cast<TMDIClient_Reversi*>(widget());
}

bool TMDIChild_Reversi::IstDruckbar() const {
  const TMDIClient_Reversi* client = ReversiClient();
  return client != nullptr && client->IstDruckbar();
}

std::string TMDIChild_Reversi::PlatzierungsSchluessel() const {
  return std::string("Position\\") + FensterName();
}

void TMDIChild_Reversi::FensterEinrichten() {
  const QSize minimum = MinimaleGroesse();
  const QSize maximum = MaximaleGroesse();
  if (minimum.isValid()) setMinimumSize(minimum);
  if (maximum.isValid()) setMaximumSize(maximum);
  TPlatzierung platzierung;
  // An impossible rectangle tells that none was stored.
  constexpr TRechteck kKeiner{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
  LesePlatzierung(PlatzierungsSchluessel(), kKeiner, platzierung);
  ohnePlatzierung = platzierung.normal == kKeiner;
  if (ohnePlatzierung) platzierung.normal = StandardRechteck();
  const TRechteck& r = platzierung.normal;
  setGeometry(QRect(QPoint(r.links, r.oben), QPoint(r.rechts - 1, r.unten - 1)));
  if (platzierung.status == kStatusMaximiert) {
    showMaximized();
  } else {
    showNormal();
  }
  // Before the main window is shown the area has no size yet; the client fits every
  // window then.
  if (QMdiArea* flaeche = mdiArea(); flaeche != nullptr && flaeche->isVisible()) {
    Einpassen(StandardMassstab(flaeche->viewport()->size()));
  }
}

QRect TMDIChild_Reversi::StandardPlatz() const {
  const TRechteck r = StandardRechteck();
  return QRect(r.links, r.oben, r.rechts - r.links, r.unten - r.oben);
}

double TMDIChild_Reversi::StandardMassstab(const QSize& flaeche) const {
  return PassenderMassstab(StandardPlatz(), minimumSize(), flaeche);
}

void TMDIChild_Reversi::Einpassen(double massstab) {
  QMdiArea* flaeche = mdiArea();
  if (flaeche == nullptr || isMaximized()) return;
  const QRect rahmen(QPoint(0, 0), flaeche->viewport()->size());
  QRect platz = geometry();
  if (AmStandardPlatz()) {
    platz = massstab < 1.0 ? Skaliert(StandardPlatz(), massstab, minimumSize()) : StandardPlatz();
    skalierterStandard = platz;
  }
  // Too large for the area: a window that keeps its proportions shrinks as a whole.
  if (SeitenHalten() && !rahmen.isEmpty() && (platz.width() > rahmen.width() || platz.height() > rahmen.height())) {
    const double faktor = std::min(double(rahmen.width()) / platz.width(), double(rahmen.height()) / platz.height());
    platz.setSize(QSize(static_cast<int>(platz.width() * faktor), static_cast<int>(platz.height() * faktor))
                      .expandedTo(minimumSize()));
  }
  platz = InRahmenEinpassen(platz, rahmen);
  if (platz != geometry()) setGeometry(platz);
}

bool TMDIChild_Reversi::AmStandardPlatz() const {
  return geometry() == StandardPlatz() || (skalierterStandard.isValid() && geometry() == skalierterStandard);
}

void TMDIChild_Reversi::FensterAufraeumen() {
  if (aufgeraeumt) return;
  aufgeraeumt = true;
  TPlatzierung platzierung;
  platzierung.status = isMaximized() ? kStatusMaximiert : kStatusNormal;
  // The normal rectangle, also while maximised or minimised.
  const QRect g = (isMaximized() || isMinimized()) && normalRechteck.isValid() ? normalRechteck : geometry();
  platzierung.normal = TRechteck{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
  platzierung.minPosition = TPunkt{-1, -1};
  platzierung.maxPosition = TPunkt{-1, -1};
  SchreibePlatzierung(PlatzierungsSchluessel(), platzierung);
}

bool TMDIChild_Reversi::event(QEvent* ereignis) {
  if (ereignis->type() == AktualisierenEreignis()) {
    if (TMDIClient_Reversi* client = ReversiClient()) client->Neuzeichnen();
    return true;
  }
  const bool ergebnis = QMdiSubWindow::event(ereignis);
  if ((ereignis->type() == QEvent::Move || ereignis->type() == QEvent::Resize) && !isMaximized() && !isMinimized()) {
    normalRechteck = geometry();
  }
  return ergebnis;
}

void TMDIChild_Reversi::closeEvent(QCloseEvent* ereignis) {
  QMdiSubWindow::closeEvent(ereignis);
  if (ereignis->isAccepted()) FensterAufraeumen();
}
