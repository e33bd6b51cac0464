// The text form of a game record for orvandel-cli: one line per entry with its move time
// and the mover's total, and the result of a position.
#pragma once

#include <string>

#include "board/Stellung.h"
#include "game/Partie.h"

// Entry k: number, side ("X" colour 1, "O" colour 2), move or "pass", move time, total;
// for example " 1. X f5     0:00   0:00".
std::string EintragsZeile(const TPartie& partie, int k);

// "X 40 - O 24, X wins", "... draw", or "..., game not finished" while a side can move.
std::string ErgebnisText(const TStellung& stellung);

// "X" for colour 1, "O" for colour 2.
char SeitenZeichen(int farbe);
