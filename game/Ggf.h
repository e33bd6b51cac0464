// GGF, the Generic Game Format of the game servers: one or more games
// "(;GM[Othello]PC[..]DT[..]PB[..]PW[..]RE[..]TI[..]TY[8]BO[8 <64 squares> *]B[f5/eval/time]
// W[d6]...;)". Properties are NAME[value] with "\]" and "\\" as escapes; unknown ones are
// skipped. Only standard 8x8 games are read (TY[8] or no TY). BO gives the start board
// row by row from a1 ('*' Black, 'O' White, '-' empty; white space between them allowed)
// and the side to move; without BO the game starts from the standard start with Black to
// move. Moves are a square or PA (pass), each with an optional eval and time.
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

// The first game of the text (the NBoard protocol's "set game" sends one), with the
// checks of GgfLesen on every game of the text.
bool GgfPartieLesen(std::string_view text, TTextPartie& partie, TFormatFehler& fehler,
                    TPassAmEnde passAmEnde = TPassAmEnde::Einfuegen);

// One game on one line: GM, then PC, DT, PB, PW, RB, RW, TI, TB, TW where they are not
// empty, TY[8], RE where it is not empty, BO, the moves (upper case, PA for a pass, with
// "/eval/time" as far as they are known), ";)". Numbers are written so that they read
// back exactly.
std::string GgfSchreiben(const TTextPartie& partie);
