// The end-game solver's node and move loop: search to the end of the game, scores are
// disc difference x 100 from the side to move's view (empties go to the winner).
#pragma once

#include <cstdint>

#include "board/Zug.h"
#include "search/EndspielStellung.h"
#include "search/SuchKontext.h"

// Score of a finished game with empty squares left, for the side to move.
int32_t EndspielErgebnis(const TEndspielStellung& brett, int farbe);

int32_t EndspielSuche(TSuchKontext& k, const TEndspielStellung& brett, bool gepasst, int farbe, TZug& zug,
                      int32_t alpha, int32_t beta);

int32_t EndspielZuege(TSuchKontext& k, const TEndspielStellung& brett, bool gepasst, int farbe, TZug& zug,
                      int32_t alpha, int32_t beta);
