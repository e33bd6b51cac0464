// Large pages for the big tables that the search reads at random (transposition table):
// a hint to the system, so that a table needs few address-translation entries. Without
// support for it the hint does nothing; the memory is the same either way.
#pragma once

#include <cstddef>

// Alignment at which a large page begins.
constexpr size_t kGrosseSeite = size_t{2} << 20;

// Asks for large pages behind the whole large pages inside [anfang, anfang + bytes).
// Call it before the memory is first written.
void GrosseSeitenAnraten(void* anfang, size_t bytes);
