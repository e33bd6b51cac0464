// The end-game solver's root: every root move solved in list order, as win/loss (window
// one disc on each side of a draw) or exactly. Unless the level solves every move, the
// window rises behind the best value and the first proven win ends the loop.
#pragma once

#include "search/SuchKontext.h"
#include "search/ZugListe.h"

// `modus` is kModusSiegVerlust (1) or kModusExakt (2). Unsearched and interrupted
// entries get -32767 - their index. The caller sorts and picks.
void EndspielLoesen(TSuchKontext& k, TZugListe& liste, int modus);
