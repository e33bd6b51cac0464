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

// Type number (0..13) of each region.
extern const std::array<uint8_t, kAnzahlGebiete> kGebietsTypNummer;

// Square count of each type number.
constexpr std::array<int, 14> kTypFelderAnzahl = {8, 8, 8, 8, 3, 4, 5, 6, 7, 8, 9, 8, 8, 8};
