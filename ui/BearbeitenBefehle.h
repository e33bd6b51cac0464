// The commands of the Edit menu: copy the game up to the board's position as a
// transcript or as GGF, copy the board's position as a board text (through the system
// clipboard), paste a game, board or GGF game, import and export GGF and transcript
// files, and set up a position to start a game from. Pasted and imported games are read
// and checked in full first and then replace the game in one step through the controller
// (PartieErsetzen), after the question that loading a game asks; a text that is no game
// gets one message that says what is wrong and where, and the game stays as it was. Of a
// text with several GGF games every readable one is offered and every other one named.
// Such a game is saved nowhere yet, so loading another one asks first. A game from a
// set-up start goes out as GGF only: Copy game copies it as GGF and says so, and a
// transcript export refuses it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "game/Ggf.h"
#include "game/TextPartie.h"
#include "ui/QtDateiDialog.h"

class QWidget;
class TSpielleitung;

class TBearbeitenBefehle {
 public:
  // Message boxes and dialogs are owned by `besitzer` (the main window's client).
  explicit TBearbeitenBefehle(QWidget* besitzer);

  // Whether `befehl` is one of the Edit menu's commands (181 to 187).
  static bool IstBearbeitenBefehl(int befehl);
  void Ausfuehren(int befehl);
  bool Erlaubt(int befehl) const;

  // The texts the copy commands put on the clipboard.
  std::string TranskriptText(bool& gespiegelt) const;
  std::string GgfText() const;
  std::string BrettText() const;

  // Reads `text` as a pasted one does and loads its game (of several GGF games the one
  // the chooser picks); false when nothing was loaded. The game counts as not saved.
  bool TextLaden(const std::string& text);

  // The message naming the games of a text that cannot be read: their count and the
  // first ones' faults.
  static std::string AbgelehntText(const TGgfSammlung& sammlung);

  // Tests: picks the game of a GGF text with several, from the list shown (index, or -1
  // for Cancel), instead of the dialog. Empty: the dialog runs.
  using TWahlHaken = std::function<int(const QStringList& partien)>;
  static void WahlHakenSetzen(TWahlHaken haken);

 private:
  void Kopieren(const std::string& text);
  // The status bar says that a transcript holds the mirror image of the game.
  void SpiegelungMelden() const;
  // A note in the status bar for a while.
  void Hinweisen(const QString& text) const;
  // The side to move in the board's position: the one asked, else the record's, at the
  // standard start the first mover, after the end of a game the one that would be next.
  static int32_t BrettSeite();
  // "Set up position...": the dialog, then the question of a new game, then the game.
  void Aufstellen();
  void Einfuegen();
  void Importieren();
  void Exportieren();
  // The game of the list to load; -1 for none.
  int PartieWaehlen(const TGgfSammlung& sammlung) const;
  bool Laden(const TTextPartie& partie);
  void Melden(const std::string& text) const;
  // The game up to `bis` with the players' kinds, the program as the place and the date.
  TTextPartie AlsTextPartie(int32_t bis) const;
  // A dialog of the GGF and transcript files; false on Cancel.
  bool DialogAusfuehren(bool speichern, std::string& pfad);

  QWidget* besitzer;
  TQtDateiDialog dialog;
};
