// The tables of the bit-mask board, built at compile time.
#include "board/BitBrett.h"

namespace {

constexpr TBitBrett::TLinienDrehung LinienDrehungBauen() {
  TBitBrett::TLinienDrehung t{};
  for (int lage = 0; lage < 8; ++lage) {
    for (int innen = 0; innen < 64; ++innen) {
      const int gegner = innen << 1;
      for (int schritt = -1; schritt <= 1; schritt += 2) {
        int s = lage + schritt;
        while (s >= 0 && s < 8 && ((gegner >> s) & 1) != 0) s += schritt;
        if (s != lage + schritt && s >= 0 && s < 8) t.aussen[lage][innen] |= static_cast<uint8_t>(1 << s);
      }
    }
    for (int index = 0; index < 256; ++index) {
      for (int schritt = -1; schritt <= 1; schritt += 2) {
        int zwischen = 0, s = lage + schritt;
        while (s >= 0 && s < 8 && ((index >> s) & 1) == 0) {
          zwischen |= 1 << s;
          s += schritt;
        }
        if (s >= 0 && s < 8) t.zwischen[lage][index] |= static_cast<uint8_t>(zwischen);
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

constinit const TBitBrett::TLinienDrehung TBitBrett::kLinienDrehung = LinienDrehungBauen();
constinit const TBitBrett::TLinienZaehler TBitBrett::kLinienZaehler = LinienZaehlerBauen();
constinit const TBitBrett::TDiagonalMasken TBitBrett::kDiagonalMasken = DiagonalMaskenBauen();
