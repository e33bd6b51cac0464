// Units and margins of the search.
#pragma once

#include <cstdint>

constexpr int32_t kEinheit = 100;  // evaluation points per disc
constexpr int32_t kUnendlich = 32767;
constexpr int32_t kProbCutMargeWeit = 7 * kEinheit;
constexpr int32_t kProbCutMargeEng = 4 * kEinheit;
constexpr int32_t kAspirationsMarge = 3 * kEinheit;
