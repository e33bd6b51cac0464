// The Expert search below the root, on one thread: a fail-soft principal-variation search
// on the two bit masks with the shared table (its move first, its bounds cut), Multi-ProbCut,
// enhanced transposition cut-offs, and the moves ordered by a shallow search and cheap
// features (the opponent's mobility, potential mobility, corners). Where the depth reaches
// the end of the game the search turns exact: final disc differences, ordered fastest
// first, the last empties without the table in parity order.
//
// Values are in evaluation points (100 per disc) from the view of the side to move; exact
// ones are 100 x the final disc difference (the empties to the winner). The search stops
// at the shared stop request and then returns 0 with `abgebrochen` set: whatever it
// returned since is meaningless and nothing of it is stored.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>

#include "board/BitBrett.h"
#include "board/Konstanten.h"
#include "search/ExpertBewertung.h"
#include "search/AnalyseWenige.h"
#include "search/AnalyseZugOrdnung.h"
#include "search/ExpertProbCut.h"
#include "search/ExpertTabelle.h"
#include "search/SuchArbeiter.h"
#include "search/SuchTeilung.h"

namespace expert {

constexpr int kKeinZug = 64;
constexpr int kUnendlich = kExpertMaxWert;  // beyond every value

constexpr uint64_t Bit(int feld) { return uint64_t{1} << feld; }

// Final disc difference with the empties to the winner.
inline int Endwert(uint64_t eigen, uint64_t gegner) { return analyse::Endwert(eigen, gegner); }

// Floor and ceiling of a value in points as whole discs.
constexpr int ScheibenAbwaerts(int punkte) { return punkte >= 0 ? punkte / 100 : -((-punkte + 99) / 100); }
constexpr int ScheibenAufwaerts(int punkte) { return -ScheibenAbwaerts(-punkte); }

// The empty squares in quadrants with an odd number of empties.
inline uint64_t UngeradeFelder(uint64_t leer) {
  return leer & analyse::kQuadrantMasken.maske[analyse::Paritaet(leer)];
}

// The corner of a square next to one (C and X squares), else 0.
inline uint64_t EckeVon(int feld) { return analyse::kFeldMasken.ecke[feld]; }

}  // namespace expert

// A move of a node: its square, the discs it turns and its place in the order (larger
// first).
struct TExpertZug {
  uint64_t umgedreht = 0;
  int feld = expert::kKeinZug;
  int rang = 0;
};

// Where the search changes its ways, by remaining depth or empties.
struct TExpertSuchGrenzen {
  static constexpr int kTabelleAb = 3;          // depth from which nodes use the table
  static constexpr int kFlachSortierenAb = 5;   // depth from which moves are ordered by a shallow search
  static constexpr int kEtcAb = 6;              // depth of enhanced transposition cut-offs
  // Empties from which an exact node uses the table (below, the analysis solver's layer
  // without one), and stability cut-offs.
  static constexpr int kEndeTabelleAb = analyse::kTabelleAb;
  static constexpr int kStabilAb = analyse::kStabilAb;
  static constexpr int kTeilenAb = 5;           // depth from which a node shares its later moves
};

template <class TBewertung>
class TExpertTeilungFuer;

template <class TBewertung>
class TExpertKnotenSuche {
 public:
  // With `arbeiter` the nodes share their later moves with the pool's idle helpers; a
  // helper's search works for the split `halt` and stops at its halt.
  TExpertKnotenSuche(TExpertTabelle& tabelle, const TBewertung& bewertung, const TExpertProbCut& probCut,
                     const std::atomic<bool>& stopp, TSuchArbeiter* arbeiter = nullptr,
                     const TSuchTeilung* halt = nullptr)
      : tabelle_(tabelle), bewertung_(bewertung), probCut_(probCut), stopp_(stopp), arbeiter_(arbeiter), halt_(halt) {}

  // The value of the position in the window (alpha, beta), fail-soft, searched `tiefe`
  // plies deep at selectivity `selekt` (exact where the depth reaches the end).
  int Suchen(uint64_t eigen, uint64_t gegner, int alpha, int beta, int tiefe, int selekt);

  // The exact value in whole discs in the window (alpha, beta) of discs.
  int Exakt(uint64_t eigen, uint64_t gegner, int alpha, int beta);

  // The legal moves of a root in the order a search of `tiefe` tries them; their number.
  int WurzelZuege(uint64_t eigen, uint64_t gegner, int tiefe, int selekt, TExpertZug* zuege);

  // Sees the stop request and the halt of the split this search works for; `abgebrochen`
  // then.
  bool Gestoppt() {
    if (stopp_.load(std::memory_order_relaxed) || (halt_ != nullptr && halt_->Gehalten())) abgebrochen = true;
    return abgebrochen;
  }

  uint64_t knoten = 0;
  bool abgebrochen = false;

 private:
  int Bewerten(uint64_t eigen, uint64_t gegner) {
    ++knoten;
    return bewertung_.Wert(eigen, gegner);
  }
  int Tiefe1(uint64_t eigen, uint64_t gegner, int alpha, int beta);
  int Tiefe2(uint64_t eigen, uint64_t gegner, int alpha, int beta);
  // A node without legal moves: the final value or the opponent's search, negated.
  int Passen(uint64_t eigen, uint64_t gegner, int alpha, int beta, int tiefe, int selekt);
  bool ProbCut(uint64_t eigen, uint64_t gegner, int alpha, int beta, int tiefe, int selekt, int leer, int& wert);
  // The moves `legal` with their flips and ranks; the table's move `zuerst` leads. A child
  // whose table entry proves a value of at least `beta` (an enhanced transposition cut-off)
  // ends the work: its value goes to `schnitt` (else -kUnendlich).
  int ZuegeOrdnen(uint64_t eigen, uint64_t gegner, uint64_t legal, int zuerst, int tiefe, int selekt, int beta,
                  TExpertZug* zuege, int& schnitt);
  int ExaktZuegeOrdnen(uint64_t eigen, uint64_t gegner, uint64_t legal, int zuerst, TExpertZug* zuege);

  friend class TExpertTeilungFuer<TBewertung>;

  TExpertTabelle& tabelle_;
  const TBewertung& bewertung_;
  const TExpertProbCut& probCut_;
  const std::atomic<bool>& stopp_;
  TSuchArbeiter* const arbeiter_;
  const TSuchTeilung* halt_;
  TAnalyseWenige wenige_;  // the last empties, its nodes counted into `knoten`
};

// The moves of a split node (see SuchTeilung.h) over the search of TBewertung. The best
// value above the window's lower end and its move live in one atomic word, so raising it
// is one maximum; the largest value of a move that stayed at or below it is the node's
// upper bound when none rose above.
template <class TBewertung>
class TExpertTeilungFuer : public TSuchTeilung {
 public:
  // The moves zuege[0..n) of a node whose first move gave `bester` (with `alpha` the
  // window's lower end after it).
  TExpertTeilungFuer(TExpertKnotenSuche<TBewertung>& suche, uint64_t eigen, uint64_t gegner, const TExpertZug* zuege,
                     int n, int tiefe, int selekt, int alpha, int beta, int bester)
      : TSuchTeilung(suche.halt_, n, tiefe),
        suche_(suche),
        zuege_(zuege),
        eigen_(eigen),
        gegner_(gegner),
        selekt_(selekt),
        beta_(beta),
        bester_(Packen(alpha, expert::kKeinZug)),
        schranke_(bester) {}

  // The split on `suche`'s own thread and on the helpers: true with the node's fail-soft
  // value and its move (expert::kKeinZug when no move rose above the window), false when
  // the search was stopped from above.
  bool Leiten(int& wert, int& zug) {
    suche_.arbeiter_->Anbieten(*this);
    const TSuchTeilung* haltVorher = suche_.halt_;
    suche_.halt_ = this;
    Arbeiten(suche_);
    suche_.halt_ = haltVorher;
    suche_.arbeiter_->Abschliessen(*this);
    suche_.knoten += knoten_.load(std::memory_order_relaxed);
    // A halt after a cut-off here is no stop; one from above or the stop request is.
    suche_.abgebrochen = false;
    if (suche_.Gestoppt()) return false;
    const int gepackt = bester_.load();
    zug = Zug(gepackt);
    wert = zug == expert::kKeinZug ? schranke_.load() : Wert(gepackt);
    return true;
  }

  void Helfen() override {
    TExpertKnotenSuche<TBewertung> s(suche_.tabelle_, suche_.bewertung_, suche_.probCut_, suche_.stopp_,
                                     suche_.arbeiter_, this);
    Arbeiten(s);
    knoten_.fetch_add(s.knoten, std::memory_order_relaxed);
  }

 private:
  static int Packen(int wert, int zug) { return (wert + 16384) * 128 + zug; }
  static int Wert(int gepackt) { return gepackt / 128 - 16384; }
  static int Zug(int gepackt) { return gepackt % 128; }
  static void Maximum(std::atomic<int>& ziel, int wert) {
    int alt = ziel.load(std::memory_order_relaxed);
    while (wert > alt && !ziel.compare_exchange_weak(alt, wert, std::memory_order_relaxed)) {
    }
  }

  // The moves left, one after the other, on the thread of `s`.
  void Arbeiten(TExpertKnotenSuche<TBewertung>& s) {
    using namespace expert;
    const int tiefe = Rang();
    for (;;) {
      const int i = naechster_.fetch_add(1, std::memory_order_relaxed);
      if (i >= n_ || s.Gestoppt()) return;
      const TExpertZug& z = zuege_[i];
      const uint64_t kindEigen = gegner_ & ~z.umgedreht, kindGegner = eigen_ | z.umgedreht | Bit(z.feld);
      const int a = Wert(bester_.load(std::memory_order_relaxed));
      if (a >= beta_) return;
      int v = -s.Suchen(kindEigen, kindGegner, -a - 1, -a, tiefe - 1, selekt_);
      if (v > a && v < beta_ && !s.abgebrochen) {
        // The value is at least v; another thread may have raised the best meanwhile.
        const int unten = std::max(v - 1, Wert(bester_.load(std::memory_order_relaxed)));
        v = -s.Suchen(kindEigen, kindGegner, -beta_, -unten, tiefe - 1, selekt_);
        if (s.abgebrochen) return;
        if (v <= unten) {
          Maximum(schranke_, v);
          continue;
        }
      }
      if (s.abgebrochen) return;
      if (v <= a) {
        Maximum(schranke_, v);
        continue;
      }
      Maximum(bester_, Packen(v, z.feld));
      if (v >= beta_) {
        halt_.store(true, std::memory_order_relaxed);
        return;
      }
    }
  }

  TExpertKnotenSuche<TBewertung>& suche_;
  const TExpertZug* const zuege_;
  const uint64_t eigen_, gegner_;
  const int selekt_;
  const int beta_;
  std::atomic<int> bester_;
  std::atomic<int> schranke_;
  std::atomic<uint64_t> knoten_{0};
};

// Brings the move of greatest rank among zuege[i..n) to place i.
inline void BestenNachVorn(TExpertZug* zuege, int i, int n) {
  int beste = i;
  for (int j = i + 1; j < n; ++j) {
    if (zuege[j].rang > zuege[beste].rang) beste = j;
  }
  if (beste != i) std::swap(zuege[i], zuege[beste]);
}

template <class TBewertung>
int TExpertKnotenSuche<TBewertung>::Suchen(uint64_t eigen, uint64_t gegner, int alpha, int beta, int tiefe,
                                           int selekt) {
  using namespace expert;
  const int leer = BitAnzahl(~(eigen | gegner));
  // 1. The end in reach: exact.
  if (tiefe >= leer) {
    return 100 * Exakt(eigen, gegner, ScheibenAbwaerts(alpha), ScheibenAufwaerts(beta));
  }
  if (tiefe <= 0) return Bewerten(eigen, gegner);
  if (tiefe == 1) return Tiefe1(eigen, gegner, alpha, beta);
  if (tiefe == 2) return Tiefe2(eigen, gegner, alpha, beta);
  if (Gestoppt()) return 0;
  ++knoten;
  const uint64_t legal = TBitBrett::LegaleFelder(eigen, gegner);
  if (legal == 0) return Passen(eigen, gegner, alpha, beta, tiefe, selekt);

  // 2. The table: bounds of a search at least as deep and as exact.
  int zuerst = kKeinZug;
  TExpertTreffer t;
  if (tabelle_.Nachsehen(eigen, gegner, t)) {
    zuerst = t.zug;
    if (t.tiefe >= tiefe && t.selekt >= selekt) {
      if (t.unten >= beta) return t.unten;
      if (t.oben <= alpha) return t.oben;
      if (t.unten == t.oben) return t.unten;
    }
  }

  // 3. Multi-ProbCut.
  int wert = 0;
  if (selekt < kExpertSelektExakt && ProbCut(eigen, gegner, alpha, beta, tiefe, selekt, leer, wert)) return wert;
  if (abgebrochen) return 0;

  // 4. The moves in order; enhanced transposition cut-offs on the way.
  TExpertZug zuege[64];
  int schnitt = -kUnendlich;
  const int n = ZuegeOrdnen(eigen, gegner, legal, zuerst, tiefe, selekt, beta, zuege, schnitt);
  if (abgebrochen) return 0;
  if (schnitt > -kUnendlich) return schnitt;

  // 5. Principal variation: the first move with the window, the others with a null
  // window first.
  const int alpha0 = alpha;
  int bester = -kUnendlich, besterZug = kKeinZug;
  for (int i = 0; i < n; ++i) {
    // 5a. Young brothers wait: after the first move, the later ones may go to helpers.
    if (i == 1 && arbeiter_ != nullptr && tiefe >= TExpertSuchGrenzen::kTeilenAb && n > 2 && arbeiter_->Frei()) {
      std::stable_sort(zuege + 1, zuege + n, [](const TExpertZug& x, const TExpertZug& y) { return x.rang > y.rang; });
      TExpertTeilungFuer<TBewertung> teilung(*this, eigen, gegner, zuege + 1, n - 1, tiefe, selekt, alpha, beta,
                                             bester);
      int wert = 0, zug = kKeinZug;
      if (!teilung.Leiten(wert, zug)) return 0;
      if (zug != kKeinZug || wert > bester) {
        bester = wert;
        if (zug != kKeinZug) besterZug = zug;
      }
      break;
    }
    BestenNachVorn(zuege, i, n);
    const TExpertZug& z = zuege[i];
    const uint64_t kindEigen = gegner & ~z.umgedreht, kindGegner = eigen | z.umgedreht | Bit(z.feld);
    int v;
    if (i == 0) {
      v = -Suchen(kindEigen, kindGegner, -beta, -alpha, tiefe - 1, selekt);
    } else {
      v = -Suchen(kindEigen, kindGegner, -alpha - 1, -alpha, tiefe - 1, selekt);
      if (v > alpha && v < beta && !abgebrochen) v = -Suchen(kindEigen, kindGegner, -beta, -alpha, tiefe - 1, selekt);
    }
    if (abgebrochen) return 0;
    if (v > bester) {
      bester = v;
      besterZug = z.feld;
      if (v > alpha) {
        alpha = v;
        if (v >= beta) break;
      }
    }
  }
  // 6. Into the table.
  tabelle_.Speichern(eigen, gegner, tiefe, selekt, alpha0, beta, bester, besterZug);
  return bester;
}

template <class TBewertung>
int TExpertKnotenSuche<TBewertung>::Passen(uint64_t eigen, uint64_t gegner, int alpha, int beta, int tiefe,
                                           int selekt) {
  if (TBitBrett::LegaleFelder(gegner, eigen) == 0) return 100 * expert::Endwert(eigen, gegner);
  return -Suchen(gegner, eigen, -beta, -alpha, tiefe, selekt);
}

template <class TBewertung>
int TExpertKnotenSuche<TBewertung>::Tiefe1(uint64_t eigen, uint64_t gegner, int alpha, int beta) {
  ++knoten;
  uint64_t legal = TBitBrett::LegaleFelder(eigen, gegner);
  if (legal == 0) {
    if (TBitBrett::LegaleFelder(gegner, eigen) == 0) return 100 * expert::Endwert(eigen, gegner);
    return -Tiefe1(gegner, eigen, -beta, -alpha);
  }
  int bester = -expert::kUnendlich;
  for (; legal != 0; legal &= legal - 1) {
    const int feld = std::countr_zero(legal);
    const uint64_t u = TBitBrett::Umdrehungen(feld, eigen, gegner);
    const int v = -Bewerten(gegner & ~u, eigen | u | expert::Bit(feld));
    if (v > bester) {
      bester = v;
      if (v >= beta) break;
    }
  }
  (void)alpha;
  return bester;
}

template <class TBewertung>
int TExpertKnotenSuche<TBewertung>::Tiefe2(uint64_t eigen, uint64_t gegner, int alpha, int beta) {
  using namespace expert;
  ++knoten;
  const uint64_t legal = TBitBrett::LegaleFelder(eigen, gegner);
  if (legal == 0) {
    if (TBitBrett::LegaleFelder(gegner, eigen) == 0) return 100 * Endwert(eigen, gegner);
    return -Tiefe2(gegner, eigen, -beta, -alpha);
  }
  // Fewest replies first.
  TExpertZug zuege[64];
  int n = 0;
  for (uint64_t m = legal; m != 0; m &= m - 1) {
    TExpertZug& z = zuege[n++];
    z.feld = std::countr_zero(m);
    z.umgedreht = TBitBrett::Umdrehungen(z.feld, eigen, gegner);
    const uint64_t kindEigen = gegner & ~z.umgedreht, kindGegner = eigen | z.umgedreht | Bit(z.feld);
    z.rang = -BitAnzahl(TBitBrett::LegaleFelder(kindEigen, kindGegner)) + ((Bit(z.feld) & kEcken) != 0 ? 4 : 0);
  }
  int bester = -kUnendlich;
  for (int i = 0; i < n; ++i) {
    BestenNachVorn(zuege, i, n);
    const TExpertZug& z = zuege[i];
    const int v = -Tiefe1(gegner & ~z.umgedreht, eigen | z.umgedreht | Bit(z.feld), -beta, -std::max(alpha, bester));
    if (v > bester) {
      bester = v;
      if (v >= beta) break;
    }
  }
  return bester;
}

template <class TBewertung>
bool TExpertKnotenSuche<TBewertung>::ProbCut(uint64_t eigen, uint64_t gegner, int alpha, int beta, int tiefe,
                                             int selekt, int leer, int& wert) {
  if (tiefe < TExpertProbCut::kMinTiefe || tiefe > TExpertProbCut::kMaxTiefe) return false;
  const TExpertProbCutRegel& r = probCut_.Regel(tiefe, leer);
  if (r.flach < 0) return false;
  const int rand = kExpertSelektT[static_cast<size_t>(selekt)] * r.sigma / 100;
  // The shallow value at which the deep one is beyond the bound with the level's
  // confidence: v(d) = a v(d') + b, so v(d') = (bound -+ rand - b) / a.
  if (beta < kExpertBewertungsGrenze) {
    const int schranke = static_cast<int>((static_cast<int64_t>(beta + rand - r.b) * 1000 + r.a - 1) / r.a);
    if (schranke < kExpertBewertungsGrenze) {
      if (Suchen(eigen, gegner, schranke - 1, schranke, r.flach, selekt) >= schranke) {
        wert = beta;
        return !abgebrochen;
      }
    }
  }
  if (alpha > -kExpertBewertungsGrenze) {
    const int schranke = static_cast<int>(static_cast<int64_t>(alpha - rand - r.b) * 1000 / r.a);
    if (schranke > -kExpertBewertungsGrenze) {
      if (Suchen(eigen, gegner, schranke, schranke + 1, r.flach, selekt) <= schranke) {
        wert = alpha;
        return !abgebrochen;
      }
    }
  }
  return false;
}

template <class TBewertung>
int TExpertKnotenSuche<TBewertung>::ZuegeOrdnen(uint64_t eigen, uint64_t gegner, uint64_t legal, int zuerst,
                                                int tiefe, int selekt, int beta, TExpertZug* zuege, int& schnitt) {
  using namespace expert;
  const uint64_t leer = ~(eigen | gegner);
  // 1. Enhanced transposition cut-offs: a child whose entry bounds the opponent's value by
  // -beta or less.
  if (tiefe >= TExpertSuchGrenzen::kEtcAb) {
    for (uint64_t m = legal; m != 0; m &= m - 1) {
      const int feld = std::countr_zero(m);
      const uint64_t u = TBitBrett::Umdrehungen(feld, eigen, gegner);
      TExpertTreffer t;
      if (tabelle_.Nachsehen(gegner & ~u, eigen | u | Bit(feld), t) && t.tiefe >= tiefe - 1 && t.selekt >= selekt &&
          -t.oben >= beta) {
        schnitt = -t.oben;
        return 0;
      }
    }
  }
  int n = 0;
  for (uint64_t m = legal; m != 0; m &= m - 1) {
    TExpertZug& z = zuege[n++];
    z.feld = std::countr_zero(m);
    z.umgedreht = TBitBrett::Umdrehungen(z.feld, eigen, gegner);
    const uint64_t kindEigen = gegner & ~z.umgedreht, kindGegner = eigen | z.umgedreht | Bit(z.feld);
    if (z.feld == zuerst) {
      z.rang = 1 << 30;
      continue;
    }
    const int antworten = BitAnzahl(TBitBrett::LegaleFelder(kindEigen, kindGegner));
    const int potentiell = BitAnzahl(Nachbarfelder(kindGegner, leer & ~Bit(z.feld)));
    int rang = -256 * antworten - 32 * potentiell;
    if ((Bit(z.feld) & kEcken) != 0) rang += 1024;
    if ((EckeVon(z.feld) & leer) != 0) rang -= 512;
    if (tiefe >= TExpertSuchGrenzen::kFlachSortierenAb) {
      const int flach = tiefe >= 12 ? 3 : (tiefe >= 8 ? 2 : 1);
      rang += -16 * Suchen(kindEigen, kindGegner, -kUnendlich, kUnendlich, flach - 1, selekt) / 10;
    } else {
      rang += -Bewerten(kindEigen, kindGegner);
    }
    z.rang = rang;
  }
  return n;
}

template <class TBewertung>
int TExpertKnotenSuche<TBewertung>::WurzelZuege(uint64_t eigen, uint64_t gegner, int tiefe, int selekt,
                                                TExpertZug* zuege) {
  int zuerst = expert::kKeinZug;
  TExpertTreffer t;
  if (tabelle_.Nachsehen(eigen, gegner, t)) zuerst = t.zug;
  int schnitt = -expert::kUnendlich;
  const int n = ZuegeOrdnen(eigen, gegner, TBitBrett::LegaleFelder(eigen, gegner), zuerst, std::max(tiefe, 3), selekt,
                            expert::kUnendlich, zuege, schnitt);
  std::stable_sort(zuege, zuege + n, [](const TExpertZug& a, const TExpertZug& b) { return a.rang > b.rang; });
  return n;
}

// ---- Exact ----

template <class TBewertung>
int TExpertKnotenSuche<TBewertung>::Exakt(uint64_t eigen, uint64_t gegner, int alpha, int beta) {
  using namespace expert;
  const int leer = BitAnzahl(~(eigen | gegner));
  if (leer < TExpertSuchGrenzen::kEndeTabelleAb) {
    wenige_.knoten = 0;
    const int wert = wenige_.Loesen(eigen, gegner, alpha, beta, leer);
    knoten += wenige_.knoten;
    return wert;
  }
  if (Gestoppt()) return 0;
  ++knoten;
  const uint64_t legal = TBitBrett::LegaleFelder(eigen, gegner);
  if (legal == 0) {
    if (TBitBrett::LegaleFelder(gegner, eigen) == 0) return Endwert(eigen, gegner);
    return -Exakt(gegner, eigen, -beta, -alpha);
  }
  // The table holds exact values in points, at depth = empties.
  int zuerst = kKeinZug;
  TExpertTreffer t;
  if (tabelle_.Nachsehen(eigen, gegner, t)) {
    zuerst = t.zug;
    if (t.tiefe >= leer && t.selekt >= kExpertSelektExakt) {
      const int unten = ScheibenAufwaerts(t.unten), oben = ScheibenAbwaerts(t.oben);
      if (unten >= beta) return unten;
      if (oben <= alpha) return oben;
      if (unten == oben) return unten;
    }
  }
  // The opponent's stable discs cap the value.
  if (leer >= TExpertSuchGrenzen::kStabilAb && alpha >= 0) {
    const int hoechstens = 64 - 2 * BitAnzahl(TAnalyseZugOrdnung::StabileSteine(gegner, eigen));
    if (hoechstens <= alpha) return hoechstens;
    beta = std::min(beta, hoechstens);
  }
  TExpertZug zuege[64];
  const int n = ExaktZuegeOrdnen(eigen, gegner, legal, zuerst, zuege);
  const int alpha0 = alpha;
  int bester = -66, besterZug = kKeinZug;
  for (int i = 0; i < n; ++i) {
    BestenNachVorn(zuege, i, n);
    const TExpertZug& z = zuege[i];
    const uint64_t kindEigen = gegner & ~z.umgedreht, kindGegner = eigen | z.umgedreht | Bit(z.feld);
    int v;
    if (i == 0) {
      v = -Exakt(kindEigen, kindGegner, -beta, -alpha);
    } else {
      v = -Exakt(kindEigen, kindGegner, -alpha - 1, -alpha);
      if (v > alpha && v < beta && !abgebrochen) v = -Exakt(kindEigen, kindGegner, -beta, -alpha);
    }
    if (abgebrochen) return 0;
    if (v > bester) {
      bester = v;
      besterZug = z.feld;
      if (v > alpha) {
        alpha = v;
        if (v >= beta) break;
      }
    }
  }
  tabelle_.Speichern(eigen, gegner, leer, kExpertSelektExakt, 100 * alpha0, 100 * beta, 100 * bester, besterZug);
  return bester;
}

template <class TBewertung>
int TExpertKnotenSuche<TBewertung>::ExaktZuegeOrdnen(uint64_t eigen, uint64_t gegner, uint64_t legal, int zuerst,
                                                     TExpertZug* zuege) {
  using namespace expert;
  const uint64_t leer = ~(eigen | gegner);
  const uint64_t ungerade = UngeradeFelder(leer);
  int n = 0;
  for (uint64_t m = legal; m != 0; m &= m - 1) {
    TExpertZug& z = zuege[n++];
    z.feld = std::countr_zero(m);
    z.umgedreht = TBitBrett::Umdrehungen(z.feld, eigen, gegner);
    if (z.feld == zuerst) {
      z.rang = 1 << 30;
      continue;
    }
    const uint64_t kindEigen = gegner & ~z.umgedreht, kindGegner = eigen | z.umgedreht | Bit(z.feld);
    const int antworten = BitAnzahl(TBitBrett::LegaleFelder(kindEigen, kindGegner));
    const int potentiell = BitAnzahl(Nachbarfelder(kindGegner, leer & ~Bit(z.feld)));
    int rang = -64 * antworten - 8 * potentiell;
    if ((Bit(z.feld) & kEcken) != 0) rang += 64;
    if ((Bit(z.feld) & ungerade) != 0) rang += 32;
    if ((EckeVon(z.feld) & leer) != 0) rang -= 64;
    z.rang = rang;
  }
  return n;
}
