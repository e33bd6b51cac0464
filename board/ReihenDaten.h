// The rows' share of every row configuration, packed for the moves and the table probes:
// its hash part, its code and the columns of each colour's discs. The same data as the
// row records' fields, eight bytes an entry instead of a record's cache line; filled
// with them by the table construction.
#pragma once

#include <cstdint>

#include "board/Konstanten.h"

struct TReihenDaten {
  uint32_t hash = 0;     // XOR of the square keys of the row's discs
  uint16_t code = 0;     // 2 bits per column, column 0 lowest: 1 colour 1, 2 colour 2
  uint8_t steine1 = 0;   // bit c: colour 1 on column c
  uint8_t steine2 = 0;   // bit c: colour 2 on column c
};

constexpr int kReihenKonfigurationen = 6561;  // 3^8
constexpr int kReihenVersatz = (kReihenKonfigurationen - 1) / 2;

// Entry index + 3280 of row r holds row r's configuration of signed index `index`.
extern TReihenDaten gReihenDaten[kAnzahlReihen][kReihenKonfigurationen];

inline const TReihenDaten& ReihenDaten(int reihe, int32_t index) { return gReihenDaten[reihe][index + kReihenVersatz]; }
