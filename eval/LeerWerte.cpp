// The block of interpolated values per empties count.
#include "eval/LeerWerte.h"

#include <cassert>
#include <memory>

#include "board/Definition.h"
#include "board/Gebiet.h"
#include "eval/GebietsTypus.h"
#include "eval/Stufen.h"

TGebietsZugriff gGebietsZugriff[kAnzahlGebiete];

namespace {

constexpr int32_t kErsteLeer = kStufenGrenzen[0];
constexpr int32_t kLetzteLeer = kStufenGrenzen[kAnzahlStufen - 1];
constexpr int32_t kZeilen = kLetzteLeer - kErsteLeer + 1;

TLeerWerteBlock gWerte;
int32_t gZeilenLaenge = 0;  // configurations of all types

}  // namespace

void LeerWerteAufbauen() {
  int32_t typBasis[kAnzahlTypen];
  int32_t laenge = 0;
  for (int t = 0; t < kAnzahlTypen; ++t) {
    typBasis[t] = laenge;
    laenge += 2 * gGebietsTypen[t]->kanonischeAnzahl - 1;
  }
  gZeilenLaenge = laenge;
  gWerte = std::make_unique<int16_t[]>(static_cast<size_t>(kZeilen) * laenge);
  // Record by record, so that each value record is read once.
  for (int t = 0; t < kAnzahlTypen; ++t) {
    const TGebietsTypus& typ = *gGebietsTypen[t];
    const int32_t versatz = typ.kanonischeAnzahl - 1;
    for (int32_t i = 0; i < typ.kanonischeAnzahl; ++i) {
      int16_t* positiv = gWerte.get() + typBasis[t] + versatz + i;
      int16_t* negativ = gWerte.get() + typBasis[t] + versatz - i;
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
  for (int r = 0; r < kAnzahlGebiete; ++r) {
    const TStatusInfo* tabelle = gGebiete[r].LeereKonfiguration() - gGebiete[r].Versatz();
    gGebietsZugriff[r].basis =
        reinterpret_cast<uintptr_t>(tabelle) - typBasis[kGebietsTypNummer[r]] * sizeof(TStatusInfo);
  }
}

TLeerWerteBlock LeerWerteTauschen(TLeerWerteBlock block) {
  gWerte.swap(block);
  return block;
}

const int16_t* LeerWerteZeile(int32_t leer) {
  const int32_t e = leer < kErsteLeer ? kErsteLeer : (leer > kLetzteLeer ? kLetzteLeer : leer);
  return gWerte.get() + static_cast<size_t>(e - kErsteLeer) * gZeilenLaenge;
}
