// The start-up window: a picture with a percentage gauge below, frameless, topmost and
// centred. Start-up is split into phases, each ending at a milestone percentage of the
// gauge; whoever works in a phase reports only its own progress from 0 to 100, and each
// report lets the waiting events run so that the windows repaint.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "eval/FortschrittsAnzeige.h"

class QLabel;
class QProgressBar;

// Style bits.
constexpr uint32_t kSplashSchrumpfen = 1;  // the window takes the picture's size
constexpr uint32_t kSplashGauge = 2;       // a gauge below the picture
constexpr uint32_t kSplashText = 4;        // a text line beside the gauge
constexpr uint32_t kSplashMaus = 8;        // the mouse is captured; a click closes the window

// The start-up picture, 264 x 198 pixels: a corner of a green board with discs and the
// program's name.
QPixmap SplashBild();

class TSplashWindow : public QWidget, public TFortschrittsAnzeige {
  Q_OBJECT
 public:
  // Width and height count only without kSplashSchrumpfen; timeout in ms, 0 for none.
  TSplashWindow(const QPixmap& bild, int breite, int hoehe, uint32_t stil, int timeout, const QString& titel);
  ~TSplashWindow() override;

  // Appends a milestone: it becomes M[count].
  void AddMilestone(int prozent);
  void NextStage() override;
  void SetStagePercent(int prozent) override;

  // The gauge's value; -1 without a gauge.
  int GaugeWert() const;
  int Phase() const { return phase; }
  int AnzahlMeilensteine() const { return static_cast<int>(meilensteine.size()); }
  // The gauge value of p percent of the current phase.
  int GaugeFuer(int prozent) const;

  QLabel* Bildfenster() const { return bildFenster; }
  QProgressBar* Gauge() const { return gauge; }

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;
  void mousePressEvent(QMouseEvent* ereignis) override;
  void timerEvent(QTimerEvent* ereignis) override;

 private:
  int M(int k) const { return meilensteine[static_cast<size_t>(k - 1)]; }
  void Anordnen();
  // The mouse or the timer: close, unless the gauge is still below 95.
  void SchliessenWennFertig();

  uint32_t stil;
  int timeout;
  bool mausGefangen = false;
  int phase = 0;
  std::vector<int32_t> meilensteine;  // M[k] at index k - 1
  QLabel* textFeld = nullptr;
  QProgressBar* gauge = nullptr;
  QLabel* bildFenster = nullptr;
  int zeitgeber = 0;
};
