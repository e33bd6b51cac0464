// Test helper: the squares of each type's first region in digit order, written out from
// the board's region table, and the square classes they give.
#pragma once

#include <vector>

#include "board/Konstanten.h"

inline const std::vector<int>& ErstesGebiet(int typ) {
  static const std::vector<int> kFelder[14] = {
      {7, 6, 5, 4, 3, 2, 1, 0},          // edge, region 0
      {15, 14, 13, 12, 11, 10, 9, 8},    // second row, region 1
      {23, 22, 21, 20, 19, 18, 17, 16},  // third row, region 2
      {31, 30, 29, 28, 27, 26, 25, 24},  // fourth row, region 3
      {2, 9, 16},                        // diagonals of 3 .. 7, regions 16 .. 20
      {3, 10, 17, 24},
      {4, 11, 18, 25, 32},
      {5, 12, 19, 26, 33, 40},
      {6, 13, 20, 27, 34, 41, 48},
      {56, 49, 42, 35, 28, 21, 14, 7},  // long diagonal, region 21
      {0, 8, 1, 9, 16, 17, 18, 10, 2},  // 3x3 block, region 38
      {0, 1, 2, 3, 8, 9, 10, 11},       // 4x2 block, region 42
      {1, 0, 8, 16, 40, 48, 56, 57},    // corner pair, region 50
      {2, 3, 11, 10, 13, 12, 4, 5},     // edge block, region 54
  };
  return kFelder[typ];
}

// Square classes of the first region's positions.
inline std::vector<int> ErsteKlassen(int typ) {
  std::vector<int> klassen;
  for (int feld : ErstesGebiet(typ)) klassen.push_back(FeldKlasse(feld));
  return klassen;
}
