// Board texts: a position as 64 characters in screen order a1 b1 ... h1 a2 ... h8 ('X',
// 'x' or '*' Black, 'O', 'o' or '0' White, '-' or '.' empty; white space between them
// allowed), then the side to move ('X' or '*' Black, 'O' or '0' White, the letters also
// in lower case). '%' or ';' starts a comment up to the end of the line.
#pragma once

#include <string>
#include <string_view>

#include "board/Stellung.h"
#include "game/FormatFehler.h"
#include "game/TextPartie.h"

// A board text into a text game without moves: its start is the board, with that side
// to move. A fault names the line and column of the faulty character.
bool BrettTextLesen(std::string_view text, TTextPartie& partie, TFormatFehler& fehler);

// The program's own form: the 64 characters ('X', 'O', '-'), a blank and the side to
// move ('X' or 'O'), as the command-line program writes positions.
std::string BrettTextSchreiben(const TStellung& stellung, int32_t farbe);
