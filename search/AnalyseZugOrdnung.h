// The analysis solver's move order and estimates: the moves of a node fastest first (the
// table's move, then fewest replies for the opponent with corner and potential-mobility
// terms, squares next to an empty corner last; from kSchaetzenAb empties by a shallow
// search on a rough evaluation, or with the pattern evaluation from kMusterAb empties by a
// shallow search of it), and the stable discs that cap a value.
#pragma once

#include <cstdint>

#include "search/AnalyseTabelle.h"

class TMusterBewertung;

// A move with its flips and its place in the order (smaller ranks first).
struct TAnalyseZug {
  uint64_t umgedreht;
  int feld;
  int rang;
};

class TAnalyseZugOrdnung {
 public:
  // The legal moves `legal` with their flips in `zuege` (room for 64), the move `zuerst`
  // first, then by rank; their number. The children's buckets are fetched on the way.
  // `muster`: the pattern evaluation for the order, or null.
  static int ZuegeOrdnen(const TAnalyseTabelle& tabelle, const TMusterBewertung* muster, uint64_t eigen,
                         uint64_t gegner, uint64_t legal, int zuerst, TAnalyseZug* zuege);

  // Discs of `eigen` that no move can ever turn: along each of its four lines the line is
  // full, or a neighbour on it is such a disc of the same colour or the edge.
  static uint64_t StabileSteine(uint64_t eigen, uint64_t gegner);

  // Alpha-beta of `tiefe` plies on a rough value (mobility, corner moves, corner-bound edge
  // discs of the mover less the opponent's; a finished game 1000 per disc).
  static int Schaetzen(uint64_t eigen, uint64_t gegner, int tiefe, int alpha, int beta);
  // Alpha-beta of `tiefe` plies on the pattern evaluation (a finished game 100000 per disc).
  static int MusterSchaetzen(const TMusterBewertung& muster, uint64_t eigen, uint64_t gegner, int tiefe, int alpha,
                             int beta);
};
