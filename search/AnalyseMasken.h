// The analysis solver's shared vocabulary: where its layers begin (by empties), the square
// masks its move order and parity work with, and the small bit helpers every layer uses.
// Values are final disc differences from the mover's view, -64..64; -66 is below any.
#pragma once

#include <bit>
#include <cstdint>

#include "board/BitBrett.h"

namespace analyse {

constexpr int kKeinZug = 64;
constexpr int kUnterAllem = -66;     // below every value: "no move tried yet"
constexpr int kTabelleAb = 7;        // fewer empties: no table, no sorting
constexpr int kEtcAb = 8;            // enhanced transposition cut-offs from here
constexpr int kStabilAb = 7;         // stability cut-offs from here
constexpr int kPotentiellAb = 12;    // potential mobility and corner-bound discs in the order from here
constexpr int kSchaetzenAb = 18;     // the order from a shallow search from here: 3 plies,
constexpr int kTiefSchaetzenAb = 22; // 5 plies from here
// With the pattern evaluation (TAnalyseLoeser::MusterSetzen): the order from a search of
// it, 0 plies from kMusterAb empties, 1 from kMusterEinsAb, 2 from kMusterZweiAb, plus the
// opponent's replies and corner replies; below kMusterAb the order without it.
constexpr int kMusterAb = 14;
constexpr int kMusterEinsAb = 18;
constexpr int kMusterZweiAb = 22;
constexpr int kMusterGewichtAntwort = 50;    // per reply of the opponent, in hundredths of a disc
constexpr int kMusterGewichtEckAntwort = 50;  // per corner reply, in addition
constexpr int kTeilenAb = 12;        // a node's later moves go to idle threads from here
constexpr int kThreadsAb = 15;       // a solve of fewer empties runs on one thread

constexpr uint64_t Bit(int feld) { return uint64_t{1} << feld; }

// Set bits; without the processor's instruction, a few shifts and one multiply inline
// instead of a library call.
inline int Anzahl(uint64_t b) {
#ifdef __POPCNT__
  return std::popcount(b);
#else
  b -= (b >> 1) & 0x5555555555555555ULL;
  b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
  b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((b * 0x0101010101010101ULL) >> 56);
#endif
}

constexpr uint64_t kEcken = 0x8100000000000081ULL;
// The squares next to a corner (X and C squares).
constexpr uint64_t kEckNachbarn = 0x42C300000000C342ULL;
constexpr uint64_t kSpalte0 = 0x0101010101010101ULL, kSpalte7 = 0x8080808080808080ULL;
constexpr uint64_t kReihe0 = 0x00000000000000FFULL, kReihe7 = 0xFF00000000000000ULL;
constexpr uint64_t kRand = kSpalte0 | kSpalte7 | kReihe0 | kReihe7;

// The four quadrants (rows 0-3 or 4-7, columns 0-3 or 4-7).
constexpr uint64_t kQuadranten[4] = {0x000000000F0F0F0FULL, 0x00000000F0F0F0F0ULL, 0x0F0F0F0F00000000ULL,
                                     0xF0F0F0F000000000ULL};

constexpr int Quadrant(int feld) { return (feld >= 32 ? 2 : 0) + ((feld & 7) >= 4 ? 1 : 0); }

// Per square: the eight neighbours (a move there flips only with an opponent disc among
// them) and, for an X or C square, its corner.
struct TFeldMasken {
  uint64_t nachbarn[64];
  uint64_t ecke[64];
};
constexpr TFeldMasken FeldMaskenBauen() {
  TFeldMasken t{};
  for (int f = 0; f < 64; ++f) {
    const int r = f / 8, c = f % 8;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        if ((dr != 0 || dc != 0) && r + dr >= 0 && r + dr < 8 && c + dc >= 0 && c + dc < 8) {
          t.nachbarn[f] |= Bit(8 * (r + dr) + c + dc);
        }
      }
    }
    const int er = r <= 1 ? 0 : (r >= 6 ? 7 : -1), ec = c <= 1 ? 0 : (c >= 6 ? 7 : -1);
    if (er >= 0 && ec >= 0 && (r != er || c != ec)) t.ecke[f] = Bit(8 * er + ec);
  }
  return t;
}
inline constexpr TFeldMasken kFeldMasken = FeldMaskenBauen();

// The squares of the quadrants named by a 4-bit set.
struct TQuadrantMasken {
  uint64_t maske[16];
};
constexpr TQuadrantMasken QuadrantMaskenBauen() {
  TQuadrantMasken m{};
  for (int menge = 0; menge < 16; ++menge) {
    for (int q = 0; q < 4; ++q) {
      if ((menge >> q) & 1) m.maske[menge] |= kQuadranten[q];
    }
  }
  return m;
}
inline constexpr TQuadrantMasken kQuadrantMasken = QuadrantMaskenBauen();

// The quadrants with an odd number of empties, as a 4-bit set.
inline unsigned Paritaet(uint64_t leer) {
  unsigned p = 0;
  for (int q = 0; q < 4; ++q) p |= static_cast<unsigned>(Anzahl(leer & kQuadranten[q]) & 1) << q;
  return p;
}

// Final value with the empties to the winner.
inline int Endwert(uint64_t eigen, uint64_t gegner) {
  const int e = Anzahl(eigen), g = Anzahl(gegner), leer = 64 - e - g;
  if (e > g) return e - g + leer;
  if (e < g) return e - g - leer;
  return 0;
}

// A move's flips; a square without an opponent neighbour flips nothing.
inline uint64_t Flips(int feld, uint64_t eigen, uint64_t gegner) {
  return (gegner & kFeldMasken.nachbarn[feld]) != 0 ? TBitBrett::Umdrehungen(feld, eigen, gegner) : 0;
}

}  // namespace analyse
