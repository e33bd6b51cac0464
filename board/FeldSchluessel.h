// Square keys for hashing: key[square][colour], colour 0 entries are 0.
// Row hash parts, the transposition table and the end-game board all use this table.
#pragma once

#include <array>
#include <cstdint>

using TFeldSchluesselTabelle = std::array<std::array<uint32_t, 3>, 64>;

constexpr TFeldSchluesselTabelle FeldSchluesselBauen() {
  TFeldSchluesselTabelle t{};
  uint64_t zustand = 0x4f7276616e64656cULL;  // fixed seed: the tables never change
  for (int s = 0; s < 64; ++s) {
    for (int c = 1; c <= 2; ++c) {
      // splitmix64
      zustand += 0x9e3779b97f4a7c15ULL;
      uint64_t z = zustand;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
      z ^= z >> 31;
      t[s][c] = static_cast<uint32_t>(z >> 32);
    }
  }
  return t;
}

inline constexpr TFeldSchluesselTabelle kFeldSchluessel = FeldSchluesselBauen();
