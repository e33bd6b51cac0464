// The board as two bit masks, bit s for square s (8 * row + column): the discs of the side
// to move and of its opponent. Legal squares by shifts of the masks, a move's flips by
// small tables over the four lines through its square, inline for the solvers' move
// loops. A shift by 1 is the next column and by 8 the next row; runs with a column step
// never pass columns 0 or 7, so no run wraps round an edge.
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
  // A move's turned discs and their number.
  struct TDrehung {
    uint64_t felder;
    int32_t anzahl;
  };
  // Umdrehungen with the number of discs, counted line by line from the same tables.
  static TDrehung Drehung(int feld, uint64_t eigen, uint64_t gegner);

  // The number of discs a move on `feld` turns when it is the only empty square and the
  // side to move holds `eigen` (the opponent everything else): straight from the four lines.
  static int LetzteUmdrehungen(int feld, uint64_t eigen);

  // Tables, built at compile time.
  // A move's flips along one line of eight squares, its squares as the bits of a byte (by
  // column for rows and diagonals, by row for columns). `aussen`: for square `lage` of the
  // line and the opponent's discs on the six inner squares (bits 1 to 6 of the line as
  // the index), the squares just beyond each run of them next to `lage`, where an own
  // disc brackets the run. `zwischen`: the squares between `lage` and the nearest set bit
  // of the index on each side.
  struct TLinienDrehung {
    uint8_t aussen[8][64];
    uint8_t zwischen[8][256];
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

  static const TLinienDrehung kLinienDrehung;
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
  return Drehung(feld, eigen, gegner).felder;
}

inline TBitBrett::TDrehung TBitBrett::Drehung(int feld, uint64_t eigen, uint64_t gegner) {
  // Each of the four lines through the square packed into a byte as in LetzteUmdrehungen,
  // its flips looked up and spread back: a row by a shift, a column by a multiplication
  // that sends bit k to bit 8k (no two inner bits meet), a diagonal by copying the byte
  // to every row and keeping the diagonal's squares. The bracketing discs of a line give
  // its flips and, in the counting table, their number.
  const int reihe = feld >> 3, spalte = feld & 7;
  const uint64_t spalte0 = 0x0101010101010101ULL;
  const uint64_t neun = kDiagonalMasken.neun[feld], sieben = kDiagonalMasken.sieben[feld];
  const auto klammern = [](int lage, unsigned eigen8, unsigned gegner6) -> unsigned {
    return kLinienDrehung.aussen[lage][gegner6] & eigen8;
  };
  const unsigned kh = klammern(spalte, static_cast<unsigned>(eigen >> (8 * reihe)) & 0xFF,
                               static_cast<unsigned>(gegner >> (8 * reihe + 1)) & 0x3F);
  const unsigned kv =
      klammern(reihe, static_cast<unsigned>((((eigen >> spalte) & spalte0) * 0x0102040810204080ULL) >> 56),
               static_cast<unsigned>((((gegner >> spalte) & spalte0) * 0x0102040810204080ULL) >> 57) & 0x3F);
  const unsigned k9 = klammern(spalte, static_cast<unsigned>(((eigen & neun) * spalte0) >> 56),
                               static_cast<unsigned>(((gegner & neun) * spalte0) >> 57) & 0x3F);
  const unsigned k7 = klammern(spalte, static_cast<unsigned>(((eigen & sieben) * spalte0) >> 56),
                               static_cast<unsigned>(((gegner & sieben) * spalte0) >> 57) & 0x3F);
  const uint64_t h = kLinienDrehung.zwischen[spalte][kh], v = kLinienDrehung.zwischen[reihe][kv];
  const uint64_t d9 = kLinienDrehung.zwischen[spalte][k9], d7 = kLinienDrehung.zwischen[spalte][k7];
  return TDrehung{(h << (8 * reihe)) | (((v * 0x0002040810204081ULL) & spalte0) << spalte) | ((d9 * spalte0) & neun) |
                      ((d7 * spalte0) & sieben),
                  kLinienZaehler.anzahl[spalte][kh] + kLinienZaehler.anzahl[reihe][kv] +
                      kLinienZaehler.anzahl[spalte][k9] + kLinienZaehler.anzahl[spalte][k7]};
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
