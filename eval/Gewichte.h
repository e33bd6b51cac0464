// The weight table: one row per feature (0..133), one column per stage; column c holds
// the weight of stage value c + 1 (column 0: 4 empties, column 12: 52 empties), in
// evaluation points (100 per disc).
#pragma once

#include <array>
#include <cstdint>

#include "board/GebietsWert.h"
#include "eval/MerkmalZaehler.h"

extern const std::array<std::array<int32_t, kAnzahlStufen>, kAnzahlMerkmale> kGewichte;
