// Base of the four child windows' clients: a fixed background (the button face of the
// moment of construction) and painting split into a screen and a printer version.
#pragma once

#include <QWidget>

class QPainter;

class TMDIClient_Reversi : public QWidget {
  Q_OBJECT
 public:
  explicit TMDIClient_Reversi(QWidget* parent = nullptr);

  // Redraw with the current colours and display options.
  virtual void Neuzeichnen() = 0;
  // Paint into a printer's painter.
  virtual void DruckBild(QPainter& dc, bool erase, const QRect& rechteck) = 0;
  // Paint on the screen.
  virtual void BildschirmBild(QPainter& dc, bool erase, const QRect& rechteck) = 0;
  // Whether the contents can be printed.
  virtual bool IstDruckbar() const = 0;

  // One paint: the printer version while the application prints, a printer exists and
  // the rectangle is not empty (the printer's page range becomes 1..1); else the screen
  // version.
  void Malen(QPainter& dc, bool erase, const QRect& rechteck);

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
};
