// The search behind a hint: the best few root moves with values that are exact, not
// bounds. It is built from the root search's parts and follows the level's deepening
// plan (search/VertiefungsPlan.h): the book when every move leads to a book position,
// midgame iterations from the plan's first depth up to its last, and the win/loss and
// exact solves where the plan has them. Each iteration searches the moves in the order
// of the last one; a move needs only to beat the n-th best value found so far, so the
// leading n values are exact and the others are upper bounds below them. With more than
// one move asked for, the solves value every root move. Its progress goes out as the
// root search's does, typed events and report lines.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/Zug.h"
#include "search/SuchKontext.h"
#include "search/ZugListe.h"

struct THinweisZug {
  TZug zug;
  TZug antwort = kNullZug;  // the best reply found below the move; null when unknown or a pass
  int32_t wert = 0;         // from the side to move's view, in the mode's units
  int32_t tiefe = 0;        // the iteration's depth; the entry's depth for a book value
};

// One finished stage: its report mode (search/Meldungen.h) and the leading moves, best first.
struct THinweisStand {
  int modus = 0;
  int32_t tiefe = 0;  // midgame depth; the number of empty squares for a solve
  std::vector<THinweisZug> zuege;
};

using THinweisMeldung = std::function<void(const THinweisStand&)>;

// Searches the context's root for its colour at its level (a fixed-depth level; any
// other is searched to the number of empty squares) and reports the best `anzahl` moves
// after every finished stage. The caller has reset the context and built its search
// order list. True when the search ran to its end, false when it was stopped; a stopped
// stage is not reported. `liste` holds the root moves afterwards.
bool HinweiseSuchen(TSuchKontext& k, TZugListe& liste, int anzahl, const THinweisMeldung& melden);
