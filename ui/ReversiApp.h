// The application object: owns the game controller for the whole run, the printer
// object and the printing count, the three score gadgets of the status bar, and the main
// window with its MDI client. One exists at a time; the windows reach it through
// Instanz() and the controller through gSpielleitung.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "game/Eroeffnungsbuch.h"

class QMainWindow;
class QPrinter;
class TClientPost;
class THauptFenster;
class TNachrichtenZiel;
class TQtDateiDialog;
class TQtMeldungsBox;
class TReversiAppClient;
class TSpieler;
class TSpielleitung;
class TSpielstandGadget;

// How the application starts; the defaults are the program's, tests change them.
struct TReversiAppOptionen {
  // The opening book, relative to the current folder; empty: no book.
  std::string buchDatei = kBuchDatei;
  // Whether the splash window is shown during start-up.
  bool splash = true;
  // Makes the computer players (tests), given the colour and the message target; empty:
  // the program's computer player.
  std::function<std::unique_ptr<TSpieler>(int farbe, TNachrichtenZiel* ziel)> computer;
};

// The game controller of the run; null before the client creates it and after the
// application destroys it.
extern TSpielleitung* gSpielleitung;

class TReversiApp : public QObject {
  Q_OBJECT
 public:
  explicit TReversiApp(const TReversiAppOptionen& optionen = {});
  // Saves what the shutdown saves (when the main window has not done so), destroys the
  // windows, the printer object and then the controller.
  ~TReversiApp() override;
  TReversiApp(const TReversiApp&) = delete;
  TReversiApp& operator=(const TReversiApp&) = delete;

  // The application of the run, or null.
  static TReversiApp* Instanz();

  // "Orvandel" (string 32556); also the main window's caption.
  const QString& Name() const { return name; }

  // Start-up: splash, tables, client with controller and board, frame with menu, tool
  // bar and status bar, saved placements and windows, first game. False when the
  // program cannot start.
  bool Starten();

  QMainWindow* Hauptfenster() const;
  THauptFenster* Frame() const { return hauptfenster; }
  TReversiAppClient* Client() const { return client; }

  // The printer object; with `anlegen` it is created for the default printer when none
  // exists yet.
  QPrinter* Drucker(bool anlegen = true);
  // Printing count: not 0 while a print job or a preview runs.
  int DruckZaehler() const { return druckZaehler; }
  void DruckBeginnen() { ++druckZaehler; }
  void DruckBeenden() { --druckZaehler; }

  // The three score gadgets: empties, colour-1 discs, colour-2 discs.
  void SpielstandSetzen(int leer, int farbe1, int farbe2);
  // Recolours them from the display colours (board, colour 1, colour 2).
  void SpielstandFarben();
  TSpielstandGadget* Gadget(int i) const { return gadgets[i]; }

  // Posts a menu command to the main window's client (handled later, in queue order).
  void BefehlPosten(int befehl);
  // Posts the close request to the main window.
  void SchliessenPosten();

  // Start-up figures: the gauge value the splash showed last before it went away, and
  // the milliseconds from the application's construction to the first game.
  int SplashEndwert() const { return splashEndwert; }
  qint64 StartDauer() const { return startDauer; }

 private:
  TReversiAppOptionen optionen;
  QString name;
  QElapsedTimer startUhr;
  qint64 startDauer = -1;
  int splashEndwert = -1;
  // Outlive the controller, which posts and shows messages until it is gone.
  std::unique_ptr<TClientPost> post;
  std::unique_ptr<TQtMeldungsBox> box;
  std::unique_ptr<TQtDateiDialog> dateiDialog;
  THauptFenster* hauptfenster = nullptr;
  TReversiAppClient* client = nullptr;
  std::unique_ptr<QPrinter> drucker;
  int druckZaehler = 0;
  TSpielstandGadget* gadgets[3] = {nullptr, nullptr, nullptr};
};
