// The main window: an MDI frame captioned "Orvandel" with menu 100, the dockable tool
// bar "Speedbar", and the status bar with the hint area (over the game's line: its result,
// or how a stopped game goes on) and the three score gadgets.
// Menu items and tool-bar buttons share one action per command, so text, hint, glyph and
// enabled state never disagree; the enabling is recomputed before a menu opens, after
// every handled command or message, and on a short timer. F1 opens the help page, also
// when it is held while a command fires (the command is then dropped); where the system
// cannot show it, the program's own help window does.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <vector>

class QActionGroup;
class QCloseEvent;
class QLabel;
class QMenu;
class QToolBar;
class QUrl;
class THilfeFenster;
class TReversiAppClient;
class TSpielstandGadget;

class THauptFenster : public QMainWindow {
  Q_OBJECT
 public:
  // Takes `client` as the central widget.
  THauptFenster(const QString& titel, TReversiAppClient* client);
  ~THauptFenster() override;

  TReversiAppClient* Client() const { return client; }
  // The action of a command id (null for an unknown id).
  QAction* Aktion(int befehl) const { return aktionen.value(befehl, nullptr); }
  QToolBar* Werkzeugleiste() const { return werkzeugleiste; }
  // Score gadget i: 0 empties, 1 colour-1 discs, 2 colour-2 discs.
  TSpielstandGadget* Gadget(int i) const { return gadgets[i]; }

  // Fires a command as the menu or a button would: with F1 held it opens the help page
  // instead.
  void BefehlAusloesen(int befehl);
  // Recomputes the enabled state of every action and the game's line in the status bar.
  void BefehleAktualisieren();

  // Opens "html/homepage.htm" relative to the current folder with the system's viewer
  // (the desktop's launcher "xdg-open"); where the system cannot, or the launcher fails,
  // shows it in the program's help window; when the file is not there, says so in a
  // message that names it.
  void HilfeOeffnen();
  // The help window, once the program had to show the page itself; else null.
  THilfeFenster* Hilfefenster() const;
  // The Window menu.
  QMenu* FensterMenue() const { return fensterMenue; }

  // Tests: stands in for the system's viewer, receives the page's address and answers
  // whether it opened it; empty: the system.
  static void HilfeHakenSetzen(std::function<bool(const QUrl&)> haken);

 signals:
  // The launcher of the help page has ended: whether it succeeded.
  void HilfeGestartet(bool gelungen);

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  // The page in the program's own help window.
  void HilfeZeigen(const QUrl& seite);
  void MenueAufbauen();
  // The Window menu: cascade, tile, and the open windows, listed anew as it opens.
  void FensterMenueAnlegen();
  void FensterListeAufbauen();
  void WerkzeugleisteAufbauen();
  void StatusleisteAufbauen();
  // The status bar's line about the game: its result, or how a stopped game goes on.
  void SpielMeldungAktualisieren();
  QAction* AktionAnlegen(int befehl, const char* text, const char* kurzwahl);
  // A popup of the menu bar with its items (0: separator); its hint is that of the
  // first item's id less one.
  QMenu* MenueAnlegen(const char* titel, std::initializer_list<int> befehle);

  TReversiAppClient* client;
  QMap<int, QAction*> aktionen;
  QToolBar* werkzeugleiste = nullptr;
  QMenu* fensterMenue = nullptr;
  QActionGroup* fensterListe = nullptr;
  TSpielstandGadget* gadgets[3] = {nullptr, nullptr, nullptr};
  QLabel* spielMeldung = nullptr;
  QPointer<THilfeFenster> hilfeFenster;
  // The gaps between the tool-bar buttons and their lengths.
  std::vector<std::pair<QWidget*, int>> luecken;
  QTimer aktualisierung;
  // F1 is held (pressed and not yet released).
  bool f1Gedrueckt = false;
};
