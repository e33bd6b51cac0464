// The ray table of the bit-mask board, built at compile time.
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

}  // namespace

constinit const TBitBrett::TStrahlen TBitBrett::kStrahlen = StrahlenBauen();
