// The values of every configuration of every region type, interpolated at each empties
// count from T[0] to T[12] (4 to 52), in 16 bits in one block: a row per empties count,
// the types one after the other in type-number order within a row, each type's
// configurations in table order (entry = signed index + (3^n - 1) / 2), colour-swapped
// configurations with the negated value. Fewer empties read the row of 4, more the row of
// 52, as the interpolation does. Bewertung finds a region's value from its configuration
// reference alone and so touches neither the configuration records nor the value records.
#pragma once

#include <cstdint>
#include <memory>

#include "board/Konstanten.h"
#include "board/StatusInfo.h"

// Where region r's configurations lie in a row: the entry of its configuration record at
// address a is (a - basis) / sizeof(TStatusInfo).
struct TGebietsZugriff {
  uintptr_t basis;
};

extern TGebietsZugriff gGebietsZugriff[kAnzahlGebiete];

// Builds the block and the region access data; after the value records and the stage table.
void LeerWerteAufbauen();

// The block itself, to keep several value sets at hand (tools that play one table against
// another): LeerWerteTauschen puts `block`, built by LeerWerteAufbauen, in place of the
// current one and returns that one.
using TLeerWerteBlock = std::unique_ptr<int16_t[]>;
TLeerWerteBlock LeerWerteTauschen(TLeerWerteBlock block);

// The row for `leer` empties.
const int16_t* LeerWerteZeile(int32_t leer);

// The entry of a region's current record in a row.
inline uintptr_t ZeilenEintrag(const TGebietsZugriff& z, const TStatusInfo* r) {
  return (reinterpret_cast<uintptr_t>(r) - z.basis) / sizeof(TStatusInfo);
}
