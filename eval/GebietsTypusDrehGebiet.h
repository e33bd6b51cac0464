// Base of the line types (rows, columns, diagonals): the features every line shares,
// frontier discs and moves by class of the move square and flips, and the four move
// flags (counters 136..139) that become the value record's flags.
#pragma once

#include "eval/GebietsTypus.h"

class TGebietsTypusDrehGebiet : public TGebietsTypus {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;
};

// Frontier feature of a disc next to an empty square of class `klasse`.
constexpr int FrontMerkmal(int klasse) { return klasse == 1 ? 94 : (klasse == 9 ? 95 : 93); }

// Move feature of a move onto a square of class `klasse` that flips `gedreht` (>= 1)
// discs in the line; centre-class squares share 84 whatever the flips.
int ZugMerkmal(int klasse, int gedreht);

// Disc feature of a disc on a square of class `klasse`.
int ScheibenMerkmal(int klasse);
