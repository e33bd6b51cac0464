// A game given to the engine in GGF ("set game"): its start board and side to move, its
// moves and passes with their times, and the players' clocks, checked move by move.
#pragma once

#include <string>
#include <string_view>

#include "nboard/NBoardSpiel.h"

// False with the reason (which names the place of the fault); `spiel` is then unchanged.
bool SpielAusGgf(std::string_view ggf, TNBoardSpiel& spiel, std::string& fehler);
