// The board of the "Set up position" dialog: the 64 squares of a start position drawn in
// the board's colours, with coordinates, and edited by hand. The left button puts the
// chosen content on a square (with "next" the square's content cycles empty, black,
// white) and, held down, on every square the pointer crosses; the right button empties
// squares the same way. The keyboard moves a cursor (arrows), cycles its square (space)
// and puts a black or white disc or empties it (X, O, Del or '-'). The board's geometry
// is the board window's (TSpielfeldView), for drawing and hit-testing alike.
#pragma once

#include <QPoint>
#include <QWidget>

#include "game/Einstellungen.h"
#include "game/StartStellung.h"

class TAufstellungsBrett : public QWidget {
  Q_OBJECT
 public:
  // What a left click puts on a square.
  enum class TWerkzeug { Wechsel, Schwarz, Weiss, Leer };

  explicit TAufstellungsBrett(QWidget* parent = nullptr);

  const TStartStellung::TBelegung& Felder() const { return felder; }
  void FelderSetzen(const TStartStellung::TBelegung& neu);
  TWerkzeug Werkzeug() const { return werkzeug; }
  void WerkzeugSetzen(TWerkzeug neu) { werkzeug = neu; }

  // The square under a point of the widget, -1 off the board.
  int FeldBeiPunkt(const QPoint& punkt) const;
  // The centre of a square's cell (tests).
  QPoint FeldMitte(int feld) const;
  // The keyboard cursor's square, -1 until a key or click sets it.
  int Cursor() const { return cursor; }

  QSize sizeHint() const override { return {360, 360}; }
  QSize minimumSizeHint() const override { return {200, 200}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int breite) const override { return breite; }

 signals:
  // The content of a square changed.
  void Geaendert();

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
  void mousePressEvent(QMouseEvent* ereignis) override;
  void mouseMoveEvent(QMouseEvent* ereignis) override;
  void mouseReleaseEvent(QMouseEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;
  void leaveEvent(QEvent* ereignis) override;

 private:
  TRechteck Brett() const;
  // What the chosen tool puts on a square that holds `inhalt`.
  int NeuerInhalt(int inhalt) const;
  void Setzen(int feld, int inhalt);
  void ZelleNeuzeichnen(int feld);

  TStartStellung::TBelegung felder = TStartStellung::StandardBelegung();
  TWerkzeug werkzeug = TWerkzeug::Wechsel;
  // While a button is held: the content it puts on each square crossed; -1 for none.
  int malInhalt = -1;
  int zeiger = -1;  // square under the pointer
  int cursor = -1;
};
