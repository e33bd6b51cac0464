// The main window's MDI client: creates the game controller and the board window, opens
// and closes the notation, clock and analysis windows, receives the controller's posted
// messages as queued events, and carries out and enables the commands of the File, Game,
// Options and View menus. The board field is never null between construction and
// shutdown; the three optional fields are null while their window is closed.
#pragma once

#include <QEvent>
#include <QObject>
#include <QMdiArea>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/Spielleitung.h"
#include "platform/NachrichtenZiel.h"
#include "ui/AnalyseChild.h"
#include "ui/BearbeitenBefehle.h"
#include "ui/PartieChild.h"
#include "ui/SpielfeldChild.h"
#include "ui/UhrChild.h"

class QMainWindow;
class TAnalyseSteuerung;
class TMDIChild_Reversi;
class TQtMeldungsBox;

// The Qt event types of the move-ready and the analysis-line messages.
QEvent::Type ZugFertigEreignis();
QEvent::Type AnalyseZeileEreignis();

class TReversiAppClient : public QMdiArea, public TNachrichtenZiel {
  Q_OBJECT
 public:
  // Creates the controller from `rahmen` and the board child "Board". `box` (may be null)
  // becomes a box owned by this client and the controller's box. The controller becomes
  // gSpielleitung; the application destroys it, after the windows.
  TReversiAppClient(TSpielleitungsRahmen rahmen, TQtMeldungsBox* box, QWidget* parent = nullptr);
  ~TReversiAppClient() override;

  // Queues kWmUser or kWmAnalyseZeile as an event to this client; any thread.
  bool Posten(uint32_t nachricht) override;

  // Client window set-up: the board child's placement, the main window's placement
  // ("Position\Orvandel", default 30, 30, 840, 680; fitted into the screen) and the
  // optional windows whose "Fenster" value is exactly "Ja".
  void FensterEinrichten();
  // After the main window is shown: fits it, its frame now included, into the screen, and
  // every child into the area, the windows at their default places shrunk together by one
  // factor so that they stay side by side.
  void FensterEinpassen();
  // Adds a window that the program opens beside the described ones (the graph, the
  // review): placement as stored, or the first time beside the board where the area has
  // room; then it is the active window.
  void FensterDazu(TMDIChild_Reversi* child);
  // Shows an open child normally, makes it the active window and focuses it.
  void Zeigen(TMDIChild_Reversi* child);
  // Shutdown: every child saves its placement, then the main window's placement and the
  // three "Fenster" values are written. Runs once; afterwards no move is played and no
  // command is carried out.
  void Aufraeumen(QMainWindow* hauptfenster);

  // Commands of the File, Game, Options and View menus.
  void BefehlAusfuehren(int befehl);
  // Whether the command is enabled in the present state.
  bool BefehlErlaubt(int befehl) const;

  // The windows (null while closed).
  TSpielfeldChild* Brett() const { return brett; }
  TPartieChild* Notation() const { return notation; }
  TUhrChild* Uhr() const { return uhr; }
  TAnalyseChild* Analyse() const { return analyse; }

  // The Edit menu's commands.
  TBearbeitenBefehle& Bearbeiten() { return bearbeiten; }

  void BrettZeigen();
  void NotationOeffnen();
  void UhrOeffnen();
  void AnalyseOeffnen();

  // The Analysis menu: move values, the game's review and the evaluation graph.
  TAnalyseSteuerung& AnalyseSteuerung() const { return *analyseSteuerung; }

 signals:
  // After every handled message or command: the game state may have changed.
  void ZustandGeaendert();

 protected:
  bool event(QEvent* ereignis) override;
  // Watches the main window until the window system has told its frame.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void Laden();
  void Speichern();
  void NeuesSpielBefehl();
  void StufenDialog();
  void FarbenDialog();
  // Adds a new child to the area, restores its placement and focuses it.
  void Einfuegen(TMDIChild_Reversi* child, int icon);
  // Pulls apart the windows of the shrunk default layout that their minimum sizes made
  // overlap.
  void StandardFensterTrennen(std::vector<TMDIChild_Reversi*> fenster);
  // Moves a window off the board to the free side of it, where there is room.
  void NebenBrettStellen(TMDIChild_Reversi* child);
  // Detaches every window from the controller and from this client.
  void Abhaengen();

  // Null as soon as the window is gone.
  QPointer<TSpielfeldChild> brett;
  QPointer<TPartieChild> notation;
  QPointer<TUhrChild> uhr;
  QPointer<TAnalyseChild> analyse;
  // Context of the windows' destroyed handlers: the MDI area drops every connection from
  // a closing window to itself, so they hang on an object of their own.
  QObject waechter;
  TBearbeitenBefehle bearbeiten{this};
  bool aufgeraeumt = false;
  // The main window's frame is not known yet.
  bool rahmenWarten = false;
  std::unique_ptr<TAnalyseSteuerung> analyseSteuerung;
};
