// Transcripts: the moves of a game from the standard start in a row, two characters each
// ("f5d6c3d3c4"), Black moving first. Read in either case, with or without separators
// (white space, commas, semicolons, full stops, hyphens, move numbers such as "1. f5 d6
// 2. c3"), passes written as "PA", "PS", "pass" or "--" or left out. Written in lower case
// without separators or passes.
#pragma once

#include <string>
#include <string_view>

#include "game/FormatFehler.h"
#include "game/TextPartie.h"

// A transcript into a text game from the standard start, Black to move; left-out passes
// are put in, the one that the side to move owes after the last move too. A fault names
// the line and column where its move starts and the move's number (moves and written
// passes counted from 1) and text. Needs the board tables.
bool TranskriptLesen(std::string_view text, TTextPartie& partie, TFormatFehler& fehler);

// The moves of a game from the standard start. A game in which White moved first is
// written as its mirror image (Gespiegelt), so that Black moves first, and `gespiegelt`
// says so. False for a game from another start: no transcript can carry it.
bool TranskriptSchreiben(const TTextPartie& partie, std::string& text, bool& gespiegelt);
