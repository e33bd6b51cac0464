// The board as two bit masks, bit s for square s (8 * row + column): the discs of the side
// to move and of its opponent. Legal squares and a move's flips straight from the masks,
// inline for the solvers' move loops. A shift by 1 is the next column and by 8 the next
// row; runs with a column step never pass columns 0 or 7, so no run wraps round an edge.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class TBitBrett {
 public:
  // The empty squares where the side with discs `eigen` brackets discs of `gegner`.
  static uint64_t LegaleFelder(uint64_t eigen, uint64_t gegner);
  // The discs of `gegner` that a move of `eigen` on the empty square `feld` turns: the
  // bracketed runs of all eight directions, 0 when the move is not legal.
  static uint64_t Umdrehungen(int feld, uint64_t eigen, uint64_t gegner);

  // The number of discs a move on `feld` turns when it is the only empty square and the
  // side to move holds `eigen` (the opponent everything else): straight from the four lines.
  static int LetzteUmdrehungen(int feld, uint64_t eigen);

  // Tables, built at compile time.
  // Rays: the squares beyond a square in each direction up to the edge, for the steps
  // +1, +7, +8, +9 (towards higher squares) and -1, -7, -8, -9.
  struct TStrahlen {
    uint64_t hoch[64][4];
    uint64_t tief[64][4];
  };
  // Discs turned on one line of eight squares by a move on square `lage` of the line, the
  // own discs at the set bits of the index and the opponent's on all others.
  struct TLinienZaehler {
    uint8_t anzahl[8][256];
  };
  // The diagonals through each square, steps 9 and 7.
  struct TDiagonalMasken {
    uint64_t neun[64];
    uint64_t sieben[64];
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

#if defined(__SSE2__)
  // ZuegeInRichtung for a left shift on two boards at once, one per 64-bit lane.
  template <int kSchritt>
  static __m128i ZuegeInRichtung2(__m128i eigen, __m128i gegner) {
    __m128i lauf = _mm_and_si128(gegner, _mm_slli_epi64(eigen, kSchritt));
    lauf = _mm_or_si128(lauf, _mm_and_si128(gegner, _mm_slli_epi64(lauf, kSchritt)));
    const __m128i paare = _mm_and_si128(gegner, _mm_slli_epi64(gegner, kSchritt));
    lauf = _mm_or_si128(lauf, _mm_and_si128(paare, _mm_slli_epi64(lauf, 2 * kSchritt)));
    lauf = _mm_or_si128(lauf, _mm_and_si128(paare, _mm_slli_epi64(lauf, 2 * kSchritt)));
    return _mm_slli_epi64(lauf, kSchritt);
  }
#endif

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
  static const TLinienZaehler kLinienZaehler;
  static const TDiagonalMasken kDiagonalMasken;

};

inline uint64_t TBitBrett::LegaleFelder(uint64_t eigen, uint64_t gegner) {
  const uint64_t innen = gegner & kInnen;
#if defined(__SSE2__)
  // The high lanes hold the board mirrored top to bottom (rows in reverse byte order),
  // where the steps +7, +8, +9 are -9, -8, -7 of the board: three shifts serve six
  // directions. The mirror keeps the columns, so the inner mask holds in both lanes.
  const __m128i e = _mm_set_epi64x(static_cast<int64_t>(__builtin_bswap64(eigen)), static_cast<int64_t>(eigen));
  const __m128i g = _mm_set_epi64x(static_cast<int64_t>(__builtin_bswap64(gegner)), static_cast<int64_t>(gegner));
  const __m128i gi = _mm_and_si128(g, _mm_set1_epi64x(static_cast<int64_t>(kInnen)));
  const __m128i z = _mm_or_si128(_mm_or_si128(ZuegeInRichtung2<7>(e, gi), ZuegeInRichtung2<8>(e, g)),
                                 ZuegeInRichtung2<9>(e, gi));
  const uint64_t unten = static_cast<uint64_t>(_mm_cvtsi128_si64(z));
  const uint64_t oben = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(z, z)));
  const uint64_t ziele = unten | __builtin_bswap64(oben) | ZuegeInRichtung<1>(eigen, innen) |
                         ZuegeInRichtung<-1>(eigen, innen);
#else
  const uint64_t ziele = ZuegeInRichtung<1>(eigen, innen) | ZuegeInRichtung<-1>(eigen, innen) |
                         ZuegeInRichtung<8>(eigen, gegner) | ZuegeInRichtung<-8>(eigen, gegner) |
                         ZuegeInRichtung<9>(eigen, innen) | ZuegeInRichtung<-9>(eigen, innen) |
                         ZuegeInRichtung<7>(eigen, innen) | ZuegeInRichtung<-7>(eigen, innen);
#endif
  return ziele & ~(eigen | gegner);
}

inline uint64_t TBitBrett::Umdrehungen(int feld, uint64_t eigen, uint64_t gegner) {
  const uint64_t* hoch = kStrahlen.hoch[feld];
  const uint64_t* tief = kStrahlen.tief[feld];
  return LaufHoch(hoch[0], eigen, gegner) | LaufHoch(hoch[1], eigen, gegner) | LaufHoch(hoch[2], eigen, gegner) |
         LaufHoch(hoch[3], eigen, gegner) | LaufTief(tief[0], eigen, gegner) | LaufTief(tief[1], eigen, gegner) |
         LaufTief(tief[2], eigen, gegner) | LaufTief(tief[3], eigen, gegner);
}

inline int TBitBrett::LetzteUmdrehungen(int feld, uint64_t eigen) {
  // Each line's own discs packed into 8 bits by column (rows, diagonals) or by row
  // (columns); on a short diagonal the packed squares off the board read as the
  // opponent's, and no own disc lies beyond them, so they bracket nothing.
  const int reihe = feld >> 3, spalte = feld & 7;
  const uint64_t spalte0 = 0x0101010101010101ULL;
  const unsigned h = static_cast<unsigned>(eigen >> (8 * reihe)) & 0xFF;
  const unsigned v = static_cast<unsigned>((((eigen >> spalte) & spalte0) * 0x0102040810204080ULL) >> 56);
  const unsigned d9 = static_cast<unsigned>(((eigen & kDiagonalMasken.neun[feld]) * spalte0) >> 56);
  const unsigned d7 = static_cast<unsigned>(((eigen & kDiagonalMasken.sieben[feld]) * spalte0) >> 56);
  return kLinienZaehler.anzahl[spalte][h] + kLinienZaehler.anzahl[reihe][v] + kLinienZaehler.anzahl[spalte][d9] +
         kLinienZaehler.anzahl[spalte][d7];
}
