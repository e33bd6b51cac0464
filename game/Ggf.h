// GGF, the Generic Game Format of the game servers: one or more games
// "(;GM[Othello]PC[..]DT[..]PB[..]PW[..]RE[..]TI[..]TY[8]BO[8 <64 squares> *]B[f5/eval/time]
// W[d6]...;)". Properties are NAME[value] with "\]" and "\\" as escapes; unknown ones are
// skipped. Only 8x8 games of the ordinary rules are read: no TY, TY[8], a synchro game
// (TY[s8]) and a random start (TY[8r20], TY[s8r20]), but no other board size, no komi
// and no anti game. BO gives the start board row by row from a1 ('*' Black, 'O' White,
// '-' empty; white space between them allowed) and the side to move; without BO the game
// starts from the standard start with Black to move. Moves are a square or PA (pass),
// each with an optional eval and time. The game servers' match lines, a number before the
// games of a match ("1 (;...;)", "2 (;...;)(;...;)"), are read as their games.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/FormatFehler.h"
#include "game/TextPartie.h"

// What the reader does with a pass that the side to move owes after a game's last move.
enum class TPassAmEnde {
  Einfuegen,  // it is listed, as the other readers list it (TPartieAufbau::Abschliessen)
  Offen,      // as written: the NBoard protocol asks the side that must pass for its move
};

// Every game of the text (white space between games), checked as TPartieAufbau checks
// moves; a move of the wrong colour is taken where the side to move had to pass. A fault
// names the game (when the text holds more than one), the line and column, and for a
// move its number (moves and passes of that game counted from 1) as written
// ("W[c4]"). On a fault `partien` is unchanged. Needs the board tables.
bool GgfLesen(std::string_view text, std::vector<TTextPartie>& partien, TFormatFehler& fehler,
              TPassAmEnde passAmEnde = TPassAmEnde::Einfuegen);

// The games of a text read each on its own, so that one game that cannot be read costs
// only itself: the readable ones in order with their numbers in the text (from 1), and
// for every other one its fault, which names the game where the text holds several.
struct TGgfSammlung {
  std::vector<TTextPartie> partien;
  std::vector<int32_t> nummern;
  std::vector<TFormatFehler> abgelehnt;

  size_t Gesamt() const { return partien.size() + abgelehnt.size(); }
};

// Every game of the text as above. False when not one game can be read (`fehler` is then
// the first fault, or LeererText for a text without a game); `sammlung` holds the faults
// either way. Needs the board tables.
bool GgfSammlungLesen(std::string_view text, TGgfSammlung& sammlung, TFormatFehler& fehler);

// The first game of the text (the NBoard protocol's "set game" sends one), with the
// checks of GgfLesen on every game of the text.
bool GgfPartieLesen(std::string_view text, TTextPartie& partie, TFormatFehler& fehler,
                    TPassAmEnde passAmEnde = TPassAmEnde::Einfuegen);

// One game on one line: GM, then PC, DT, PB, PW, RB, RW, TI, TB, TW where they are not
// empty, TY[8], RE where it is not empty, BO, the moves (upper case, PA for a pass, with
// "/eval/time" as far as they are known), ";)". Numbers are written so that they read
// back exactly.
std::string GgfSchreiben(const TTextPartie& partie);
