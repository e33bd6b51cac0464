// One transposition-table slot: best move square, the exact 128-bit board key
// (complemented for colour 2 to move; all zero marks an empty slot), and the bounds of
// the previous and of the current iteration.
#pragma once

#include <cstdint>

constexpr int16_t kUnbegrenztOben = 32767;
constexpr int16_t kUnbegrenztUnten = -32767;

#pragma pack(push, 4)
struct THashEntry {
  int32_t zugFeld = -1;
  uint32_t schluessel[4] = {0, 0, 0, 0};
  int16_t vorherOben = kUnbegrenztOben;
  int16_t vorherUnten = kUnbegrenztUnten;
  int16_t obenGrenze = kUnbegrenztOben;
  int16_t untenGrenze = kUnbegrenztUnten;

  bool IstLeer() const { return (schluessel[0] | schluessel[1] | schluessel[2] | schluessel[3]) == 0; }
};
#pragma pack(pop)

static_assert(sizeof(THashEntry) == 28);
