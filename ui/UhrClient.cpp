#include "ui/UhrClient.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <algorithm>

#include "game/Spielleitung.h"
#include "game/Uhr.h"
#include "platform/StringTabelle.h"
#include "ui/Farben.h"
#include "ui/ReversiApp.h"
#include "ui/StaticCircle.h"

namespace {

// The clock is read five times a second.
constexpr int kTakt = 200;

// Popup menu 300: id, text, the frame's command it posts (0: closes the window).
struct TMenuePunkt {
  int id;
  const char* text;
  int befehl;
};

constexpr TMenuePunkt kMenue[3] = {
    {kUhrStopp, "Stop c&lock", 130},
    {kUhrStart, "&Restart clock", 131},
    {kUhrSchliessen, "&Close clock", 0},
};

QLabel* Textfeld(QWidget* parent, const QString& text = QString()) {
  auto* feld = new QLabel(text, parent);
  feld->setAlignment(Qt::AlignCenter);
  feld->setFrameStyle(QFrame::Box | QFrame::Plain);
  feld->setLineWidth(1);
  return feld;
}

}  // namespace

QString TUhrClient::SchriftFamilie() {
  const QString arial = QStringLiteral("Arial");
  if (QFontDatabase::families().contains(arial, Qt::CaseInsensitive)) return arial;
  QFont ersatz;
  ersatz.setStyleHint(QFont::SansSerif);
  return QFontInfo(QFont(ersatz.defaultFamily())).family();
}

TUhrClient::TUhrClient(QWidget* parent) : TMDIClient_Reversi(parent) {
  // Discs, each in a bordered cell.
  for (int f = 0; f < 2; ++f) {
    auto* rahmen = new QFrame(this);
    rahmen->setFrameStyle(QFrame::Box | QFrame::Plain);
    rahmen->setLineWidth(1);
    scheiben[static_cast<size_t>(f)] = new TStaticCircle(rahmen, QRect(), Farbe(f == 0 ? kFarbeSpieler1 : kFarbeSpieler2));
  }
  gesamt = {Textfeld(this), Textfeld(this)};
  zug = {Textfeld(this), Textfeld(this)};
  gesamtKopf = Textfeld(this, QString::fromStdString(LadeString(kStrSpaltenGesamt)));
  zeitKopf = Textfeld(this, QString::fromStdString(LadeString(kStrSpaltenZeit)));

  // Popup menu 300.
  menue = new QMenu(this);
  for (size_t i = 0; i < std::size(kMenue); ++i) {
    QAction* aktion = menue->addAction(QString::fromLatin1(kMenue[i].text));
    aktion->setData(kMenue[i].id);
    const int id = kMenue[i].id;
    connect(aktion, &QAction::triggered, this, [this, id] { Befehl(id); });
    aktionen[i] = aktion;
  }
  connect(menue, &QMenu::aboutToShow, this, &TUhrClient::MenueAktualisieren);

  // Window set-up: the timer, then the disc colours.
  connect(&zeitgeber, &QTimer::timeout, this, &TUhrClient::Aktualisieren);
  zeitgeber.start(kTakt);
  Neuzeichnen();
  Anordnen();
}

TUhr* TUhrClient::Uhr() const {
  if (uhr != nullptr) return uhr;
  return gSpielleitung != nullptr ? &gSpielleitung->Uhr() : nullptr;
}

void TUhrClient::Aktualisieren() {
  TUhr* u = Uhr();
  if (u == nullptr) return;
  // 1. Read both totals and both move times.
  const std::array<TZeit, 4> neu = {u->Gesamtzeit(1), u->Gesamtzeit(2), u->Zugzeit(1), u->Zugzeit(2)};
  // 2. Unchanged values are not shown again; the first reading always is, so that the
  //    totals of a fresh clock read 0 rather than nothing.
  if (schonGezeigt && neu == gezeigt) return;
  // 3. Show them.
  schonGezeigt = true;
  gezeigt = neu;
  for (int f = 0; f < 2; ++f) {
    const size_t i = static_cast<size_t>(f);
    gesamt[i]->setText(QString::fromStdString(neu[i].ZeitText(true)));
    const TZeit zugzeit = neu[2 + i];
    zug[i]->setText(zugzeit.Wert() == 0 ? QString() : QString::fromStdString(zugzeit.ZeitText(false)));
  }
}

void TUhrClient::Neuzeichnen() {
  scheiben[0]->SetzeFarbe(Farbe(kFarbeSpieler1));
  scheiben[1]->SetzeFarbe(Farbe(kFarbeSpieler2));
}

// ---------------------------------------------------------------------------------------
// Layout

void TUhrClient::Anordnen() {
  // 1. The grid: column width c, row height r.
  const int c = width() / 3;
  const int r = height() / 3;
  for (int f = 0; f < 2; ++f) {
    QWidget* rahmen = scheiben[static_cast<size_t>(f)]->parentWidget();
    rahmen->setGeometry(c / 3, (f + 1) * r, 2 * c / 3, r);
    scheiben[static_cast<size_t>(f)]->setGeometry(rahmen->contentsRect());
  }
  zeitKopf->setGeometry(c, 0, c, r);
  zug[0]->setGeometry(c, r, c, r);
  zug[1]->setGeometry(c, 2 * r, c, r);
  gesamtKopf->setGeometry(2 * c, 0, c, r);
  gesamt[0]->setGeometry(2 * c, r, c, r);
  gesamt[1]->setGeometry(2 * c, 2 * r, c, r);

  // 2. The font: cells r high (line height r), characters on average c / 10 wide.
  if (r > 0 && c > 0) {
    schrift = QFont(SchriftFamilie());
    schrift.setWeight(QFont::Normal);
    schrift.setPixelSize(r);
    const int zeile = QFontMetrics(schrift).height();
    if (zeile > r) schrift.setPixelSize(std::max(1, r * r / zeile));
    const int breite = QFontMetrics(schrift).averageCharWidth();
    if (breite > 0) schrift.setStretch(std::clamp(100 * std::max(1, c / 10) / breite, 1, 4000));
    for (QLabel* feld : {gesamt[0], gesamt[1], zug[0], zug[1], gesamtKopf, zeitKopf}) feld->setFont(schrift);
  }
  // 3. Repaint in the new grid.
  update();
}

void TUhrClient::resizeEvent(QResizeEvent* ereignis) {
  TMDIClient_Reversi::resizeEvent(ereignis);
  Anordnen();
}

// ---------------------------------------------------------------------------------------
// Popup menu

void TUhrClient::MenueAktualisieren() {
  const TUhr* u = Uhr();
  const bool ein = u != nullptr && u->IstEingeschaltet();
  aktionen[0]->setEnabled(ein);
  aktionen[1]->setEnabled(u != nullptr && !ein);
  aktionen[2]->setEnabled(true);
}

void TUhrClient::contextMenuEvent(QContextMenuEvent* ereignis) {
  menue->exec(ereignis->globalPos());
  ereignis->accept();
}

void TUhrClient::Befehl(int id) {
  if (id == kUhrSchliessen) {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
      if (auto* rahmen = qobject_cast<QMdiSubWindow*>(w)) {
        QMetaObject::invokeMethod(rahmen, &QWidget::close, Qt::QueuedConnection);
        return;
      }
    }
    return;
  }
  if (TReversiApp* app = TReversiApp::Instanz()) {
    for (const TMenuePunkt& punkt : kMenue) {
      if (punkt.id == id) app->BefehlPosten(punkt.befehl);
    }
    return;
  }
  // Without the application the shown clock is switched at once.
  if (TUhr* u = Uhr()) u->Einschalten(id == kUhrStart);
}
