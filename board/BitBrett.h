// The board as two bit masks, bit s for square s (8 * row + column): the discs of the side
// to move and of its opponent. Legal squares and a move's flips straight from the masks,
// inline for the solvers' move loops. A shift by 1 is the next column and by 8 the next
// row; runs with a column step never pass columns 0 or 7, so no run wraps round an edge.
#pragma once

#include <cstdint>

class TBitBrett {
 public:
  // The empty squares where the side with discs `eigen` brackets discs of `gegner`.
  static uint64_t LegaleFelder(uint64_t eigen, uint64_t gegner);
  // The discs of `gegner` that a move of `eigen` on the empty square `feld` turns: the
  // bracketed runs of all eight directions, 0 when the move is not legal.
  static uint64_t Umdrehungen(int feld, uint64_t eigen, uint64_t gegner);

  // Rays: the squares beyond a square in each direction up to the edge, for the steps
  // +1, +7, +8, +9 (towards higher squares) and -1, -7, -8, -9.
  struct TStrahlen {
    uint64_t hoch[64][4];
    uint64_t tief[64][4];
  };

 private:
  static constexpr uint64_t kInnen = 0x7E7E7E7E7E7E7E7EULL;  // columns 1 to 6

  template <int kSchritt>
  static constexpr uint64_t Schieben(uint64_t b) {
    if constexpr (kSchritt > 0) {
      return b << kSchritt;
    } else {
      return b >> -kSchritt;
    }
  }

  // Squares beyond a run of `gegner` discs that starts next to an `eigen` disc, along one
  // shift (empty or not). The run grows by one, then by two squares per step.
  template <int kSchritt>
  static uint64_t ZuegeInRichtung(uint64_t eigen, uint64_t gegner) {
    uint64_t lauf = gegner & Schieben<kSchritt>(eigen);
    lauf |= gegner & Schieben<kSchritt>(lauf);
    const uint64_t paare = gegner & Schieben<kSchritt>(gegner);
    lauf |= paare & Schieben<2 * kSchritt>(lauf);
    lauf |= paare & Schieben<2 * kSchritt>(lauf);
    return Schieben<kSchritt>(lauf);
  }

  // The squares of a ray before its nearest square that holds no opponent disc, when that
  // square holds an own disc; the nearest square of a rising ray is its lowest bit.
  static uint64_t LaufHoch(uint64_t strahl, uint64_t eigen, uint64_t gegner) {
    const uint64_t frei = strahl & ~gegner;
    const uint64_t ende = frei & (0 - frei);
    return (ende & eigen) != 0 ? strahl & (ende - 1) : 0;
  }

  // The same for a falling ray, whose nearest square is its highest bit.
  static uint64_t LaufTief(uint64_t strahl, uint64_t eigen, uint64_t gegner) {
    const uint64_t frei = strahl & ~gegner;
    const uint64_t ende = uint64_t{1} << (63 - __builtin_clzll(frei | 1));
    return (ende & frei & eigen) != 0 ? strahl & ~((ende << 1) - 1) : 0;
  }

  static const TStrahlen kStrahlen;
};

inline uint64_t TBitBrett::LegaleFelder(uint64_t eigen, uint64_t gegner) {
  const uint64_t innen = gegner & kInnen;
  const uint64_t ziele = ZuegeInRichtung<1>(eigen, innen) | ZuegeInRichtung<-1>(eigen, innen) |
                         ZuegeInRichtung<8>(eigen, gegner) | ZuegeInRichtung<-8>(eigen, gegner) |
                         ZuegeInRichtung<9>(eigen, innen) | ZuegeInRichtung<-9>(eigen, innen) |
                         ZuegeInRichtung<7>(eigen, innen) | ZuegeInRichtung<-7>(eigen, innen);
  return ziele & ~(eigen | gegner);
}

inline uint64_t TBitBrett::Umdrehungen(int feld, uint64_t eigen, uint64_t gegner) {
  const uint64_t* hoch = kStrahlen.hoch[feld];
  const uint64_t* tief = kStrahlen.tief[feld];
  return LaufHoch(hoch[0], eigen, gegner) | LaufHoch(hoch[1], eigen, gegner) | LaufHoch(hoch[2], eigen, gegner) |
         LaufHoch(hoch[3], eigen, gegner) | LaufTief(tief[0], eigen, gegner) | LaufTief(tief[1], eigen, gegner) |
         LaufTief(tief[2], eigen, gegner) | LaufTief(tief[3], eigen, gegner);
}
