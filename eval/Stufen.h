// Game stages by empty squares: 13 thresholds 4, 8, ..., 52 and the table that maps an
// empties count to its stage index and 1/64 fraction for linear interpolation.
#pragma once

#include <array>
#include <cstdint>

#include "board/GebietsWert.h"

constexpr std::array<int32_t, kAnzahlStufen> kStufenGrenzen = {4, 8, 12, 16, 20, 24, 28,
                                                               32, 36, 40, 44, 48, 52};

struct TStufenEintrag {
  int32_t stufe = 0;   // s: the largest k <= 11 with empties >= T[k]
  int32_t anteil = 0;  // f: 64ths of the way from T[s + 1] back to T[s]
};

// Entries for 0..51 empties; built once by StufenTabelleAufbauen.
extern std::array<TStufenEintrag, 52> gStufenTabelle;

void StufenTabelleAufbauen();

// Stage values v[0..12] (stage value k at v[k - 1]) interpolated at `leer` empties.
inline int32_t StufenWert(const int32_t* v, int32_t leer) {
  if (leer <= kStufenGrenzen[0]) return v[0];
  if (leer >= kStufenGrenzen[12]) return v[12];
  const TStufenEintrag e = gStufenTabelle[leer];
  const int32_t a = v[e.stufe], b = v[e.stufe + 1];
  int32_t produkt = (a - b) * e.anteil;
  if (produkt < 0) produkt += 63;  // truncate towards zero
  return b + (produkt >> 6);
}
