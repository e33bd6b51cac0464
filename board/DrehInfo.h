// Flips of one colour in one line configuration: one delta per position of the line.
// Positions where the move flips nothing refer to the shared empty delta; configurations
// where the colour has no move at all refer to the shared no-move record.
#pragma once

#include <cstdint>

#include "board/DrehDelta.h"

struct TDrehInfo {
  const TDrehDelta* const* eintraege = nullptr;
  int32_t anzahl = 0;
};

inline constexpr const TDrehDelta* kKeinZugEintraege[10] = {
    &kLeeresDelta, &kLeeresDelta, &kLeeresDelta, &kLeeresDelta, &kLeeresDelta,
    &kLeeresDelta, &kLeeresDelta, &kLeeresDelta, &kLeeresDelta, &kLeeresDelta};

// Shared record of a configuration in which the colour cannot move in this line.
inline constexpr TDrehInfo kKeinZugInfo{kKeinZugEintraege, 10};
