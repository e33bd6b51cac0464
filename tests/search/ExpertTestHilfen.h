// Helpers of the Expert search tests: the two masks of a reference board, and a plain
// negamax on the reference board with the simple evaluation at its leaves, which follows
// the search's rules (a pass keeps the depth, a depth that reaches the end is exact).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "reference/ReferenzBrett.h"
#include "search/ExpertBewertung.h"
#include "search/WurzelTestHilfen.h"

struct TMasken {
  uint64_t eigen = 0;
  uint64_t gegner = 0;
};

inline TMasken MaskenVon(const TReferenzBrett& b, int farbe) {
  TMasken m;
  for (int f = 0; f < 64; ++f) {
    if (b.Inhalt(f) == farbe) m.eigen |= uint64_t{1} << f;
    if (b.Inhalt(f) == 3 - farbe) m.gegner |= uint64_t{1} << f;
  }
  return m;
}

// Negamax of `tiefe` plies, alpha-beta inside (alpha, beta); exact values at the end.
inline int NegamaxReferenz(const TReferenzBrett& b, int farbe, int tiefe, int alpha = -6501, int beta = 6501) {
  if (tiefe >= b.LeereFelder()) return ExaktReferenz(b, farbe, alpha, beta);
  if (tiefe <= 0) {
    const TMasken m = MaskenVon(b, farbe);
    return TEinfacheBewertung{}.Wert(m.eigen, m.gegner);
  }
  const std::vector<int> zuege = b.LegaleZuege(farbe);
  if (zuege.empty()) {
    if (!b.HatZug(3 - farbe)) return ErgebnisReferenz(b, farbe);
    return -NegamaxReferenz(b, 3 - farbe, tiefe, -beta, -alpha);
  }
  int bester = -6501;
  for (int feld : zuege) {
    TReferenzBrett kind = b;
    kind.ZugAusfuehren(feld, farbe);
    bester = std::max(bester, -NegamaxReferenz(kind, 3 - farbe, tiefe - 1, -beta, -std::max(alpha, bester)));
    if (bester >= beta) break;
  }
  return bester;
}

// A fail-soft result `wert` of the window (alpha, beta) agrees with the true value.
inline ::testing::AssertionResult PasstZumFenster(int wert, int wahr, int alpha, int beta) {
  if (wahr <= alpha && wert <= alpha && wert >= wahr) return ::testing::AssertionSuccess();
  if (wahr >= beta && wert >= beta && wert <= wahr) return ::testing::AssertionSuccess();
  if (wahr > alpha && wahr < beta && wert == wahr) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "value " << wert << " in the window (" << alpha << ", " << beta
                                       << ") for the true value " << wahr;
}
