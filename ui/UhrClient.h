// The clock window's client: for each player a disc, the time of the running move and
// the total, laid out as a 3 x 3 grid that follows the client size, with the text a
// third of the client high. Reads the controller's clock every 200 ms and repaints only
// when a shown value changed.
#pragma once

#include <QFont>
#include <QTimer>
#include <array>

#include "game/Zeit.h"
#include "ui/MDIClientReversi.h"

class QAction;
class QLabel;
class QMenu;
class TStaticCircle;
class TUhr;

// Ids of the popup menu 300.
enum TUhrBefehl : int {
  kUhrStopp = 301,
  kUhrStart = 302,
  kUhrSchliessen = 303,
};

class TUhrClient : public TMDIClient_Reversi {
  Q_OBJECT
 public:
  explicit TUhrClient(QWidget* parent = nullptr);

  // The clock shown; null shows nothing. Taken from the controller when none is given.
  void UhrZuordnen(TUhr* neueUhr) { uhr = neueUhr; }
  TUhr* Uhr() const;

  // Reads the clock and updates the texts that changed.
  void Aktualisieren();

  // The base's operations: recolour the discs; nothing to print.
  void Neuzeichnen() override;
  void DruckBild(QPainter&, bool, const QRect&) override {}
  void BildschirmBild(QPainter&, bool, const QRect&) override {}
  bool IstDruckbar() const override { return false; }

  // The parts, for tests.
  QLabel* Gesamt(int farbe) const { return gesamt[farbe - 1]; }
  QLabel* Zugzeit(int farbe) const { return zug[farbe - 1]; }
  QLabel* ZeitKopf() const { return zeitKopf; }
  QLabel* GesamtKopf() const { return gesamtKopf; }
  TStaticCircle* Scheibe(int farbe) const { return scheiben[farbe - 1]; }
  QMenu* KontextMenue() const { return menue; }
  const QTimer& Zeitgeber() const { return zeitgeber; }
  // Enables the popup items from the clock, as before the menu opens.
  void MenueAktualisieren();
  // The family asked for ("Arial") when the system has it, else the system's sans-serif.
  static QString SchriftFamilie();

 protected:
  void resizeEvent(QResizeEvent* ereignis) override;
  void contextMenuEvent(QContextMenuEvent* ereignis) override;

 private:
  void Anordnen();
  void Befehl(int id);

  // Data.
  TUhr* uhr = nullptr;  // not owned
  std::array<TZeit, 4> gezeigt{};  // total 1, total 2, move 1, move 2
  bool schonGezeigt = false;
  std::array<QLabel*, 2> gesamt{};
  std::array<QLabel*, 2> zug{};
  QLabel* gesamtKopf = nullptr;
  QLabel* zeitKopf = nullptr;
  std::array<TStaticCircle*, 2> scheiben{};
  QFont schrift;
  QMenu* menue = nullptr;
  std::array<QAction*, 3> aktionen{};  // 301 .. 303
  QTimer zeitgeber;  // timer 1, 200 ms
};
