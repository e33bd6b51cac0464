// The colours of a region's positions in one configuration, decoded once from the signed
// index, and the one way every feature step changes a counter: +1 for colour 1, -1 for
// colour 2, and one more contribution in counter 140.
#pragma once

#include <array>
#include <cstdint>

#include "board/Konstanten.h"
#include "eval/MerkmalZaehler.h"

struct TBelegung {
  // Decodes positions 0 .. n - 1 of a signed index (canonical or not); digit k is
  // ((index + 88573) div 3^k) mod 3.
  constexpr TBelegung(int32_t index, int n) : anzahl(n) {
    int32_t rest = index + kZiffernVersatz;
    for (int k = 0; k < n; ++k) {
      const int f = ZifferFarbe(rest % 3);
      rest /= 3;
      farbe[k] = static_cast<int8_t>(f);
      bits[f] |= 1u << k;
    }
  }

  constexpr int Farbe(int k) const { return farbe[k]; }
  constexpr bool Leer(int k) const { return farbe[k] == kLeer; }

  int anzahl;
  std::array<int8_t, kMaxGebietsFelder> farbe{};  // kLeer, kFarbe1 or kFarbe2 per position
  std::array<uint32_t, 3> bits{};                 // per colour value: bit k set if position k holds it
};

// One occurrence of feature `merkmal` in favour of `farbe` (1 or 2).
inline void Beitrag(TMerkmalZaehler& zaehler, int merkmal, int farbe) {
  zaehler[merkmal] += farbe == kFarbe1 ? 1 : -1;
  ++zaehler[kZaehlerBeitraege];
}
