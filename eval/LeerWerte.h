// The values of every configuration of every region type, interpolated at each empties
// count from T[0] to T[12] (4 to 52), in 16 bits in one block: a row per empties count,
// the types one after the other in type-number order within a row, each type's
// configurations in table order (entry = signed index + (3^n - 1) / 2), colour-swapped
// configurations with the negated value. Fewer empties read the row of 4, more the row of
// 52, as the interpolation does. Bewertung finds a region's value from its signed index
// alone and so touches neither the configuration records nor the value records.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "board/Definition.h"
#include "board/Konstanten.h"

// Configurations of all types: the length of a row.
constexpr int32_t ZeilenLaengeBerechnen() {
  int32_t laenge = 0;
  for (int n : kTypFelderAnzahl) laenge += kPotenz3[n];
  return laenge;
}
constexpr int32_t kZeilenLaenge = ZeilenLaengeBerechnen();

// Where region r's value for signed index i lies in a row: at kWertBasis[r] + i (its
// type's place in the row plus the type's (3^n - 1) / 2).
constexpr std::array<int32_t, kAnzahlGebiete> WertBasenBauen() {
  std::array<int32_t, 14> typBasis{};
  int32_t laenge = 0;
  for (int t = 0; t < 14; ++t) {
    typBasis[t] = laenge;
    laenge += kPotenz3[kTypFelderAnzahl[t]];
  }
  std::array<int32_t, kAnzahlGebiete> basis{};
  for (int r = 0; r < kAnzahlGebiete; ++r) {
    const int t = kGebietsTypNummer[r];
    basis[r] = typBasis[t] + (kPotenz3[kTypFelderAnzahl[t]] - 1) / 2;
  }
  return basis;
}
inline constexpr std::array<int32_t, kAnzahlGebiete> kWertBasis = WertBasenBauen();

// Builds the block; after the value records and the stage table.
void LeerWerteAufbauen();

// The block itself, to keep several value sets at hand (tools that play one table against
// another): LeerWerteTauschen puts `block`, built by LeerWerteAufbauen, in place of the
// current one and returns that one.
using TLeerWerteBlock = std::unique_ptr<int16_t[]>;
TLeerWerteBlock LeerWerteTauschen(TLeerWerteBlock block);

// The block in place; read through LeerWerteZeile.
extern TLeerWerteBlock gLeerWerte;

// The row for `leer` empties.
inline const int16_t* LeerWerteZeile(int32_t leer) {
  constexpr int32_t kErste = 4, kLetzte = 52;  // T[0] and T[12]
  const int32_t e = leer < kErste ? kErste : (leer > kLetzte ? kLetzte : leer);
  return gLeerWerte.get() + static_cast<size_t>(e - kErste) * kZeilenLaenge;
}
