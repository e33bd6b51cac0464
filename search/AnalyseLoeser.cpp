// The analysis solver's search, in layers by the number of empties: the last four squares
// by hand (the very last one counted from its lines); a plain alpha-beta over the empty
// squares in parity order below kTabelleAb empties; above, null windows (principal
// variation on the first move) with the table, the moves ordered fastest first (the
// opponent's replies, its corner replies, its potential moves, squares next to an empty
// corner last, the table's move first; near the root by a shallow search), enhanced
// transposition cut-offs and stability cut-offs. Bounds found by any solve stay true for
// their position, so the table is kept from solve to solve; an aborted search stores
// nothing from the moment it sees the request.
// On several threads the table is shared; a node with enough empties, once its first move
// is solved, hands its other moves to the threads that are idle (young brothers wait).
#include "search/AnalyseLoeser.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <new>
#include <vector>

#include "board/BitBrett.h"
#include "platform/Thread.h"

// A bucket of the table: three entries in one cache line, keyed by both masks (a free slot
// holds no discs at all, which no searched position has), and a lock byte for the searches
// that share the table.
struct alignas(64) TAnalyseLoeser::TFach {
  uint64_t eigen[3];
  uint64_t gegner[3];
  int8_t unten[3];  // bounds of the value
  int8_t oben[3];
  uint8_t zug[3];     // the best move found, kKeinZug for none
  uint8_t kosten[3];  // bit width of the node count of the search that stored it
  uint8_t marke[3];   // the solve that stored it
  std::atomic<uint8_t> sperre;
};
static_assert(sizeof(TAnalyseLoeser::TFach) == 64);

namespace {

constexpr int kKeinZug = 64;
constexpr int kTabelleAb = 7;        // fewer empties: no table, no sorting
constexpr int kEtcAb = 8;            // enhanced transposition cut-offs from here
constexpr int kStabilAb = 7;         // stability cut-offs from here
constexpr int kPotentiellAb = 12;    // potential mobility and corner-bound discs in the order from here
constexpr int kSchaetzenAb = 18;     // the order from a shallow search from here: 3 plies,
constexpr int kTiefSchaetzenAb = 22; // 5 plies from here
constexpr int kTeilenAb = 14;        // a node's later moves go to idle threads from here
constexpr int kMinTabellenBits = 10;
constexpr int kMaxTabellenBits = 26;   // 2 GB

// Weights of the move order (smaller ranks first) and of the shallow search's evaluation.
constexpr int kGewichtAntworten = 16;   // per reply of the opponent
constexpr int kGewichtEckAntwort = 24;  // per corner reply, in addition
constexpr int kGewichtPotentiell = 4;   // per empty square next to the mover's discs
constexpr int kGewichtEckNachbar = 24;  // a move next to an empty corner
constexpr int kGewichtEckStabil = 4;    // per corner-bound edge disc of the mover (subtracted)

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
constexpr TFeldMasken kFeldMasken = FeldMaskenBauen();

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
constexpr TQuadrantMasken kQuadrantMasken = QuadrantMaskenBauen();

// The quadrants with an odd number of empties, as a 4-bit set.
inline unsigned Paritaet(uint64_t leer) {
  unsigned p = 0;
  for (int q = 0; q < 4; ++q) p |= static_cast<unsigned>(Anzahl(leer & kQuadranten[q]) & 1) << q;
  return p;
}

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

// Discs of `eigen` that no move can ever turn: along each of its four lines the line is
// full, or a neighbour on it is such a disc of the same colour or the edge.
uint64_t StabileSteine(uint64_t eigen, uint64_t gegner) {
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

// Final value with the empties to the winner.
inline int Endwert(uint64_t eigen, uint64_t gegner) {
  const int e = Anzahl(eigen), g = Anzahl(gegner), leer = 64 - e - g;
  if (e > g) return e - g + leer;
  if (e < g) return e - g - leer;
  return 0;
}

inline uint64_t Flips(int feld, uint64_t eigen, uint64_t gegner) {
  return (gegner & kFeldMasken.nachbarn[feld]) != 0 ? TBitBrett::Umdrehungen(feld, eigen, gegner) : 0;
}

// A rough value for the shallow search's order: mobility, corner moves and corner-bound edge
// discs of the side to move less the opponent's.
int Bewerten(uint64_t eigen, uint64_t gegner) {
  const uint64_t me = TBitBrett::LegaleFelder(eigen, gegner), mg = TBitBrett::LegaleFelder(gegner, eigen);
  return kGewichtAntworten * (Anzahl(me) - Anzahl(mg)) + kGewichtEckAntwort * (Anzahl(me & kEcken) - Anzahl(mg & kEcken)) +
         kGewichtEckStabil * (Anzahl(EckStabil(eigen)) - Anzahl(EckStabil(gegner)));
}

// Alpha-beta of `tiefe` plies on Bewerten.
int Schaetzen(uint64_t eigen, uint64_t gegner, int tiefe, int alpha, int beta) {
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

// A move with its flips and its place in the order.
struct TZugEintrag {
  uint64_t umgedreht;
  int feld;
  int rang;
};

// What the table holds for a position.
struct TTabellenWert {
  bool gefunden = false;
  int unten = -64, oben = 64;
  int zug = kKeinZug;
};

// A helper thread running one function.
class TAnalyseHelfer : public TThread {
 public:
  explicit TAnalyseHelfer(std::function<void()> arbeit) : arbeit_(std::move(arbeit)) {}
  ~TAnalyseHelfer() override { WartenAufEnde(); }

 protected:
  void Run() override { arbeit_(); }

 private:
  std::function<void()> arbeit_;
};

// Runs `arbeit(t)` on `threads` threads, the calling one among them (as thread 0), and waits
// for all. A thread the system refuses leaves its share to the others.
void AufThreads(int threads, const std::function<void(int)>& arbeit) {
  std::vector<std::unique_ptr<TAnalyseHelfer>> helfer;
  for (int t = 1; t < threads; ++t) {
    helfer.push_back(std::make_unique<TAnalyseHelfer>([&arbeit, t] { arbeit(t); }));
    if (!helfer.back()->Starten()) helfer.pop_back();
  }
  arbeit(0);
  helfer.clear();
}

}  // namespace

// The later moves of a node, worked on by several threads: each takes the next move, tests
// it with a null window at the best value so far and solves it where it is better. A cut-off
// halts the others, and the searches below them (a halt reaches down through `eltern`).
struct TAnalyseLoeser::TTeilung {
  const TZugEintrag* zuege = nullptr;
  int n = 0;       // moves; the first is done
  int anzahl = 0;  // the node's empties
  uint64_t eigen = 0, gegner = 0;
  int beta = 64;
  const TTeilung* eltern = nullptr;
  std::atomic<int> naechster{1};
  std::atomic<int> bester{0};  // (value + 128) * 256 + move: the best above alpha so far, a maximum
  std::atomic<int> schranke{-66};  // the largest value of a move that stayed at or below it
  std::atomic<bool> halt{false};
  std::atomic<uint64_t> knoten{0};

  static int Packen(int wert, int zug) { return (wert + 128) * 256 + zug; }
  static int Wert(int gepackt) { return gepackt / 256 - 128; }
  static int Zug(int gepackt) { return gepackt % 256; }

  static void Maximum(std::atomic<int>& ziel, int wert) {
    int alt = ziel.load(std::memory_order_relaxed);
    while (wert > alt && !ziel.compare_exchange_weak(alt, wert, std::memory_order_relaxed)) {
    }
  }
  bool Gehalten() const {
    for (const TTeilung* t = this; t != nullptr; t = t->eltern) {
      if (t->halt.load(std::memory_order_relaxed)) return true;
    }
    return false;
  }
};

// The search of one solve on one thread: the instance's table (locked bucket by bucket when
// threads share it), the node count and the abort requests (the instance's, and the halt of
// the split the thread works on). With a shared table a node hands its later moves to idle
// threads.
template <bool kGeteilt>
class TAnalyseLoeser::TSuche {
 public:
  explicit TSuche(TAnalyseLoeser& l, const TTeilung* halt = nullptr) : halt_(halt), l_(l) {}

  // Any window and any number of empties.
  int Loesen(uint64_t eigen, uint64_t gegner, int alpha, int beta) {
    return Kind(eigen, gegner, alpha, beta, Anzahl(~(eigen | gegner)));
  }

  int Kind(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl) {
    if (anzahl >= kTabelleAb) return Tief(eigen, gegner, alpha, beta, anzahl);
    if (anzahl > 4) return Flach(eigen, gegner, alpha, beta, anzahl, Paritaet(~(eigen | gegner)));
    return Klein(eigen, gegner, alpha, beta, anzahl);
  }

  TTabellenWert Nachsehen(uint64_t eigen, uint64_t gegner) {
    TFach& f = Fach(eigen, gegner);
    TTabellenWert w;
    Sperren(f);
    for (int i = 0; i < 3; ++i) {
      if (f.eigen[i] == eigen && f.gegner[i] == gegner) {
        w = TTabellenWert{true, f.unten[i], f.oben[i], f.zug[i]};
        break;
      }
    }
    Entsperren(f);
    return w;
  }

  // Stores the bound that a search with the window (alpha, beta) gave.
  void Speichern(uint64_t eigen, uint64_t gegner, int alpha, int beta, int wert, int zug, uint64_t knoten) {
    TFach& f = Fach(eigen, gegner);
    Sperren(f);
    int platz = -1;
    for (int i = 0; i < 3; ++i) {
      if (f.eigen[i] == eigen && f.gegner[i] == gegner) {
        platz = i;
        break;
      }
    }
    if (platz < 0) {
      // The entry of an older solve, else the cheapest.
      int schlechteste = 1 << 20;
      for (int i = 0; i < 3; ++i) {
        const int rang = (f.marke[i] == l_.marke_ ? 256 : 0) + f.kosten[i];
        if (rang < schlechteste) {
          schlechteste = rang;
          platz = i;
        }
      }
      f.eigen[platz] = eigen;
      f.gegner[platz] = gegner;
      f.unten[platz] = -64;
      f.oben[platz] = 64;
    }
    if (wert > alpha) f.unten[platz] = static_cast<int8_t>(std::max<int>(f.unten[platz], wert));
    if (wert < beta) f.oben[platz] = static_cast<int8_t>(std::min<int>(f.oben[platz], wert));
    f.zug[platz] = static_cast<uint8_t>(zug);
    f.kosten[platz] = static_cast<uint8_t>(std::bit_width(knoten));
    f.marke[platz] = l_.marke_;
    Entsperren(f);
  }

  // The legal moves with their flips, the table's move `zuerst` first, then by rank.
  int ZuegeOrdnen(uint64_t eigen, uint64_t gegner, uint64_t legal, int zuerst, TZugEintrag* zuege) const {
    const uint64_t leer = ~(eigen | gegner);
    const int anzahl = Anzahl(leer);
    // The children's buckets are on their way while the moves are ordered.
    const bool vorladen = anzahl - 1 >= kTabelleAb;
    int n = 0;
    for (uint64_t m = legal; m != 0; m &= m - 1) {
      TZugEintrag& z = zuege[n++];
      z.feld = std::countr_zero(m);
      z.umgedreht = TBitBrett::Umdrehungen(z.feld, eigen, gegner);
      const uint64_t kindEigen = gegner & ~z.umgedreht, kindGegner = eigen | z.umgedreht | Bit(z.feld);
      if (vorladen) __builtin_prefetch(&Fach(kindEigen, kindGegner));
      if (z.feld == zuerst) {
        z.rang = -(1 << 30);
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

  bool AbbruchSehen() {
    if (l_.abbruch_.load(std::memory_order_relaxed) || (halt_ != nullptr && halt_->Gehalten())) abgebrochen = true;
    return abgebrochen;
  }

  // Moves 1 to n - 1 of a node whose first move gave `bester`, on this thread and on idle
  // ones if there are any (else -1000 and nothing done). The best value, fail-soft as in
  // Tief, and its move.
  int Teilen(uint64_t eigen, uint64_t gegner, const TZugEintrag* zuege, int n, int anzahl, int alpha, int beta,
             int bester, int& besterZug) {
    // 1. Threads: as many idle ones as there are moves beyond the one this thread takes.
    int frei = l_.freieThreads_.load(std::memory_order_relaxed), helfer = 0;
    do {
      helfer = std::min(frei, n - 2);
      if (helfer <= 0) return -1000;
    } while (!l_.freieThreads_.compare_exchange_weak(frei, frei - helfer, std::memory_order_relaxed));
    TTeilung t;
    t.zuege = zuege;
    t.n = n;
    t.anzahl = anzahl;
    t.eigen = eigen;
    t.gegner = gegner;
    t.beta = beta;
    t.eltern = halt_;
    t.bester.store(bester > alpha ? TTeilung::Packen(bester, besterZug) : TTeilung::Packen(alpha, kKeinZug));
    t.schranke.store(bester);
    // 2. The work, here and on the helpers; each helper is idle again when it runs out of moves.
    {
      std::vector<std::unique_ptr<TAnalyseHelfer>> faeden;
      for (int h = 0; h < helfer; ++h) {
        faeden.push_back(std::make_unique<TAnalyseHelfer>([this, &t] {
          TSuche<kGeteilt> s(l_, &t);
          s.Arbeiten(t);
          t.knoten.fetch_add(s.knoten, std::memory_order_relaxed);
          l_.freieThreads_.fetch_add(1, std::memory_order_relaxed);
        }));
        if (!faeden.back()->Starten()) {
          faeden.pop_back();
          l_.freieThreads_.fetch_add(1, std::memory_order_relaxed);
        }
      }
      const TTeilung* haltVorher = halt_;
      halt_ = &t;
      Arbeiten(t);
      halt_ = haltVorher;
      // While it waits for the helpers, this thread counts as idle.
      l_.freieThreads_.fetch_add(1, std::memory_order_relaxed);
      faeden.clear();
      l_.freieThreads_.fetch_sub(1, std::memory_order_relaxed);
    }
    knoten += t.knoten.load(std::memory_order_relaxed);
    // 3. A halt after a cut-off here is no abort; one from above or the instance's request is.
    abgebrochen = false;
    if (AbbruchSehen()) return 0;
    const int gepackt = t.bester.load();
    if (TTeilung::Zug(gepackt) == kKeinZug) return t.schranke.load();
    besterZug = TTeilung::Zug(gepackt);
    return TTeilung::Wert(gepackt);
  }


  void Arbeiten(TTeilung& t) {
    for (;;) {
      const int i = t.naechster.fetch_add(1, std::memory_order_relaxed);
      if (i >= t.n || AbbruchSehen()) return;
      const int a = TTeilung::Wert(t.bester.load(std::memory_order_relaxed));
      if (a >= t.beta) return;
      const TZugEintrag& z = t.zuege[i];
      const uint64_t kindEigen = t.gegner & ~z.umgedreht, kindGegner = t.eigen | z.umgedreht | Bit(z.feld);
      int v = -Kind(kindEigen, kindGegner, -a - 1, -a, t.anzahl - 1);
      if (v > a && v < t.beta && !abgebrochen) {
        // The value is at least v; another thread may have raised the best meanwhile.
        const int unten = std::max(v - 1, TTeilung::Wert(t.bester.load(std::memory_order_relaxed)));
        v = -Kind(kindEigen, kindGegner, -t.beta, -unten, t.anzahl - 1);
        if (abgebrochen) return;
        if (v <= unten) continue;
      }
      if (abgebrochen) return;
      if (v <= a) {
        TTeilung::Maximum(t.schranke, v);
        continue;
      }
      TTeilung::Maximum(t.bester, TTeilung::Packen(v, z.feld));
      if (v >= t.beta) {
        t.halt.store(true, std::memory_order_relaxed);
        return;
      }
    }
  }

  bool abgebrochen = false;
  uint64_t knoten = 0;
  const TTeilung* halt_;  // the split this thread works on, or null

 private:
  TFach& Fach(uint64_t eigen, uint64_t gegner) const {
    // The high bits of a product depend on every bit of its factors.
    const uint64_t h = (eigen ^ std::rotl(gegner * 0x9E3779B97F4A7C15ULL, 29)) * 0xC2B2AE3D27D4EB4FULL;
    return l_.tabelle_[(h >> 32) & l_.faecherMaske_];
  }

  static void Sperren(TFach& f) {
    if constexpr (kGeteilt) {
      while (f.sperre.exchange(1, std::memory_order_acquire) != 0) {
        while (f.sperre.load(std::memory_order_relaxed) != 0) WarteschleifenHinweis();
      }
    }
  }
  static void Entsperren(TFach& f) {
    if constexpr (kGeteilt) f.sperre.store(0, std::memory_order_release);
  }

  // 1 to 4 empties (or none): the squares in parity order, then by hand.
  int Klein(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl) {
    uint64_t leer = ~(eigen | gegner);
    if (anzahl == 0) return Endwert(eigen, gegner);
    int x[4];
    int n = 0;
    if (anzahl == 4) {
      // Squares alone in their quadrant first.
      const uint64_t ungerade = kQuadrantMasken.maske[Paritaet(leer)];
      for (uint64_t m = leer & ungerade; m != 0; m &= m - 1) x[n++] = std::countr_zero(m);
      for (uint64_t m = leer & ~ungerade; m != 0; m &= m - 1) x[n++] = std::countr_zero(m);
      return Vier(eigen, gegner, x[0], x[1], x[2], x[3], alpha, beta);
    }
    for (; leer != 0; leer &= leer - 1) x[n++] = std::countr_zero(leer);
    if (anzahl == 3) return Drei(eigen, gegner, x[0], x[1], x[2], alpha, beta);
    if (anzahl == 2) return Zwei(eigen, gegner, x[0], x[1], alpha, beta);
    return Eins(eigen, gegner, x[0]);
  }

  // The last empty square: the counts straight from the lines, no flips needed.
  int Eins(uint64_t eigen, uint64_t gegner, int x) {
    ++knoten;
    const int e = Anzahl(eigen);
    if (const int n = TBitBrett::LetzteUmdrehungen(x, eigen); n > 0) return 2 * (e + n) - 62;
    if (const int n = TBitBrett::LetzteUmdrehungen(x, gegner); n > 0) return 2 * (e - n) - 64;
    return 2 * e > 63 ? 2 * e - 62 : 2 * e - 64;
  }

  int Zwei(uint64_t eigen, uint64_t gegner, int x1, int x2, int alpha, int beta) {
    ++knoten;
    int bester = -66;
    if (const uint64_t f = Flips(x1, eigen, gegner); f != 0) {
      bester = -Eins(gegner & ~f, eigen | f | Bit(x1), x2);
      if (bester >= beta) return bester;
    }
    if (const uint64_t f = Flips(x2, eigen, gegner); f != 0) bester = std::max(bester, -Eins(gegner & ~f, eigen | f | Bit(x2), x1));
    if (bester > -66) return bester;
    if (Flips(x1, gegner, eigen) != 0 || Flips(x2, gegner, eigen) != 0) return -Zwei(gegner, eigen, x1, x2, -beta, -alpha);
    return Endwert(eigen, gegner);
  }

  int Drei(uint64_t eigen, uint64_t gegner, int x1, int x2, int x3, int alpha, int beta) {
    ++knoten;
    int bester = -66;
    const int xs[3] = {x1, x2, x3};
    for (int i = 0; i < 3; ++i) {
      const uint64_t f = Flips(xs[i], eigen, gegner);
      if (f == 0) continue;
      const int a = xs[i == 0 ? 1 : 0], b = xs[i == 2 ? 1 : 2];
      const int v = -Zwei(gegner & ~f, eigen | f | Bit(xs[i]), a, b, -beta, -std::max(alpha, bester));
      if (v > bester) {
        bester = v;
        if (v >= beta) return v;
      }
    }
    if (bester > -66) return bester;
    if (Flips(x1, gegner, eigen) != 0 || Flips(x2, gegner, eigen) != 0 || Flips(x3, gegner, eigen) != 0) {
      return -Drei(gegner, eigen, x1, x2, x3, -beta, -alpha);
    }
    return Endwert(eigen, gegner);
  }

  int Vier(uint64_t eigen, uint64_t gegner, int x1, int x2, int x3, int x4, int alpha, int beta) {
    ++knoten;
    int bester = -66;
    const int xs[4] = {x1, x2, x3, x4};
    for (int i = 0; i < 4; ++i) {
      const uint64_t f = Flips(xs[i], eigen, gegner);
      if (f == 0) continue;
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
    if (bester > -66) return bester;
    if (Flips(x1, gegner, eigen) != 0 || Flips(x2, gegner, eigen) != 0 || Flips(x3, gegner, eigen) != 0 ||
        Flips(x4, gegner, eigen) != 0) {
      return -Vier(gegner, eigen, x1, x2, x3, x4, -beta, -alpha);
    }
    return Endwert(eigen, gegner);
  }

  // Alpha-beta without the table over the empty squares: those in odd quadrants first,
  // squares next to a corner last within each group. `paritaet`: the quadrants with an odd
  // number of empties.
  int Flach(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl, unsigned paritaet) {
    ++knoten;
    const uint64_t leer = ~(eigen | gegner);
    const uint64_t ungerade = kQuadrantMasken.maske[paritaet];
    const uint64_t gruppen[4] = {leer & ungerade & ~kEckNachbarn, leer & ungerade & kEckNachbarn,
                                 leer & ~ungerade & ~kEckNachbarn, leer & ~ungerade & kEckNachbarn};
    int bester = -66;
    for (const uint64_t gruppe : gruppen) {
      for (uint64_t m = gruppe; m != 0; m &= m - 1) {
        const int x = std::countr_zero(m);
        const uint64_t f = Flips(x, eigen, gegner);
        if (f == 0) continue;
        const uint64_t kindEigen = gegner & ~f, kindGegner = eigen | f | Bit(x);
        const int a = -beta, b = -std::max(alpha, bester);
        const int v = anzahl == 5 ? -Klein(kindEigen, kindGegner, a, b, 4)
                                  : -Flach(kindEigen, kindGegner, a, b, anzahl - 1, paritaet ^ (1u << Quadrant(x)));
        if (v > bester) {
          bester = v;
          if (v >= beta) return v;
        }
      }
    }
    if (bester > -66) return bester;
    // No move: pass, or the game is over.
    if (TBitBrett::LegaleFelder(gegner, eigen) == 0) return Endwert(eigen, gegner);
    return -Flach(gegner, eigen, -beta, -alpha, anzahl, paritaet);
  }

  // With the table: the window (alpha, beta), fail-soft.
  int Tief(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl) {
    const uint64_t knotenVorher = knoten++;
    // 1. The abort requests.
    if (AbbruchSehen()) return 0;
    // 2. No move: pass, or the game is over.
    const uint64_t legal = TBitBrett::LegaleFelder(eigen, gegner);
    if (legal == 0) {
      if (TBitBrett::LegaleFelder(gegner, eigen) == 0) return Endwert(eigen, gegner);
      return -Tief(gegner, eigen, -beta, -alpha, anzahl);
    }
    // 3. The table narrows the window and names the move to try first.
    const TTabellenWert t = Nachsehen(eigen, gegner);
    if (t.gefunden) {
      if (t.unten >= beta) return t.unten;
      if (t.oben <= alpha) return t.oben;
      if (t.unten == t.oben) return t.unten;
      alpha = std::max(alpha, t.unten);
      beta = std::min(beta, t.oben);
    }
    // 4. Stability: the opponent's stable discs cap the value.
    if (anzahl >= kStabilAb && alpha >= 0) {
      const int hoechstens = 64 - 2 * Anzahl(StabileSteine(gegner, eigen));
      if (hoechstens <= alpha) return hoechstens;
      beta = std::min(beta, hoechstens);
    }
    const int alphaAnfang = alpha, betaAnfang = beta;
    // 5. The moves in order.
    TZugEintrag zuege[kAnzahlFelder];  // more than 32 moves are possible
    const int n = ZuegeOrdnen(eigen, gegner, legal, t.zug, zuege);
    // 6. Enhanced transposition cut-off: a child whose table bound already refutes it.
    if (anzahl >= kEtcAb) {
      for (int i = 0; i < n; ++i) {
        const TZugEintrag& z = zuege[i];
        const TTabellenWert k = Nachsehen(gegner & ~z.umgedreht, eigen | z.umgedreht | Bit(z.feld));
        if (k.gefunden && -k.oben >= beta) return -k.oben;
      }
    }
    // 7. Principal variation: the first move with the whole window, the others with a null
    // window and again with the rest of the window when they beat alpha.
    int bester = -66, besterZug = kKeinZug;
    for (int i = 0; i < n; ++i) {
      if constexpr (kGeteilt) {
        // The later moves to idle threads, if any.
        if (i == 1 && anzahl >= kTeilenAb) {
          const int geteilt = Teilen(eigen, gegner, zuege, n, anzahl, alpha, beta, bester, besterZug);
          if (abgebrochen) return 0;
          if (geteilt > -1000) {
            bester = std::max(bester, geteilt);
            break;
          }
        }
      }
      const TZugEintrag& z = zuege[i];
      const uint64_t kindEigen = gegner & ~z.umgedreht, kindGegner = eigen | z.umgedreht | Bit(z.feld);
      int v;
      if (i == 0) {
        v = -Kind(kindEigen, kindGegner, -beta, -alpha, anzahl - 1);
      } else {
        v = -Kind(kindEigen, kindGegner, -alpha - 1, -alpha, anzahl - 1);
        if (v > alpha && v < beta && !abgebrochen) v = -Kind(kindEigen, kindGegner, -beta, -v, anzahl - 1);
      }
      if (abgebrochen) return 0;
      if (v > bester) {
        bester = v;
        besterZug = z.feld;
        if (v > alpha) {
          alpha = v;
          if (alpha >= beta) break;
        }
      }
    }
    // 8. Store the bound the window gives.
    Speichern(eigen, gegner, alphaAnfang, betaAnfang, bester, besterZug, knoten - knotenVorher);
    return bester;
  }

  TAnalyseLoeser& l_;
};

namespace {

// The legal moves of the root in the search's order.
template <bool kGeteilt>
int WurzelZuege(TAnalyseLoeser::TSuche<kGeteilt>& suche, TAnalyseSeiten s, uint64_t legal, TZugEintrag* zuege) {
  const TTabellenWert t = suche.Nachsehen(s.eigen, s.gegner);
  return suche.ZuegeOrdnen(s.eigen, s.gegner, legal, t.zug, zuege);
}

// The root on one thread: its own loop gives the best move, and the table cuts nothing here.
template <bool kGeteilt>
int WurzelLoesen(TAnalyseLoeser::TSuche<kGeteilt>& suche, TAnalyseSeiten s, uint64_t legal, int& zug) {
  TZugEintrag zuege[64];
  const int n = WurzelZuege(suche, s, legal, zuege);
  const int anzahl = Anzahl(~(s.eigen | s.gegner));
  int alpha = -66;
  for (int i = 0; i < n && !suche.abgebrochen; ++i) {
    if constexpr (kGeteilt) {
      if (i == 1) {
        const int geteilt = suche.Teilen(s.eigen, s.gegner, zuege, n, anzahl, alpha, 64, alpha, zug);
        if (geteilt > -1000) return suche.abgebrochen ? 0 : std::max(alpha, geteilt);
      }
    }
    const uint64_t kindEigen = s.gegner & ~zuege[i].umgedreht, kindGegner = s.eigen | zuege[i].umgedreht | Bit(zuege[i].feld);
    int v;
    if (i == 0) {
      v = -suche.Kind(kindEigen, kindGegner, -64, 64, anzahl - 1);
    } else {
      v = -suche.Kind(kindEigen, kindGegner, -alpha - 1, -alpha, anzahl - 1);
      if (v > alpha && !suche.abgebrochen) v = -suche.Kind(kindEigen, kindGegner, -64, -v, anzahl - 1);
    }
    if (!suche.abgebrochen && v > alpha) {
      alpha = v;
      zug = zuege[i].feld;
    }
  }
  return alpha;
}

}  // namespace

TAnalyseLoeser::TAnalyseLoeser(int tabellenBits) {
  // Three entries a bucket: half as many buckets as entries asked for, the rest is slack.
  for (int bits = std::clamp(tabellenBits, kMinTabellenBits, kMaxTabellenBits); bits >= kMinTabellenBits; --bits) {
    const size_t faecher = size_t{1} << (bits - 1);
    tabelle_.reset(new (std::nothrow) TFach[faecher]());
    if (tabelle_ != nullptr) {
      tabellenBits_ = bits;
      faecherMaske_ = faecher - 1;
      return;
    }
  }
  // Not even the smallest table: one bucket keeps every probe valid.
  tabelle_.reset(new TFach[1]());
}

TAnalyseLoeser::~TAnalyseLoeser() = default;

void TAnalyseLoeser::ThreadsSetzen(int anzahl) { threads_ = std::clamp(anzahl, 1, kMaxThreads); }

TAnalyseSeiten TAnalyseLoeser::Seiten(const TStellung& stellung, int farbe) {
  TAnalyseSeiten s;
  for (int f = 0; f < kAnzahlFelder; ++f) {
    const int inhalt = stellung.FeldInhalt(f);
    if (inhalt == farbe) s.eigen |= Bit(f);
    if (inhalt == Gegner(farbe)) s.gegner |= Bit(f);
  }
  return s;
}

TAnalyseErgebnis TAnalyseLoeser::Loesen(TAnalyseSeiten seiten) {
  if (threads_ > 1 && Anzahl(~(seiten.eigen | seiten.gegner)) >= kTeilenAb) {
    freieThreads_.store(threads_ - 1);
    return GanzLoesen<true>(seiten);
  }
  return GanzLoesen<false>(seiten);
}

template <bool kGeteilt>
TAnalyseErgebnis TAnalyseLoeser::GanzLoesen(TAnalyseSeiten seiten) {
  NeueMarke();
  TSuche<kGeteilt> suche(*this);
  TAnalyseErgebnis e;
  if (!suche.AbbruchSehen()) {
    const uint64_t legal = TBitBrett::LegaleFelder(seiten.eigen, seiten.gegner);
    if (legal == 0) {
      e.wert = suche.Loesen(seiten.eigen, seiten.gegner, -64, 64);
    } else {
      ++suche.knoten;
      e.wert = WurzelLoesen(suche, seiten, legal, e.zug);
    }
  }
  knoten_ += suche.knoten;
  if (suche.abgebrochen) e = TAnalyseErgebnis{true, 0, -1, 0};
  e.knoten = suche.knoten;
  return e;
}

TAnalyseErgebnis TAnalyseLoeser::ZugWerteLoesen(TAnalyseSeiten seiten, TAnalyseZugWerte& werte) {
  if (threads_ > 1) return ParallelZugWerteLoesen(seiten, werte);
  werte = TAnalyseZugWerte{};
  NeueMarke();
  TSuche<false> suche(*this);
  TAnalyseErgebnis e;
  const uint64_t legal = TBitBrett::LegaleFelder(seiten.eigen, seiten.gegner);
  for (uint64_t m = legal; m != 0; m &= m - 1) werte.zuege[static_cast<size_t>(werte.anzahl++)].feld = std::countr_zero(m);
  if (!suche.AbbruchSehen()) {
    if (legal == 0) {
      e.wert = suche.Loesen(seiten.eigen, seiten.gegner, -64, 64);
    } else {
      // Each move with the whole window, in the search's order: the first ones fill the
      // table for the others.
      ++suche.knoten;
      TZugEintrag zuege[64];
      const int n = WurzelZuege(suche, seiten, legal, zuege);
      e.wert = -66;
      for (int i = 0; i < n && !suche.abgebrochen; ++i) {
        const TZugEintrag& z = zuege[i];
        const int v = -suche.Loesen(seiten.gegner & ~z.umgedreht, seiten.eigen | z.umgedreht | Bit(z.feld), -64, 64);
        if (suche.abgebrochen) break;
        for (int j = 0; j < werte.anzahl; ++j) {
          TAnalyseZugWert& w = werte.zuege[static_cast<size_t>(j)];
          if (w.feld == z.feld) w = TAnalyseZugWert{z.feld, v, true};
        }
        if (v > e.wert) {
          e.wert = v;
          e.zug = z.feld;
        }
      }
    }
  }
  knoten_ += suche.knoten;
  if (suche.abgebrochen) e = TAnalyseErgebnis{true, 0, -1, 0};
  e.knoten = suche.knoten;
  return e;
}

TAnalyseErgebnis TAnalyseLoeser::ParallelZugWerteLoesen(TAnalyseSeiten seiten, TAnalyseZugWerte& werte) {
  werte = TAnalyseZugWerte{};
  NeueMarke();
  TSuche<true> suche(*this);
  TAnalyseErgebnis e;
  const uint64_t legal = TBitBrett::LegaleFelder(seiten.eigen, seiten.gegner);
  for (uint64_t m = legal; m != 0; m &= m - 1) werte.zuege[static_cast<size_t>(werte.anzahl++)].feld = std::countr_zero(m);
  if (!suche.AbbruchSehen()) {
    if (legal == 0) {
      e.wert = suche.Loesen(seiten.eigen, seiten.gegner, -64, 64);
    } else {
      // The moves go to the threads one by one; each writes only its own move's entry.
      ++suche.knoten;
      TZugEintrag zuege[64];
      const int n = WurzelZuege(suche, seiten, legal, zuege);
      int platz[64];
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < werte.anzahl; ++j) {
          if (werte.zuege[static_cast<size_t>(j)].feld == zuege[i].feld) platz[i] = j;
        }
      }
      std::atomic<int> naechster{0};
      std::atomic<uint64_t> knoten{0};
      std::atomic<bool> abgebrochen{false};
      // Threads beyond one a move help inside the moves' searches.
      freieThreads_.store(threads_ - std::min(threads_, n));
      AufThreads(std::min(threads_, n), [&](int) {
        TSuche<true> s(*this);
        for (int i = naechster.fetch_add(1); i < n; i = naechster.fetch_add(1)) {
          const TZugEintrag& z = zuege[i];
          const int v = -s.Loesen(seiten.gegner & ~z.umgedreht, seiten.eigen | z.umgedreht | Bit(z.feld), -64, 64);
          if (s.abgebrochen) break;
          TAnalyseZugWert& w = werte.zuege[static_cast<size_t>(platz[i])];
          w.wert = v;
          w.exakt = true;
        }
        if (s.abgebrochen) abgebrochen.store(true);
        knoten.fetch_add(s.knoten);
      });
      suche.knoten += knoten.load();
      suche.abgebrochen = abgebrochen.load();
      e.wert = -66;
      for (int j = 0; j < werte.anzahl; ++j) {
        const TAnalyseZugWert& w = werte.zuege[static_cast<size_t>(j)];
        if (w.exakt && w.wert > e.wert) {
          e.wert = w.wert;
          e.zug = w.feld;
        }
      }
    }
  }
  knoten_ += suche.knoten;
  if (suche.abgebrochen) e = TAnalyseErgebnis{true, 0, -1, 0};
  e.knoten = suche.knoten;
  return e;
}
