// One opening-book entry: the canonical key of a position with its colour to move, the
// depth of the search that valued it and the value for the colour to move. Entries are
// ordered and compared by key alone, word 0 first, each word unsigned.
#pragma once

#include <array>
#include <cstdint>

struct TBuchEntry {
  std::array<uint32_t, 4> schluessel{0, 0, 0, 0};
  int32_t tiefe = -1;
  int32_t wert = -32767;

  friend bool operator==(const TBuchEntry& a, const TBuchEntry& b) { return a.schluessel == b.schluessel; }
  friend bool operator<(const TBuchEntry& a, const TBuchEntry& b) { return a.schluessel < b.schluessel; }
};

static_assert(sizeof(TBuchEntry) == 24);
