// Exact end-game solver for labelling training positions: bitboards, moves ordered by the
// opponent's mobility (fewest replies first), principal-variation null windows and a
// transposition table of bounds. It gives the same values as the engine's solver, which
// keeps the fixed move order of the search, at a small fraction of its nodes.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Stellung.h"

class TBitLoeser {
 public:
  // Table of 2^bits entries (24 bytes each).
  explicit TBitLoeser(int bits = 20);

  // Final disc difference for the side to move with perfect play, empties to the winner;
  // a side without a move passes.
  int Loesen(uint64_t eigene, uint64_t gegner);
  // The same for `farbe` to move in `stellung`, from colour 1's view, 100 per disc.
  int32_t Wert(const TStellung& stellung, int farbe);

  uint64_t Knoten() const { return knoten_; }

  // Squares the side with discs `eigene` may move to.
  static uint64_t Zuege(uint64_t eigene, uint64_t gegner);
  // Discs a move on `feld` flips; 0 when it flips none.
  static uint64_t Umdrehungen(int feld, uint64_t eigene, uint64_t gegner);

 private:
  struct TEintrag {
    uint64_t eigene = 0, gegner = 0;
    int8_t unten = -64, oben = 64;  // bounds of the value
    int8_t zug = -1;
    uint8_t marke = 0;  // solve the entry belongs to
  };

  int Suche(uint64_t eigene, uint64_t gegner, int alpha, int beta);
  static int Endwert(uint64_t eigene, uint64_t gegner);
  TEintrag& Platz(uint64_t eigene, uint64_t gegner);

  std::vector<TEintrag> tabelle_;
  uint64_t maske_;
  uint8_t marke_ = 0;
  uint64_t knoten_ = 0;
};
