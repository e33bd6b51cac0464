// The line the status bar's message area shows about the game, beside the menu hints: the
// result of a finished game, how a stopped game goes on, nothing while a player is asked.
// Player 1 and Player 2 are the colours as the program names them; which discs they show
// is a display setting.
#pragma once

#include <string>

class TSpielleitung;

// "Player 1 wins 36:28", the winner's count first and the empty squares counted for the
// winner, or "Draw".
std::string ErgebnisMeldung(int steine1, int steine2, int leer);

// The line for the controller's present state; empty while a player is asked to move.
std::string SpielMeldung(const TSpielleitung& leitung);
