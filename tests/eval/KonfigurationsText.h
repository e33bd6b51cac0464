// Test helpers: a region configuration written as text, one character per position in
// digit order ('X' colour 1, 'O' colour 2, '.' empty), turned into its signed index
// without the engine's digit code, and the feature counts of such a configuration.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "eval/GebietsTypus.h"
#include "eval/MerkmalZaehler.h"

// Type numbers in the order the type table holds them.
enum TTypNummer {
  kRand = 0,
  kReihe2,
  kReihe3,
  kReihe4,
  kDiag3,
  kDiag4,
  kDiag5,
  kDiag6,
  kDiag7,
  kDiag8,
  kEcke3x3,
  kEcke4x2,
  kEckKombi,
  kRand4x2,
};

// Sum of digit * 3^k with X = +1, O = -1, '.' = 0.
inline int32_t KonfigurationsIndex(std::string_view text) {
  int32_t index = 0, potenz = 1;
  for (char c : text) {
    if (c == 'X') index += potenz;
    if (c == 'O') index -= potenz;
    potenz *= 3;
  }
  return index;
}

// The text of signed index i of an n-square region (inverse of KonfigurationsIndex).
inline std::string KonfigurationsText(int32_t index, int n) {
  std::string text;
  for (int k = 0; k < n; ++k) {
    int rest = ((index % 3) + 3) % 3;  // 0, 1 (= +1) or 2 (= -1)
    text += rest == 0 ? '.' : (rest == 1 ? 'X' : 'O');
    index = (index - (rest == 2 ? -1 : rest)) / 3;
  }
  return text;
}

// Feature counters of a configuration of type `typ`, counted from all zeros.
inline TMerkmalZaehler ZaehlerVon(int typ, int32_t index) {
  GebietsTypenAnlegen();
  TMerkmalZaehler zaehler{};
  gGebietsTypen[typ]->MerkmaleZaehlen(index, zaehler);
  return zaehler;
}

inline TMerkmalZaehler ZaehlerVon(int typ, std::string_view text) {
  return ZaehlerVon(typ, KonfigurationsIndex(text));
}
