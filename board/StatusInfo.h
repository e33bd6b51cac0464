// One configuration of one region. A position holds a reference to the current
// record of each region. Records with index > 0 share the flip tables of record -index
// with the colours swapped; readers apply those deltas negated.
#pragma once

#include <cstdint>

#include "board/DrehInfo.h"
#include "board/GebietsWert.h"

// The search reads none of these records: the position keeps each region's index, the
// evaluation reads its value block, the moves and table keys the packed row data.
struct TStatusInfo {
  const TDrehInfo* drehen1 = &kKeinZugInfo;  // flips of a colour-1 move
  const TDrehInfo* drehen2 = &kKeinZugInfo;  // flips of a colour-2 move
  TGebietsWert* wert = nullptr;              // value record of |index|
  uint32_t reihenHash = 0;                   // rows only: XOR of the square keys
  uint32_t reihenCode = 0;                   // rows only: 2 bits per column, column 0 lowest
  int32_t index = 0;                         // signed configuration index
  // The value record's move flags as seen from this configuration: for index < 0 the
  // colours are already swapped, so bit 1 and 4 always speak of colour 1. Copied from the
  // value record once those are computed; it spares the move tests the second lookup.
  uint32_t flags = 0;
  // Lines only: the squares where a move of colour 1 (2) flips discs in this line; the
  // legality test and mobility read these instead of walking the flip tables.
  uint64_t zugFelder1 = 0;
  uint64_t zugFelder2 = 0;

  const TDrehInfo* Drehen(int farbe) const { return farbe == 1 ? drehen1 : drehen2; }
  uint64_t ZugFelder(int farbe) const { return farbe == 1 ? zugFelder1 : zugFelder2; }
};
