// The board window's client: draws the view (frame, cells, discs, preview rings, the
// cross and the coordinate plaques) inside a board rectangle that follows the window's
// size, and turns pointer and keyboard input into the waiting human's candidates and
// moves. Input is taken only while a human waits and accepts that device. Rectangles are
// (left, top, right, bottom) with right and bottom outside, as the geometry is defined.
#pragma once

#include <QPoint>
#include <functional>

#include "board/Zug.h"
#include "game/Einstellungen.h"
#include "game/ZugWerte.h"
#include "ui/MDIClientReversi.h"
#include "ui/SpielfeldView.h"

class QMenu;
class QAction;
class TMensch;
class TStellung;
struct TAnzeigeOptionen;

class TSpielfeldClient : public TMDIClient_Reversi {
  Q_OBJECT
 public:
  explicit TSpielfeldClient(QWidget* parent = nullptr);
  ~TSpielfeldClient() override;

  // Paint versions: both draw the whole board; the screen's also the move values.
  void Neuzeichnen() override;
  void DruckBild(QPainter& dc, bool erase, const QRect& rechteck) override;
  void BildschirmBild(QPainter& dc, bool erase, const QRect& rechteck) override;
  bool IstDruckbar() const override { return true; }

  // What the frame forwards from the position: a new position, a move notification
  // (played or a candidate), and a move played on the position, which is notified as a
  // move and also clears the move values. A new position and a played move are
  // signalled before the call returns.
  void StellungGeaendert(const TStellung& stellung);
  void ZugGemeldet(const TStellung& stellung, const TZug& zug);
  void ZugGespielt(const TStellung& stellung, const TZug& zug);
  void MenschWartet(TMensch* mensch);

  // Move values shown on the board (the analysis's snapshot of the shown position).
  void ZugWerteSetzen(const TZugWerte& werte);
  const TZugWerte& ZugWerte() const { return zugWerte; }

  // The board rectangle of the current client size (the geometry is TSpielfeldView's).
  const TRechteck& BrettRechteck() const { return brett; }

  // Drawing. Full: frame, every cell, the coordinates when that option is on. Partial:
  // the cells only, occupied cells not erased. Uses the current client size's rectangle.
  void Zeichnen(QPainter& dc, bool voll) const;
  // The same inside a given board rectangle (printing and tests).
  void Zeichnen(QPainter& dc, bool voll, const TRechteck& brettRechteck) const;

  // State.
  const TSpielfeldView& View() const { return *view; }
  TSpielfeldView& View() { return *view; }
  TMensch* EingabeSpieler() const { return eingabeSpieler; }
  // The cursor cell; (0, 0) until something sets it.
  QPoint Cursor() const { return cursor; }
  QMenu* Kontextmenue() const { return menue; }
  // The maximum size to report: 32000 x 32000 while the application prints.
  QSize MaximaleGroesse() const;
  // Sets the enabled state of the context menu's items from the controller.
  void MenueAktualisieren();
  // The context menu's item 201 ... 209.
  QAction* MenueAktion(int id) const;

  // Tests: receives every posted command (0: the close request) instead of the
  // application. Empty: posted to the main window.
  using TBefehlHaken = std::function<void(int befehl)>;
  static void BefehlHakenSetzen(TBefehlHaken haken);

 signals:
  // The shown position changed: a new position, or a move was played on it.
  void StellungGewechselt();
  // The human waiting for input changed.
  void EingabeGewechselt();

 protected:
  void resizeEvent(QResizeEvent* ereignis) override;
  void mouseMoveEvent(QMouseEvent* ereignis) override;
  void mousePressEvent(QMouseEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;
  void contextMenuEvent(QContextMenuEvent* ereignis) override;

 private:
  bool Akzeptiert(int geraet) const;
  bool CursorAufBrett() const;
  bool ImBrett(const QPoint& punkt) const;
  bool InCursorZelle(const QPoint& punkt) const;
  // Mouse-move handling for a point: a new cursor cell and its candidate.
  void ZeigerBewegt(const QPoint& punkt);
  // The candidate at the cursor, through the input player.
  void KandidatMelden();
  // Hands (player's colour, cursor square) to the input player and reports it.
  void ZugAbgeben();
  // Character input: "1".."8" set y, "a".."h"/"A".."H" set x.
  void ZeichenVerarbeiten(QChar zeichen);
  void MenueAnlegen();
  // The squares after a notification.
  void FelderNeuzeichnen();
  // Drawing steps.
  QColor Knopffarbe() const;
  void RahmenZeichnen(QPainter& dc, const TRechteck& b, bool dreiD) const;
  void ZelleZeichnen(QPainter& dc, const TRechteck& b, int x, int y, bool voll, bool dreiD) const;
  void KoordinatenZeichnen(QPainter& dc, const TRechteck& b, const TAnzeigeOptionen& optionen) const;
  void PlaketteZeichnen(QPainter& dc, TRechteck z, QChar zeichen, bool dreiD) const;

  // Data.
  TSpielfeldView* view;
  TMensch* eingabeSpieler = nullptr;
  TRechteck brett;
  QPoint cursor{0, 0};
  QMenu* menue = nullptr;
  QAction* aktionen[9] = {};
  TZugWerte zugWerte;
};
