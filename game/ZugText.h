// Move texts: a letter for the screen column (square div 8) and a digit for the screen
// row (square mod 8), counted from the top, or from the bottom with the chess-like
// notation. A pass or no move reads "--".
#pragma once

#include <string>

#include "board/Zug.h"

// Chess-like notation: rows numbered 8 to 1 from the top. Off by default; the colours
// dialog sets it.
extern bool gSchachNotation;

std::string ZugText(const TZug& zug);
