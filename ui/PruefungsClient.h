// The "Game review" window's client: the reviewed game as a list, one row per entry with
// the move, its value, the best move and its value, the loss and how the position was
// searched (rows tinted by the size of the loss), then the end of the game; below it each
// side's total and mean loss, how much of the review is done, and the moves that lost
// most. The row of the move to play now is selected; a click on a row of either list asks
// for the position before that move. A game that has moved on since the review is noted,
// and clicks then do nothing.
#pragma once

#include <vector>

#include "game/PartieAnalyse.h"
#include "game/PartieEintrag.h"
#include "ui/MDIClientReversi.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The columns of the review list.
enum TPruefungsSpalte : int {
  kSpalteNummer,
  kSpalteZug,
  kSpalteWert,
  kSpalteBester,
  kSpalteBesterWert,
  kSpalteVerlust,
  kSpalteSuche,
  kAnzahlPruefungsSpalten,
};

class TPruefungsClient : public TMDIClient_Reversi {
  Q_OBJECT
 public:
  explicit TPruefungsClient(QWidget* parent = nullptr);

  // The review: entries 1..n (index 0 unused), positions 0..n, its midgame depth and
  // exact threshold; `laeuft` while it runs, `abgebrochen` after a cancel.
  void DatenSetzen(const std::vector<TPartieEintrag>& eintraege, const std::vector<TPositionsWert>& werte, int tiefe,
                   int exaktAb, bool laeuft, bool abgebrochen);
  bool HatDaten() const { return eintraege.size() > 1; }
  // The record's index of the position to play from now (as the graph's marker).
  void AktuellSetzen(int index);
  void VeraltetSetzen(bool veraltet);
  bool Veraltet() const { return veraltet; }

  // The base's operations: the lists paint themselves; nothing to print.
  void Neuzeichnen() override;
  void DruckBild(QPainter&, bool, const QRect&) override {}
  void BildschirmBild(QPainter&, bool, const QRect&) override {}
  bool IstDruckbar() const override { return false; }

  // The parts (tests).
  QTreeWidget* Liste() const { return liste; }
  QTreeWidget* Verluste() const { return verluste; }
  QLabel* Bilanz() const { return bilanz; }
  QLabel* Hinweis() const { return hinweis; }
  // The entry number a row of either list stands for (n + 1: the end), 0 for none.
  static int NummerVonZeile(const QTreeWidgetItem* zeile);

  // How many moves the list of the largest losses holds at most.
  static constexpr int kVerlustZeilen = 5;

 signals:
  // A row was chosen: the record's position before that move.
  void PositionGewaehlt(int index);

 private:
  void Fuellen();
  void Gewaehlt(QTreeWidgetItem* zeile);

  QTreeWidget* liste = nullptr;
  QLabel* bilanz = nullptr;
  QLabel* hinweis = nullptr;
  QLabel* verlustTitel = nullptr;
  QTreeWidget* verluste = nullptr;
  std::vector<TPartieEintrag> eintraege;
  std::vector<TPositionsWert> werte;
  int tiefe = 0;
  int exaktAb = 0;
  bool laeuft = false;
  bool abgebrochen = false;
  bool veraltet = false;
  int aktuell = -1;
};
