// The "Evaluation graph" window's client: the reviewed game drawn with QPainter. One slot
// per move, slot k (1 .. n) for the position where move k was played and slot n + 1 for
// the last position. Above, the position's value in discs from player 1's view (a line
// with its area filled in the disc colour of the side ahead, on the board colour; full
// dots are exact values); below, each move's loss as a bar in the mover's disc colour;
// a red line marks the slot of the move to play now. Clicking a slot asks for that
// position (the one before the move). Screen and printer draw the same picture.
#pragma once

#include <QPoint>
#include <QRectF>
#include <vector>

#include "game/PartieAnalyse.h"
#include "game/PartieEintrag.h"
#include "ui/MDIClientReversi.h"

class TBewertungsClient : public TMDIClient_Reversi {
  Q_OBJECT
 public:
  explicit TBewertungsClient(QWidget* parent = nullptr);

  // The review: entries 1..n (index 0 unused), positions 0..n, the midgame depth used.
  void DatenSetzen(const std::vector<TPartieEintrag>& eintraege, const std::vector<TPositionsWert>& werte,
                   int tiefe);
  void DatenLeeren();
  bool HatDaten() const { return eintraege.size() > 1; }
  const std::vector<TPositionsWert>& Werte() const { return werte; }
  // The position of the move to play now (the record's index, or the pass after it): the
  // marker stands on slot index + 1.
  void AktuellSetzen(int index);
  int Aktuell() const { return aktuell; }
  // The record no longer starts with the reviewed moves: a note, and clicks do nothing.
  void VeraltetSetzen(bool veraltet);
  bool Veraltet() const { return veraltet; }
  // The review was cancelled: the positions it did not value are shaded and the header
  // says how many it did.
  void AbgebrochenSetzen(bool abgebrochen);
  bool Abgebrochen() const { return abgebrochen; }

  // The base's operations: both paint versions draw the graph, which can be printed.
  void Neuzeichnen() override { update(); }
  void DruckBild(QPainter& dc, bool erase, const QRect& rechteck) override;
  void BildschirmBild(QPainter& dc, bool erase, const QRect& rechteck) override;
  bool IstDruckbar() const override { return true; }

  // Geometry of a client of this size: the value area, the loss band, and the slot
  // under a point (1 .. n + 1, 0 off the slots).
  QRectF WertFlaeche() const;
  QRectF VerlustFlaeche() const;
  int SlotBeiPunkt(const QPoint& punkt) const;
  // The centre of a slot's column.
  double SlotMitte(int slot) const;
  // The vertical position of a value in discs (clamped to the scale).
  double WertHoehe(double steine) const;
  // The scale: values from -Skala() to +Skala() discs.
  int Skala() const;
  // The tool tip of a slot.
  QString SlotText(int slot) const;

  // The whole picture inside the client's rectangle.
  void Zeichnen(QPainter& dc) const;

 signals:
  // A slot was clicked: the position of the record that it stands for.
  void PositionGewaehlt(int index);

 protected:
  void mousePressEvent(QMouseEvent* ereignis) override;
  bool event(QEvent* ereignis) override;

 private:
  int Slots() const { return static_cast<int>(eintraege.size()); }  // n + 1
  void WerteZeichnen(QPainter& dc, const QRectF& f) const;
  void VerlusteZeichnen(QPainter& dc, const QRectF& f) const;
  void AchsenZeichnen(QPainter& dc, const QRectF& f, const QRectF& v) const;

  std::vector<TPartieEintrag> eintraege;
  std::vector<TPositionsWert> werte;
  int tiefe = 0;
  int aktuell = -1;
  bool veraltet = false;
  bool abgebrochen = false;
};
