// The move order's ranks, the shallow search behind them and the stable discs.
#include "search/AnalyseZugOrdnung.h"

#include <utility>

#include "eval/MusterBewertung.h"

using namespace analyse;

namespace {

// Weights of the move order (smaller ranks first) and of the shallow search's evaluation.
constexpr int kGewichtAntworten = 16;   // per reply of the opponent
constexpr int kGewichtEckAntwort = 24;  // per corner reply, in addition
constexpr int kGewichtPotentiell = 4;   // per empty square next to the mover's discs
constexpr int kGewichtEckNachbar = 24;  // a move next to an empty corner
constexpr int kGewichtEckStabil = 4;    // per corner-bound edge disc of the mover (subtracted)

// The 15 diagonals of each direction (step 9 and step 7), for the full-line test.
struct TDiagonalen {
  uint64_t neun[15];
  uint64_t sieben[15];
};
constexpr TDiagonalen DiagonalenBauen() {
  TDiagonalen d{};
  for (int f = 0; f < 64; ++f) {
    d.neun[f / 8 - f % 8 + 7] |= Bit(f);
    d.sieben[f / 8 + f % 8] |= Bit(f);
  }
  return d;
}
constexpr TDiagonalen kDiagonalen = DiagonalenBauen();

// Discs of `s` on the edges in unbroken runs from an own corner: a cheap part of the stable
// discs. (A shift that wraps between two edges lands on a corner, already counted.)
inline uint64_t EckStabil(uint64_t s) {
  uint64_t st = s & kEcken;
  if (st == 0) return 0;
  for (int i = 0; i < 6; ++i) {
    st |= s & kReihe0 & ((st << 1) | (st >> 1));
    st |= s & kReihe7 & ((st << 1) | (st >> 1));
    st |= s & kSpalte0 & ((st << 8) | (st >> 8));
    st |= s & kSpalte7 & ((st << 8) | (st >> 8));
  }
  return st;
}

// Empty squares next to the discs of `s`: where its opponent may one day move.
inline uint64_t Potentiell(uint64_t s, uint64_t leer) {
  const uint64_t n = (((s << 1) | (s >> 7) | (s << 9)) & ~kSpalte0) | (((s >> 1) | (s << 7) | (s >> 9)) & ~kSpalte7) |
                     (s << 8) | (s >> 8);
  return n & leer;
}

// The shallow search's rough value of a position for the side to move.
int Bewerten(uint64_t eigen, uint64_t gegner) {
  const uint64_t me = TBitBrett::LegaleFelder(eigen, gegner), mg = TBitBrett::LegaleFelder(gegner, eigen);
  return kGewichtAntworten * (Anzahl(me) - Anzahl(mg)) + kGewichtEckAntwort * (Anzahl(me & kEcken) - Anzahl(mg & kEcken)) +
         kGewichtEckStabil * (Anzahl(EckStabil(eigen)) - Anzahl(EckStabil(gegner)));
}

}  // namespace

uint64_t TAnalyseZugOrdnung::StabileSteine(uint64_t eigen, uint64_t gegner) {
  const uint64_t belegt = eigen | gegner;
  uint64_t vollH = 0, vollV = belegt, voll9 = 0, voll7 = 0;
  for (int r = 0; r < 8; ++r) {
    if (((belegt >> (8 * r)) & 0xFF) == 0xFF) vollH |= kReihe0 << (8 * r);
  }
  vollV &= vollV >> 8;
  vollV &= vollV >> 16;
  vollV &= vollV >> 32;
  vollV = (vollV & 0xFF) * kSpalte0;
  for (int i = 0; i < 15; ++i) {
    if ((belegt & kDiagonalen.neun[i]) == kDiagonalen.neun[i]) voll9 |= kDiagonalen.neun[i];
    if ((belegt & kDiagonalen.sieben[i]) == kDiagonalen.sieben[i]) voll7 |= kDiagonalen.sieben[i];
  }
  // Shifts that wrap land on edge squares, which count as guarded anyway.
  uint64_t stabil = 0;
  for (;;) {
    const uint64_t h = vollH | kSpalte0 | kSpalte7 | (stabil << 1) | (stabil >> 1);
    const uint64_t v = vollV | kReihe0 | kReihe7 | (stabil << 8) | (stabil >> 8);
    const uint64_t d9 = voll9 | kRand | (stabil << 9) | (stabil >> 9);
    const uint64_t d7 = voll7 | kRand | (stabil << 7) | (stabil >> 7);
    const uint64_t neu = eigen & h & v & d9 & d7;
    if (neu == stabil) return stabil;
    stabil = neu;
  }
}

int TAnalyseZugOrdnung::Schaetzen(uint64_t eigen, uint64_t gegner, int tiefe, int alpha, int beta) {
  if (tiefe == 0) return Bewerten(eigen, gegner);
  const uint64_t legal = TBitBrett::LegaleFelder(eigen, gegner);
  if (legal == 0) {
    if (TBitBrett::LegaleFelder(gegner, eigen) == 0) return 1000 * Endwert(eigen, gegner);
    return -Schaetzen(gegner, eigen, tiefe - 1, -beta, -alpha);
  }
  int bester = -1000000;
  for (uint64_t m = legal; m != 0; m &= m - 1) {
    const int x = std::countr_zero(m);
    const uint64_t f = TBitBrett::Umdrehungen(x, eigen, gegner);
    const int v = -Schaetzen(gegner & ~f, eigen | f | Bit(x), tiefe - 1, -beta, -std::max(alpha, bester));
    if (v > bester) {
      bester = v;
      if (v >= beta) break;
    }
  }
  return bester;
}

int TAnalyseZugOrdnung::MusterSchaetzen(const TMusterBewertung& muster, uint64_t eigen, uint64_t gegner, int tiefe,
                                        int alpha, int beta) {
  if (tiefe == 0) return muster.Bewerten(eigen, gegner);
  const uint64_t legal = TBitBrett::LegaleFelder(eigen, gegner);
  if (legal == 0) {
    if (TBitBrett::LegaleFelder(gegner, eigen) == 0) return 100000 * Endwert(eigen, gegner);
    return -MusterSchaetzen(muster, gegner, eigen, tiefe - 1, -beta, -alpha);
  }
  int bester = -10000000;
  for (uint64_t m = legal; m != 0; m &= m - 1) {
    const int x = std::countr_zero(m);
    const uint64_t f = TBitBrett::Umdrehungen(x, eigen, gegner);
    const int v = -MusterSchaetzen(muster, gegner & ~f, eigen | f | Bit(x), tiefe - 1, -beta, -std::max(alpha, bester));
    if (v > bester) {
      bester = v;
      if (v >= beta) break;
    }
  }
  return bester;
}

int TAnalyseZugOrdnung::ZuegeOrdnen(const TAnalyseTabelle& tabelle, const TMusterBewertung* muster, uint64_t eigen,
                                    uint64_t gegner, uint64_t legal, int zuerst, TAnalyseZug* zuege) {
  const uint64_t leer = ~(eigen | gegner);
  const int anzahl = Anzahl(leer);
  // The children's buckets are on their way while the moves are ordered.
  const bool vorladen = anzahl - 1 >= kTabelleAb;
  int n = 0;
  for (uint64_t m = legal; m != 0; m &= m - 1) {
    TAnalyseZug& z = zuege[n++];
    z.feld = std::countr_zero(m);
    z.umgedreht = TBitBrett::Umdrehungen(z.feld, eigen, gegner);
    const uint64_t kindEigen = gegner & ~z.umgedreht, kindGegner = eigen | z.umgedreht | Bit(z.feld);
    if (vorladen) tabelle.Vorladen(kindEigen, kindGegner);
    if (z.feld == zuerst) {
      z.rang = -(1 << 30);
      continue;
    }
    if (muster != nullptr && anzahl >= kMusterAb) {
      // The child's value for the opponent (smaller first), and its replies as in the
      // order without the evaluation.
      const int tiefe = anzahl >= kMusterZweiAb ? 2 : (anzahl >= kMusterEinsAb ? 1 : 0);
      const uint64_t antworten = TBitBrett::LegaleFelder(kindEigen, kindGegner);
      z.rang = MusterSchaetzen(*muster, kindEigen, kindGegner, tiefe, -10000000, 10000000) +
               kMusterGewichtAntwort * Anzahl(antworten) + kMusterGewichtEckAntwort * Anzahl(antworten & kEcken);
      continue;
    }
    if (anzahl >= kSchaetzenAb) {
      z.rang = Schaetzen(kindEigen, kindGegner, anzahl >= kTiefSchaetzenAb ? 5 : 3, -1000000, 1000000);
      continue;
    }
    const uint64_t antworten = TBitBrett::LegaleFelder(kindEigen, kindGegner);
    z.rang = kGewichtAntworten * Anzahl(antworten) + kGewichtEckAntwort * Anzahl(antworten & kEcken);
    if (anzahl >= kPotentiellAb) {
      z.rang += kGewichtPotentiell * Anzahl(Potentiell(kindGegner, leer & ~Bit(z.feld))) -
                kGewichtEckStabil * Anzahl(EckStabil(kindGegner));
    }
    if ((kFeldMasken.ecke[z.feld] & ~leer) == 0 && (Bit(z.feld) & kEckNachbarn) != 0) z.rang += kGewichtEckNachbar;
  }
  for (int i = 1; i < n; ++i) {
    for (int j = i; j > 0 && zuege[j].rang < zuege[j - 1].rang; --j) std::swap(zuege[j], zuege[j - 1]);
  }
  return n;
}
