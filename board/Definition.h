// The board geometry as constant tables: the 408 (region, square) pairs in digit order
// and each region's type number. Every line pair precedes every block pair, so each
// square's region list starts with its lines.
#pragma once

#include <array>
#include <cstdint>

#include "board/Konstanten.h"

struct TDefinitionsPaar {
  uint8_t gebiet;
  uint8_t feld;
};

constexpr int kAnzahlDefinitionsPaare = 408;

// One pair per square of a region; regions in the order 3, 4, 11, 12, 21, 32, 2, ... 37, 38..57.
extern const std::array<TDefinitionsPaar, kAnzahlDefinitionsPaare> kGebietsDefinition;

// Region -> type number (0..13): 0 edge, 1..3 rows 2..4, 4..9 diagonals of 3..8, 10 3x3,
// 11 4x2, 12 corner combination, 13 edge block.
inline constexpr std::array<uint8_t, kAnzahlGebiete> kGebietsTypNummer = {
    0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3, 3, 2, 1, 0, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 4, 5,
    6, 7, 8, 9, 8, 7, 6, 5, 4, 10, 10, 10, 10, 11, 11, 11, 11, 11, 11, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13};

// Square count of each type number.
constexpr std::array<int, 14> kTypFelderAnzahl = {8, 8, 8, 8, 3, 4, 5, 6, 7, 8, 9, 8, 8, 8};
