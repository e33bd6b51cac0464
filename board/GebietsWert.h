// Value record of one canonical region configuration: move flags and 13 stage values.
// Filled by the evaluation's table construction, which copies the flags next to the line
// configurations and the interpolated values of every empties count into one block
// (eval/LeerWerte.h); the search reads those copies. The records hold no cache of an
// interpolated value: once built, nothing writes them while a search runs.
#pragma once

#include <cstdint>

// Flag bits; for a configuration with negative index readers swap 1<->2 and 4<->8.
constexpr uint32_t kFreierZug1 = 1;
constexpr uint32_t kFreierZug2 = 2;
constexpr uint32_t kEckZug1 = 4;
constexpr uint32_t kEckZug2 = 8;

constexpr int kAnzahlStufen = 13;

struct TGebietsWert {
  uint32_t flags = 0;
  int32_t stufenWerte[kAnzahlStufen] = {};  // [k - 1] holds stage value k
};
