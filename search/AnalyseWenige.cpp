// The exact layer's move loops for two to six empties.
#include "search/AnalyseWenige.h"

#include <algorithm>

using namespace analyse;

// Negamax over the last empty squares: a move turns its discs, swaps the two masks and hands the
// child to the routine for one empty fewer with the window negated and reversed, until Eins counts
// the final square. Flach goes down to five empties and enters the fixed-square routines through
// Klein. A best value still at kUnterAllem means that no square gave a move; the position is then
// passed or scored as finished.
int TAnalyseWenige::Zwei(uint64_t eigen, uint64_t gegner, int x1, int x2, int alpha, int beta) {
  ++knoten;
  int bester = kUnterAllem;
  if (const uint64_t f = Flips(x1, eigen, gegner); f != 0) {
    bester = -Eins(gegner & ~f, eigen | f | Bit(x1), x2);
    if (bester >= beta) return bester;
  }
  // No cut-off test here: no move is left to skip.
  if (const uint64_t f = Flips(x2, eigen, gegner); f != 0) bester = std::max(bester, -Eins(gegner & ~f, eigen | f | Bit(x2), x1));
  if (bester > kUnterAllem) return bester;
  if (Flips(x1, gegner, eigen) != 0 || Flips(x2, gegner, eigen) != 0) return -Zwei(gegner, eigen, x1, x2, -beta, -alpha);
  return Endwert(eigen, gegner);
}

int TAnalyseWenige::Drei(uint64_t eigen, uint64_t gegner, int x1, int x2, int x3, int alpha, int beta) {
  ++knoten;
  int bester = kUnterAllem;
  const int xs[3] = {x1, x2, x3};
  for (int i = 0; i < 3; ++i) {
    const uint64_t f = Flips(xs[i], eigen, gegner);
    if (f == 0) continue;
    // The other two squares in their old order: i = 0 leaves 1 and 2, i = 1 leaves 0 and 2, i = 2
    // leaves 0 and 1.
    const int a = xs[i == 0 ? 1 : 0], b = xs[i == 2 ? 1 : 2];
    // With alpha -2, beta 4 and a best of 2, the child gets (-4, -2).
    const int v = -Zwei(gegner & ~f, eigen | f | Bit(xs[i]), a, b, -beta, -std::max(alpha, bester));
    if (v > bester) {
      bester = v;
      if (v >= beta) return v;
    }
  }
  if (bester > kUnterAllem) return bester;
  if (Flips(x1, gegner, eigen) != 0 || Flips(x2, gegner, eigen) != 0 || Flips(x3, gegner, eigen) != 0) {
    // The opponent has a move here, so a pass is never answered by another pass.
    return -Drei(gegner, eigen, x1, x2, x3, -beta, -alpha);
  }
  return Endwert(eigen, gegner);
}

int TAnalyseWenige::Vier(uint64_t eigen, uint64_t gegner, int x1, int x2, int x3, int x4, int alpha, int beta) {
  ++knoten;
  int bester = kUnterAllem;
  const int xs[4] = {x1, x2, x3, x4};
  for (int i = 0; i < 4; ++i) {
    const uint64_t f = Flips(xs[i], eigen, gegner);
    if (f == 0) continue;
    // The remaining squares keep their parity order for Drei.
    int rest[3], n = 0;
    for (int j = 0; j < 4; ++j) {
      if (j != i) rest[n++] = xs[j];
    }
    const int v = -Drei(gegner & ~f, eigen | f | Bit(xs[i]), rest[0], rest[1], rest[2], -beta, -std::max(alpha, bester));
    if (v > bester) {
      bester = v;
      if (v >= beta) return v;
    }
  }
  if (bester > kUnterAllem) return bester;
  if (Flips(x1, gegner, eigen) != 0 || Flips(x2, gegner, eigen) != 0 || Flips(x3, gegner, eigen) != 0 ||
      Flips(x4, gegner, eigen) != 0) {
    return -Vier(gegner, eigen, x1, x2, x3, x4, -beta, -alpha);
  }
  return Endwert(eigen, gegner);
}

// Needs at least five empties, since only a count of exactly 5 leaves this recursion for Klein.
int TAnalyseWenige::Flach(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl, unsigned paritaet) {
  ++knoten;
  const uint64_t leer = ~(eigen | gegner);
  const uint64_t ungerade = kQuadrantMasken.maske[paritaet];
  // The groups are disjoint and together cover the empties, so each square is tried once.
  const uint64_t gruppen[4] = {leer & ungerade & ~kEckNachbarn, leer & ungerade & kEckNachbarn,
                               leer & ~ungerade & ~kEckNachbarn, leer & ~ungerade & kEckNachbarn};
  int bester = kUnterAllem;
  for (const uint64_t gruppe : gruppen) {
    for (uint64_t m = gruppe; m != 0; m &= m - 1) {
      const int x = std::countr_zero(m);
      const uint64_t f = Flips(x, eigen, gegner);
      if (f == 0) continue;
      const uint64_t kindEigen = gegner & ~f, kindGegner = eigen | f | Bit(x);
      const int a = -beta, b = -std::max(alpha, bester);
      // Filling x flips its quadrant's parity: a move in quadrant 2 turns 0101 into 0001. Klein
      // works out the parity itself.
      const int v = anzahl == 5 ? -Klein(kindEigen, kindGegner, a, b, 4)
                                : -Flach(kindEigen, kindGegner, a, b, anzahl - 1, paritaet ^ (1u << Quadrant(x)));
      if (v > bester) {
        bester = v;
        if (v >= beta) return v;
      }
    }
  }
  if (bester > kUnterAllem) return bester;
  // No move: pass, or the game is over.
  if (TBitBrett::LegaleFelder(gegner, eigen) == 0) return Endwert(eigen, gegner);
  // A pass fills no square, so count and parity stay.
  return -Flach(gegner, eigen, -beta, -alpha, anzahl, paritaet);
}
