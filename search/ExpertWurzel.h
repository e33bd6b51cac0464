// The computer player's whole decision at an Expert level, as WurzelSuche is at a level:
// a random move in the start position, the only move, the opening book (every legal move
// leading to a book position), else the Expert search with the level's times. The start
// and the result are reported as the levels report them, the search in its own lines.
#pragma once

#include <atomic>
#include <cstdint>

#include "search/ExpertSuche.h"
#include "search/SuchKontext.h"
#include "search/WurzelSuche.h"

// The decision for the context's root and colour (its book, variation, reports and the
// time its colour has used) at Expert level `stufe` on `threads` threads. The times run
// from `zeitStart` (TExpertAuftrag::zeitStart). The context's abort request stops the
// book phase; the caller stops the search through `suche`.
TWurzelErgebnis ExpertWurzelSuche(TSuchKontext& k, TExpertSuche& suche, int stufe, int threads,
                                  const std::atomic<int64_t>* zeitStart);
// The same with the times, depth and selectivity of `vorlage` (its masks and report sink
// are set here); the Expert search's result in `ergebnis` (its move -1 when another part
// of the decision chose).
TWurzelErgebnis ExpertWurzelSuche(TSuchKontext& k, TExpertSuche& suche, const TExpertAuftrag& vorlage,
                                  TExpertErgebnis& ergebnis);
