// The effect of one move's flips along one line: the configuration change of every
// region that a flipped disc belongs to, and the change of the colour-1 disc count.
#pragma once

#include <cstdint>

struct TDrehPaar {
  int32_t gebiet;
  int32_t aenderung;  // entries to move the region's configuration reference by
};

struct TDrehDelta {
  const TDrehPaar* paare = nullptr;
  int32_t anzahlPaare = 0;
  int32_t steinAenderung1 = 0;  // + flips for a colour-1 mover, - for colour 2
};

// Shared delta of a move that flips nothing in a line.
inline constexpr TDrehDelta kLeeresDelta{};
