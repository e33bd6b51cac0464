// The tables of the bit-mask board, built at compile time.
#include "board/BitBrett.h"

namespace {

constexpr TBitBrett::TStrahlen StrahlenBauen() {
  constexpr int kSpalte[4] = {1, -1, 0, 1};  // +1, +7, +8, +9
  constexpr int kReihe[4] = {0, 1, 1, 1};
  TBitBrett::TStrahlen t{};
  for (int s = 0; s < 64; ++s) {
    for (int d = 0; d < 4; ++d) {
      for (int vorzeichen = 1; vorzeichen >= -1; vorzeichen -= 2) {
        uint64_t strahl = 0;
        int reihe = s / 8 + vorzeichen * kReihe[d], spalte = s % 8 + vorzeichen * kSpalte[d];
        while (reihe >= 0 && reihe < 8 && spalte >= 0 && spalte < 8) {
          strahl |= uint64_t{1} << (8 * reihe + spalte);
          reihe += vorzeichen * kReihe[d];
          spalte += vorzeichen * kSpalte[d];
        }
        (vorzeichen > 0 ? t.hoch : t.tief)[s][d] = strahl;
      }
    }
  }
  return t;
}

constexpr TBitBrett::TLinienZaehler LinienZaehlerBauen() {
  TBitBrett::TLinienZaehler t{};
  for (int lage = 0; lage < 8; ++lage) {
    for (int index = 0; index < 256; ++index) {
      int anzahl = 0;
      for (int schritt = -1; schritt <= 1; schritt += 2) {
        int n = 0, s = lage + schritt;
        while (s >= 0 && s < 8 && ((index >> s) & 1) == 0) {
          ++n;
          s += schritt;
        }
        if (s >= 0 && s < 8) anzahl += n;
      }
      t.anzahl[lage][index] = static_cast<uint8_t>(anzahl);
    }
  }
  return t;
}

constexpr TBitBrett::TDiagonalMasken DiagonalMaskenBauen() {
  TBitBrett::TDiagonalMasken t{};
  for (int s = 0; s < 64; ++s) {
    for (int f = 0; f < 64; ++f) {
      if (f / 8 - f % 8 == s / 8 - s % 8) t.neun[s] |= uint64_t{1} << f;
      if (f / 8 + f % 8 == s / 8 + s % 8) t.sieben[s] |= uint64_t{1} << f;
    }
  }
  return t;
}

}  // namespace

constinit const TBitBrett::TStrahlen TBitBrett::kStrahlen = StrahlenBauen();
constinit const TBitBrett::TLinienZaehler TBitBrett::kLinienZaehler = LinienZaehlerBauen();
constinit const TBitBrett::TDiagonalMasken TBitBrett::kDiagonalMasken = DiagonalMaskenBauen();
