// The board window's frame: "Spielfeld" at (0, 0, 400, 400), at least 200 x 200. It
// observes the game's position and forwards every change to its client. Closing asks
// "Exit Orvandel?" while a game runs; the board's end ends the program.
#pragma once

#include "board/StellungBeobachter.h"
#include "ui/MDIChildReversi.h"

class TSpielfeldClient;
class TStellung;

class TSpielfeldChild : public TMDIChild_Reversi, public TStellungBeobachter {
  Q_OBJECT
 public:
  TSpielfeldChild(const QString& titel, QWidget* parent = nullptr);
  ~TSpielfeldChild() override;

  TSpielfeldClient* Client() const { return client; }

  TRechteck StandardRechteck() const override { return TRechteck{0, 0, 400, 400}; }
  const char* FensterName() const override { return "Spielfeld"; }
  QSize MinimaleGroesse() const override { return QSize(200, 200); }
  bool SeitenHalten() const override { return true; }

  // Observer of the position.
  void StellungGeaendert(const TStellung& stellung) override;
  void ZugGespielt(const TStellung& stellung, const TZug& zug) override;
  void MenschWartet(TMensch* mensch) override;
  void KandidatZeigen(const TZug& zug) override;

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  // The position candidates are shown against: the controller's while this board
  // observes it, else the one of the last notification.
  const TStellung* BeobachteteStellung() const;

  TSpielfeldClient* client;
  const TStellung* letzteStellung = nullptr;
};
