#include "ui/ApxPreviewWin.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "platform/StringTabelle.h"
#include "ui/ApxPrintout.h"
#include "ui/Glyphen.h"
#include "ui/ReversiApp.h"

namespace {

// Width of a page image; the pages are scaled from it to the frame's size.
constexpr int kBildBreite = 900;
// Default width of a gap in the bar.
constexpr int kLueckeNormal = 6;
constexpr int kFeldZeichen = 10;

// Index of a command in the action table.
int AktionsIndex(int befehl) {
  switch (befehl) {
    case kVorschauZurueck: return 0;
    case kVorschauVor: return 1;
    case kVorschauEineSeite: return 2;
    case kVorschauZweiSeiten: return 3;
    case kVorschauDrucken: return 4;
    case kVorschauSchliessen: return 5;
    default: return -1;
  }
}

// The page area: one or two sheets centred on a grey ground.
class TVorschauFlaeche : public QWidget {
 public:
  explicit TVorschauFlaeche(const QImage* bilder) : bilder(bilder) {
    setAutoFillBackground(false);
    setMinimumSize(200, 200);
  }

  // The two-page view keeps two places, also when the second page does not exist.
  void ZweiPlaetzeSetzen(bool zwei) { zweiPlaetze = zwei; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    const int anzahl = bilder[1].isNull() && !zweiPlaetze ? 1 : 2;
    const QImage& muster = bilder[0];
    if (muster.isNull()) return;
    constexpr int kRand = 16;
    const double verhaeltnis = double(muster.height()) / muster.width();
    // The largest sheet size that fits `anzahl` sheets side by side.
    double breite = (width() - kRand * (anzahl + 1)) / double(anzahl);
    double hoehe = breite * verhaeltnis;
    if (hoehe > height() - 2 * kRand) {
      hoehe = height() - 2 * kRand;
      breite = hoehe / verhaeltnis;
    }
    if (breite < 1 || hoehe < 1) return;
    const double gesamt = anzahl * breite + (anzahl - 1) * kRand;
    double x = (width() - gesamt) / 2;
    const double y = (height() - hoehe) / 2;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < anzahl; ++i, x += breite + kRand) {
      if (bilder[i].isNull()) continue;
      const QRectF blatt(x, y, breite, hoehe);
      p.fillRect(blatt.translated(4, 4), QColor(60, 60, 60));
      p.drawImage(blatt, bilder[i]);
      p.setPen(Qt::black);
      p.drawRect(blatt);
    }
  }

 private:
  const QImage* bilder;
  bool zweiPlaetze = false;
};

}  // namespace

TApxPreviewWin::TApxPreviewWin(QPrinter& drucker, const QString& titel, QWidget* fenster, QWidget* parent)
    : QMainWindow(parent), printout(std::make_unique<TApxPrintout>(drucker, titel, fenster)) {
  setWindowTitle(QString::fromStdString(LadeString(kStrVorschau)));
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowModality(Qt::ApplicationModal);

  auto* leiste = new QToolBar(this);
  leiste->setMovable(false);
  leiste->setFloatable(false);
  leiste->setIconSize(QSize(24, 24));
  leiste->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, leiste);

  Knopf(kVorschauZurueck, kVorschauZurueck);
  Knopf(kVorschauVor, kVorschauVor);
  Luecke(kLueckeNormal);
  Knopf(kVorschauEineSeite, kVorschauEineSeite);
  Knopf(kVorschauZweiSeiten, kVorschauZweiSeiten);
  Luecke(12);
  seitenFeld = new QLineEdit(leiste);
  seitenFeld->setReadOnly(true);
  seitenFeld->setFocusPolicy(Qt::NoFocus);
  seitenFeld->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  seitenFeld->setFixedWidth(seitenFeld->fontMetrics().horizontalAdvance(QLatin1Char('0')) * kFeldZeichen +
                            seitenFeld->fontMetrics().averageCharWidth() + 8);
  leiste->addWidget(seitenFeld);
  Luecke(20);
  Knopf(kVorschauDrucken, kGlypheDrucker);
  Luecke(20);
  Knopf(kVorschauSchliessen, kVorschauSchliessen);

  flaeche = new TVorschauFlaeche(bilder);
  setCentralWidget(flaeche);
  SeitenZeigen();
}

TApxPreviewWin::~TApxPreviewWin() = default;

QAction* TApxPreviewWin::Knopf(int befehl, int glyphe) {
  auto* leiste = findChild<QToolBar*>();
  const QIcon icon = Glyphe(glyphe);
  QAction* aktion = leiste->addAction(icon, QString());
  // The close label is wider than the square glyphs.
  const QSize groesse = GlyphenGroesse(glyphe);
  if (groesse.width() > leiste->iconSize().width()) {
    if (auto* knopf = qobject_cast<QToolButton*>(leiste->widgetForAction(aktion))) knopf->setIconSize(groesse);
  }
  // The hint, where the table has one (113 "Print current window").
  if (StringVorhanden(befehl)) aktion->setToolTip(QString::fromStdString(LadeString(befehl)));
  connect(aktion, &QAction::triggered, this, [this, befehl] { Befehl(befehl); });
  aktionen[AktionsIndex(befehl)] = aktion;
  return aktion;
}

void TApxPreviewWin::Luecke(int breite) {
  auto* leiste = findChild<QToolBar*>();
  auto* platz = new QWidget(leiste);
  platz->setFixedSize(breite, 1);
  leiste->addWidget(platz);
}

QAction* TApxPreviewWin::Aktion(int befehl) const {
  const int i = AktionsIndex(befehl);
  return i < 0 ? nullptr : aktionen[i];
}

QString TApxPreviewWin::SeitenText() const {
  const QString seite = QString::fromStdString(LadeString(kStrSeite));
  if (!geblaettert) return QString::asprintf("%s 1", qPrintable(seite));
  if (zweiteSeite == ersteSeite) return QString::asprintf("%s %d", qPrintable(seite), ersteSeite);
  return QString::asprintf("%s %d - %d", qPrintable(seite), ersteSeite, zweiteSeite);
}

void TApxPreviewWin::Befehl(int befehl) {
  switch (befehl) {
    case kVorschauZurueck:
      if (ersteSeite == 1) return;
      --ersteSeite;
      --zweiteSeite;
      break;
    case kVorschauVor:
      if (zweiteSeite >= printout->MaxSeite()) return;
      ++ersteSeite;
      ++zweiteSeite;
      break;
    case kVorschauEineSeite: zweiteSeite = ersteSeite; break;
    case kVorschauZweiSeiten: zweiteSeite = ersteSeite + 1; break;
    case kVorschauDrucken:
      // The client prints the active child as the menu command does.
      if (TReversiApp* app = TReversiApp::Instanz()) app->BefehlPosten(kVorschauDrucken);
      return;
    case kVorschauSchliessen: close(); return;
    default: return;
  }
  geblaettert = true;
  SeitenZeigen();
}

void TApxPreviewWin::SeitenZeigen() {
  // The first rendering narrows the printout's range to its one page.
  bilder[0] = printout->HatSeite(ersteSeite) ? printout->SeitenBild(ersteSeite, kBildBreite) : QImage();
  const bool zweite = zweiteSeite != ersteSeite && printout->HatSeite(zweiteSeite);
  bilder[1] = zweite ? printout->SeitenBild(zweiteSeite, kBildBreite) : QImage();
  static_cast<TVorschauFlaeche*>(flaeche)->ZweiPlaetzeSetzen(zweiteSeite != ersteSeite);
  seitenFeld->setText(SeitenText());
  Freigaben();
  flaeche->update();
}

void TApxPreviewWin::Freigaben() {
  Aktion(kVorschauZurueck)->setEnabled(ersteSeite != 1);
  // The second page shown is not the last one (one page past it in the two-page view).
  Aktion(kVorschauVor)->setEnabled(zweiteSeite < printout->MaxSeite());
  Aktion(kVorschauEineSeite)->setEnabled(true);
  Aktion(kVorschauZweiSeiten)->setEnabled(true);
  Aktion(kVorschauDrucken)->setEnabled(true);
  Aktion(kVorschauSchliessen)->setEnabled(true);
}

void TApxPreviewWin::Ausfuehren() {
  show();
  QEventLoop lauf;
  schleife = &lauf;
  lauf.exec(QEventLoop::DialogExec);
  schleife = nullptr;
}

void TApxPreviewWin::closeEvent(QCloseEvent* ereignis) {
  QMainWindow::closeEvent(ereignis);
  if (schleife != nullptr) schleife->quit();
}
