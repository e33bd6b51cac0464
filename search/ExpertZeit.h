// Time for the Expert search. A search of a time per move has the clock rule of the levels
// of seconds per move: a hard limit of a third more than the time, and no iteration started
// once half of that has passed. A game on a clock
// shares out the time left over the moves still to come (the midgame's moves alike, the
// first exact solve of the end as a few of them), keeps a reserve for the rest of the game
// and never lets one move take more than a part of what is left, so that the clock never
// runs out. The empties from which the root is solved exactly follow from the time.
#pragma once

#include <cstdint>

#include "search/ExpertSuche.h"

// Sets the times and the exact solve of `auftrag` for `ms` milliseconds per move on
// `threads` threads.
void ExpertZugZeit(TExpertAuftrag& auftrag, int64_t ms, int threads);

// The same for a game of `partieMs` milliseconds per side of which the side to move has
// used `verbrauchtMs`, at `leer` empties.
void ExpertPartieZeit(TExpertAuftrag& auftrag, int64_t partieMs, int64_t verbrauchtMs, int leer, int threads);

// The empties from which the root is solved exactly in about `ms` milliseconds.
int ExpertExaktAb(int64_t ms, int threads);
