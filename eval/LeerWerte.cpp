// The block of interpolated values per empties count.
#include "eval/LeerWerte.h"

#include <cassert>
#include <memory>

#include "board/Definition.h"
#include "board/Gebiet.h"
#include "eval/GebietsTypus.h"
#include "eval/Stufen.h"

namespace {

constexpr int32_t kErsteLeer = kStufenGrenzen[0];
constexpr int32_t kLetzteLeer = kStufenGrenzen[kAnzahlStufen - 1];
constexpr int32_t kZeilen = kLetzteLeer - kErsteLeer + 1;

static_assert(kErsteLeer == 4 && kLetzteLeer == 52, "LeerWerteZeile clamps to these");

}  // namespace

TLeerWerteBlock gLeerWerte;

void LeerWerteAufbauen() {
  constexpr int32_t laenge = kZeilenLaenge;
  gLeerWerte = std::make_unique<int16_t[]>(static_cast<size_t>(kZeilen) * laenge);
  // Record by record, so that each value record is read once; a type's middle lies where
  // the first of its regions finds it.
  int32_t mitte[kAnzahlTypen];
  for (int r = kAnzahlGebiete - 1; r >= 0; --r) mitte[kGebietsTypNummer[r]] = kWertBasis[r];
  for (int t = 0; t < kAnzahlTypen; ++t) {
    const TGebietsTypus& typ = *gGebietsTypen[t];
    assert(2 * typ.kanonischeAnzahl - 1 == kPotenz3[kTypFelderAnzahl[t]]);
    for (int32_t i = 0; i < typ.kanonischeAnzahl; ++i) {
      int16_t* positiv = gLeerWerte.get() + mitte[t] + i;
      int16_t* negativ = gLeerWerte.get() + mitte[t] - i;
      for (int32_t e = kErsteLeer; e <= kLetzteLeer; ++e) {
        // Stage values lie within +-5500, so every interpolation fits in 16 bits.
        const int32_t wert = StufenWert(typ.Wert(i).stufenWerte, e);
        assert(wert >= INT16_MIN + 1 && wert <= INT16_MAX);
        const size_t zeile = static_cast<size_t>(e - kErsteLeer) * laenge;
        positiv[zeile] = static_cast<int16_t>(wert);
        negativ[zeile] = static_cast<int16_t>(-wert);
      }
    }
  }
}

TLeerWerteBlock LeerWerteTauschen(TLeerWerteBlock block) {
  gLeerWerte.swap(block);
  return block;
}
