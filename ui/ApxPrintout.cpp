#include "ui/ApxPrintout.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "ui/MDIClientReversi.h"
#include "ui/ReversiApp.h"

namespace {

// Raises the application's printing count for one scope.
class TDruckPhase {
 public:
  TDruckPhase() : app(TReversiApp::Instanz()) {
    if (app != nullptr) app->DruckBeginnen();
  }
  ~TDruckPhase() {
    if (app != nullptr) app->DruckBeenden();
  }
  TDruckPhase(const TDruckPhase&) = delete;
  TDruckPhase& operator=(const TDruckPhase&) = delete;

 private:
  TReversiApp* app;
};

// Resizes the window and lets it see the resize at once, also while it is hidden (the
// preview hides the main window), when Qt would deliver it only on the next show.
void Groesse(QWidget* fenster, const QSize& groesse) {
  const QSize alt = fenster->size();
  fenster->resize(groesse);
  if (fenster->testAttribute(Qt::WA_PendingResizeEvent) && alt != fenster->size()) {
    QResizeEvent ereignis(fenster->size(), alt);
    QCoreApplication::sendEvent(fenster, &ereignis);
  }
}

// The height the window would have maximised: that of the MDI area it lives in.
int MaximierteHoehe(const QWidget* fenster) {
  for (const QWidget* w = fenster; w != nullptr; w = w->parentWidget()) {
    if (const auto* kind = qobject_cast<const QMdiSubWindow*>(w)) {
      if (const QMdiArea* area = kind->mdiArea()) return area->viewport()->height();
    }
  }
  return fenster->height();
}

}  // namespace

TApxPrintout::TApxPrintout(QPrinter& drucker, const QString& titel, QWidget* fenster, bool skalieren)
    : drucker(drucker), titel(titel), fenster(fenster), skalieren(skalieren) {}

void TApxPrintout::DruckBeginnen() {
  begonnen = true;
  if (fenster && fenster->testAttribute(Qt::WA_SetFont)) {
    schrift = fenster->font();
  } else {
    schrift = QFont(QStringLiteral("Arial"));
    schrift.setPixelSize(12);
    schrift.setWeight(QFont::Normal);
  }
  const QFontMetrics masse(schrift, &drucker);
  zeilenHoehe = masse.height() + masse.leading();
  if (zeilenHoehe <= 0) zeilenHoehe = 10;
  const int zeilenProSeite = std::max(1, drucker.height() / zeilenHoehe);
  minSeite = 1;
  maxSeite = (fenster ? MaximierteHoehe(fenster) : 0) / zeilenProSeite + 1;
}

QSize TApxPrintout::SkalierteSeite() const {
  QSize seite(drucker.width(), drucker.height());
  if (!skalieren || !fenster) return seite;
  // One screen pixel covers the same physical size on paper as on the screen.
  const double x = double(fenster->logicalDpiX()) / drucker.logicalDpiX();
  const double y = double(fenster->logicalDpiY()) / drucker.logicalDpiY();
  return QSize(std::max(1, int(std::lround(seite.width() * x))), std::max(1, int(std::lround(seite.height() * y))));
}

void TApxPrintout::SeiteDrucken(QPainter& dc, const QRect& geraeteSeite, int seite) {
  if (!fenster) return;
  if (!begonnen) DruckBeginnen();
  // 1.-3. The page in the window's pixels; the printer shows them on the whole page.
  const QSize skaliert = SkalierteSeite();
  const QSize alteGroesse = fenster->size();
  dc.save();
  dc.setViewport(geraeteSeite);
  dc.setWindow(0, 0, skaliert.width(), skaliert.height());
  dc.setClipRect(0, 0, skaliert.width(), skaliert.height());
  dc.setFont(schrift);
  // 4. The window takes the size of the scaled page without showing it on the screen.
  const bool neuzeichnen = fenster->updatesEnabled();
  fenster->setUpdatesEnabled(false);
  Groesse(fenster, skaliert);
  // 5. The window paints itself onto the page; the page range holds this page meanwhile.
  const int altVon = drucker.fromPage();
  const int altBis = drucker.toPage();
  drucker.setFromTo(seite, seite);
  const QRect logisch(QPoint(0, 0), skaliert);
  if (auto* client = qobject_cast<TMDIClient_Reversi*>(fenster.data())) {
    client->Malen(dc, true, logisch);
  } else {
    fenster->render(&dc, QPoint(), QRegion(logisch), QWidget::DrawChildren);
  }
  // The printer version narrows the range to 1..1; other windows print one page too.
  if (drucker.toPage() == 1 || !qobject_cast<TMDIClient_Reversi*>(fenster.data())) {
    minSeite = 1;
    maxSeite = 1;
  }
  drucker.setFromTo(altVon, altBis);
  // 6. Undo.
  Groesse(fenster, alteGroesse);
  fenster->setUpdatesEnabled(neuzeichnen);
  dc.restore();
}

bool TApxPrintout::Drucken() {
  TDruckPhase phase;
  drucker.setDocName(titel);
  QPainter dc;
  if (!dc.begin(&drucker)) return false;
  DruckBeginnen();
  int von = drucker.fromPage();
  int bis = drucker.toPage();
  if (von <= 0) {
    von = minSeite;
    bis = maxSeite;
  }
  von = std::max(von, minSeite);
  // The range can shrink while painting: the first page leaves exactly one.
  for (int seite = von; seite <= std::min(bis, maxSeite); ++seite) {
    if (seite > von) drucker.newPage();
    SeiteDrucken(dc, QRect(0, 0, drucker.width(), drucker.height()), seite);
  }
  return dc.end();
}

QImage TApxPrintout::SeitenBild(int seite, int breite) {
  TDruckPhase phase;
  const QRectF papier = drucker.paperRect(QPrinter::DevicePixel);
  const QRectF flaeche = drucker.pageRect(QPrinter::DevicePixel);
  if (papier.width() <= 0 || papier.height() <= 0 || breite <= 0) return {};
  const double f = breite / papier.width();
  QImage bild(breite, std::max(1, int(std::lround(papier.height() * f))), QImage::Format_RGB32);
  // The image has the printer's resolution at this scale, so fonts in points come out as
  // on paper.
  bild.setDotsPerMeterX(std::max(1, int(std::lround(drucker.logicalDpiX() * f / 0.0254))));
  bild.setDotsPerMeterY(std::max(1, int(std::lround(drucker.logicalDpiY() * f / 0.0254))));
  bild.fill(Qt::white);
  QPainter dc(&bild);
  dc.setRenderHint(QPainter::Antialiasing);
  const QRect seitenFlaeche(int(std::lround((flaeche.x() - papier.x()) * f)),
                            int(std::lround((flaeche.y() - papier.y()) * f)),
                            int(std::lround(drucker.width() * f)), int(std::lround(drucker.height() * f)));
  SeiteDrucken(dc, seitenFlaeche, seite);
  dc.end();
  return bild;
}
