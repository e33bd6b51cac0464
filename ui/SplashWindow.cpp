#include "ui/SplashWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QRadialGradient>
#include <QScreen>
#include <QTimerEvent>
#include <algorithm>

namespace {

constexpr int kBildBreite = 264;
constexpr int kBildHoehe = 198;
constexpr int kRahmen = 1;  // the thin border

// One disc with a soft highlight; colour 1 dark, colour 2 light.
void SteinMalen(QPainter& dc, const QPointF& mitte, qreal radius, bool dunkel) {
  dc.setPen(Qt::NoPen);
  dc.setBrush(QColor(0, 0, 0, 70));
  dc.drawEllipse(mitte + QPointF(1.6, 2.2), radius, radius);
  QRadialGradient verlauf(mitte - QPointF(radius * 0.35, radius * 0.4), radius * 1.5);
  if (dunkel) {
    verlauf.setColorAt(0.0, QColor(92, 92, 96));
    verlauf.setColorAt(0.45, QColor(28, 28, 30));
    verlauf.setColorAt(1.0, QColor(6, 6, 8));
  } else {
    verlauf.setColorAt(0.0, QColor(255, 255, 255));
    verlauf.setColorAt(0.55, QColor(232, 232, 226));
    verlauf.setColorAt(1.0, QColor(170, 170, 162));
  }
  dc.setBrush(verlauf);
  dc.setPen(QPen(dunkel ? QColor(0, 0, 0) : QColor(120, 120, 112), 0.8));
  dc.drawEllipse(mitte, radius, radius);
}

}  // namespace

QPixmap SplashBild() {
  QPixmap bild(kBildBreite, kBildHoehe);
  QPainter dc(&bild);
  dc.setRenderHint(QPainter::Antialiasing);
  dc.setRenderHint(QPainter::TextAntialiasing);

  // Night-green background.
  QLinearGradient grund(0, 0, kBildBreite, kBildHoehe);
  grund.setColorAt(0.0, QColor(12, 40, 26));
  grund.setColorAt(1.0, QColor(3, 14, 9));
  dc.fillRect(bild.rect(), grund);

  // A corner of the board, tilted and running out of the picture at the bottom right.
  constexpr qreal kFeld = 32;
  dc.save();
  dc.translate(124, 92);
  dc.rotate(-9);
  const QRectF brett(0, 0, 6 * kFeld, 5 * kFeld);
  dc.setPen(Qt::NoPen);
  dc.setBrush(QColor(0, 0, 0, 100));
  dc.drawRoundedRect(brett.translated(5, 6).adjusted(-7, -7, 7, 7), 5, 5);
  QLinearGradient holz(brett.topLeft(), brett.bottomRight());
  holz.setColorAt(0.0, QColor(110, 72, 38));
  holz.setColorAt(1.0, QColor(60, 36, 18));
  dc.setBrush(holz);
  dc.drawRoundedRect(brett.adjusted(-7, -7, 7, 7), 5, 5);
  QLinearGradient tuch(brett.topLeft(), brett.bottomRight() * 0.6);
  tuch.setColorAt(0.0, QColor(34, 150, 78));
  tuch.setColorAt(1.0, QColor(14, 104, 52));
  dc.setBrush(tuch);
  dc.drawRect(brett);
  dc.setPen(QPen(QColor(6, 56, 28), 1.3));
  for (int i = 0; i <= 6; ++i) dc.drawLine(QPointF(i * kFeld, 0), QPointF(i * kFeld, brett.height()));
  for (int j = 0; j <= 5; ++j) dc.drawLine(QPointF(0, j * kFeld), QPointF(brett.width(), j * kFeld));
  // Star point at a corner of the centre squares.
  dc.setPen(Qt::NoPen);
  dc.setBrush(QColor(6, 56, 28));
  dc.drawEllipse(QPointF(2 * kFeld, 2 * kFeld), 2.8, 2.8);
  // Discs: row, column, dark.
  struct TStein {
    int zeile, spalte;
    bool dunkel;
  };
  constexpr TStein kSteine[] = {{0, 1, false}, {1, 1, true},  {1, 2, false}, {2, 1, false}, {2, 2, true},
                                {0, 3, true},  {1, 3, true},  {2, 3, false}, {3, 2, true},  {1, 0, false},
                                {3, 0, true},  {0, 2, false}};
  for (const TStein& s : kSteine)
    SteinMalen(dc, QPointF((s.spalte + 0.5) * kFeld, (s.zeile + 0.5) * kFeld), kFeld * 0.41, s.dunkel);
  dc.restore();

  // The name, with a soft shadow, and a thin gold rule under it.
  QFont schrift(QStringLiteral("DejaVu Serif"));
  schrift.setStyleHint(QFont::Serif);
  schrift.setPixelSize(38);
  schrift.setWeight(QFont::Bold);
  schrift.setLetterSpacing(QFont::PercentageSpacing, 104);
  QPainterPath name;
  name.addText(QPointF(16, 52), schrift, QStringLiteral("Orvandel"));
  dc.setPen(Qt::NoPen);
  dc.setBrush(QColor(0, 0, 0, 150));
  dc.drawPath(name.translated(2, 3));
  QLinearGradient gold(0, 18, 0, 54);
  gold.setColorAt(0.0, QColor(255, 238, 176));
  gold.setColorAt(1.0, QColor(212, 164, 64));
  dc.setBrush(gold);
  dc.setPen(QPen(QColor(80, 52, 10), 0.8));
  dc.drawPath(name);
  dc.setPen(QPen(QColor(212, 164, 64, 200), 1.2));
  dc.drawLine(QPointF(18, 62), QPointF(160, 62));
  QFont klein(QStringLiteral("DejaVu Sans"));
  klein.setStyleHint(QFont::SansSerif);
  klein.setPixelSize(11);
  dc.setFont(klein);
  dc.setPen(QColor(214, 230, 214));
  dc.drawText(QPointF(19, 77), QStringLiteral("the game of Reversi"));
  return bild;
}

TSplashWindow::TSplashWindow(const QPixmap& bild, int breite, int hoehe, uint32_t stil, int timeout,
                             const QString& titel)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      stil(stil),
      timeout(timeout) {
  setWindowTitle(titel);
  meilensteine.reserve(20);
  if ((stil & kSplashText) != 0) textFeld = new QLabel(this);
  if ((stil & kSplashGauge) != 0) {
    gauge = new QProgressBar(this);
    gauge->setOrientation(Qt::Horizontal);
    gauge->setRange(0, 100);
    gauge->setValue(0);
    gauge->setFormat(QStringLiteral("%p%"));
    gauge->setTextVisible(true);
    gauge->setAlignment(Qt::AlignCenter);
    // The gauge is a thin strip: its label gets a font that fits it.
    QFont klein = gauge->font();
    klein.setPixelSize(8);
    gauge->setFont(klein);
  }
  bildFenster = new QLabel(this);
  bildFenster->setAlignment(Qt::AlignCenter);
  bildFenster->setPixmap(bild);
  if ((stil & kSplashSchrumpfen) != 0)
    setFixedSize(bild.width(), bild.height());
  else
    setFixedSize(breite, hoehe);
  Anordnen();

  // Centred on the screen, halves rounded toward zero; topmost and shown.
  if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
    const QRect s = schirm->geometry();
    move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
  }
  show();
  if (timeout != 0) zeitgeber = startTimer(timeout);
  if ((stil & kSplashMaus) != 0) {
    grabMouse(Qt::ArrowCursor);
    mausGefangen = true;
  }
}

TSplashWindow::~TSplashWindow() {
  if (mausGefangen) releaseMouse();
  if (zeitgeber != 0) killTimer(zeitgeber);
}

void TSplashWindow::Anordnen() {
  const int b = width() - 2 * kRahmen;
  const int h = height() - 2 * kRahmen;
  const int bildHoehe = h * 96 / 100;
  bildFenster->setGeometry(kRahmen, kRahmen, b, bildHoehe);
  // The gauge fills the rest; at least 5 % of the height.
  const int gaugeHoehe = std::max(h * 5 / 100, h - bildHoehe);
  if (gauge != nullptr) {
    if (textFeld != nullptr) {
      textFeld->setGeometry(kRahmen, kRahmen + bildHoehe, b * 30 / 100, gaugeHoehe);
      gauge->setGeometry(kRahmen + b - b * 71 / 100, kRahmen + bildHoehe, b * 71 / 100, gaugeHoehe);
    } else {
      gauge->setGeometry(kRahmen, kRahmen + bildHoehe, b, gaugeHoehe);
    }
  }
}

void TSplashWindow::resizeEvent(QResizeEvent*) { Anordnen(); }

void TSplashWindow::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  dc.fillRect(rect(), palette().color(QPalette::Window));
  dc.setPen(palette().color(QPalette::Shadow));
  dc.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TSplashWindow::AddMilestone(int prozent) { meilensteine.push_back(prozent); }

void TSplashWindow::NextStage() { ++phase; }

int TSplashWindow::GaugeFuer(int p) const {
  const int n = AnzahlMeilensteine();
  const int s = phase;
  if (n < s) return 100;
  // Without milestones the whole gauge is one phase.
  if (n == 0) return p;
  if (s <= 1) return M(1) * p / 100;
  if (M(s) > M(s - 1)) return M(s - 1) + (M(s) - M(s - 1)) * p / 100;
  return M(s);
}

void TSplashWindow::SetStagePercent(int prozent) {
  if (gauge == nullptr) return;
  const int g = std::clamp(GaugeFuer(prozent), 0, 100);
  gauge->setValue(g);
  // Let the splash and every other window repaint during the long start-up.
  QCoreApplication::processEvents();
  if (g > 95 && timeout != 0) {
    if (zeitgeber != 0) killTimer(zeitgeber);
    zeitgeber = startTimer(timeout);
  }
}

int TSplashWindow::GaugeWert() const { return gauge != nullptr ? gauge->value() : -1; }

void TSplashWindow::SchliessenWennFertig() {
  if (gauge != nullptr && gauge->value() < 95) return;
  close();
}

void TSplashWindow::mousePressEvent(QMouseEvent* ereignis) {
  if (mausGefangen) SchliessenWennFertig();
  QWidget::mousePressEvent(ereignis);
}

void TSplashWindow::timerEvent(QTimerEvent* ereignis) {
  if (ereignis->timerId() == zeitgeber) SchliessenWennFertig();
}
