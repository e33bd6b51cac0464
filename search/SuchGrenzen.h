// Depth thresholds of a search: a node uses ProbCut, probes the table or stores into it
// only when its remaining depth is at least the respective threshold.
#pragma once

#include <cstdint>
#include <limits>

constexpr int32_t kNie = std::numeric_limits<int32_t>::max();
constexpr int32_t kImmer = std::numeric_limits<int32_t>::min();

struct TSuchGrenzen {
  int32_t probCut = kNie;
  int32_t probe = kNie;
  int32_t speichern = kNie;
};

// The quiet evaluation report: no ProbCut, no table.
constexpr TSuchGrenzen kMeldeGrenzen{kNie, kNie, kNie};
