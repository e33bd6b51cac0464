// Time for the Expert search: a search of a time per move gets it as its target and a
// third more as its hard limit, as the levels of seconds per move do; the empties from
// which the root is solved exactly follow from the time.
#pragma once

#include <cstdint>

#include "search/ExpertSuche.h"

// Sets the times and the exact solve of `auftrag` for `ms` milliseconds per move on
// `threads` threads.
void ExpertZugZeit(TExpertAuftrag& auftrag, int64_t ms, int threads);

// The empties from which the root is solved exactly in about `ms` milliseconds.
int ExpertExaktAb(int64_t ms, int threads);
