// The dialog "Set up position" (Edit menu): a board of its own on which discs are put and
// taken away (TAufstellungsBrett, with a palette of what a click puts), the side to move,
// buttons that clear the board, take the standard start or the position of the game
// board, or paste a board text from the clipboard, and a line with the disc counts and
// whether a game can start there. "Start game" is enabled only where some side can move;
// the dialog only edits its own start, the caller starts the game with it.
#pragma once

#include <QDialog>
#include <string>

#include "game/StartStellung.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class TAufstellungsBrett;

class TAufstellungsDialog : public QDialog {
  Q_OBJECT
 public:
  // Begins with `aktuell`, which "Current position" takes again.
  TAufstellungsDialog(QWidget* parent, const TStartStellung& aktuell);

  // The start as it is set up now.
  TStartStellung Start() const;
  void StartSetzen(const TStartStellung& start);

  // What the buttons do.
  void Leeren();
  void Grundstellung();
  void Aktuell();
  // A board text (a one-line position with its comment, too) into the board and the side
  // to move; a text that is none gets a message and changes nothing. False then.
  bool BrettEinfuegen(const std::string& text);

  // What the dialog shows.
  TAufstellungsBrett* Brett() const { return brett; }
  QString ZaehlerText() const;
  QString LageText() const;
  bool KannStarten() const;
  QPushButton* StartKnopf() const { return startKnopf; }
  // The palette's button of a tool, the side-to-move buttons (1 or 2) and the button of
  // an action: 0 clear, 1 start position, 2 current position, 3 paste.
  QAbstractButton* WerkzeugKnopf(int werkzeug) const;
  QAbstractButton* SeitenKnopf(int farbe) const;
  QPushButton* Knopf(int aktion) const { return knoepfe[aktion]; }

 private:
  void Aktualisieren();

  const TStartStellung aktuell;
  TAufstellungsBrett* brett = nullptr;
  QButtonGroup* werkzeuge = nullptr;
  QButtonGroup* seiten = nullptr;
  QLabel* zaehler = nullptr;
  QLabel* lage = nullptr;
  QPushButton* startKnopf = nullptr;
  QPushButton* knoepfe[4] = {};
};
