// Exact analysis solver: the final disc difference of a position with perfect play on both
// sides and, on request, the exact value of every legal move. It works on bit masks of its
// own (the discs of the side to move and of its opponent), orders moves for speed and keeps
// a table of bounds of its own; it shares nothing with the engine's search, whose end-game
// solver keeps its fixed move order. One instance per thread; instances are independent.
// An instance may itself solve on several threads (ThreadsSetzen), which share its table.
//
// Values are final disc differences from the view of the side to move: own discs minus
// the opponent's at the end of the game with perfect play, the empty squares of a game
// that ends before the board is full counted for the winner (none for a draw), so always
// even, -64..64. A side without a move passes and the game goes on (the value is then
// minus the opponent's value); when neither side can move the board is scored as it stands.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "board/Stellung.h"

class TSuchArbeiter;
class TMusterBewertung;
class TAnalyseTabelle;

// The discs of the side to move and of its opponent, bit s for square s.
struct TAnalyseSeiten {
  uint64_t eigen = 0;
  uint64_t gegner = 0;
};

// The outcome of one solve.
struct TAnalyseErgebnis {
  // True when an abort request ended the solve: `wert` and `zug` then mean nothing.
  bool abgebrochen = false;
  int wert = 0;         // the exact value, from the mover's view
  int zug = -1;         // a best move's square; -1 when the mover has to pass or the game is over
  uint64_t knoten = 0;  // positions visited by this solve (on all its threads)
};

// One legal move and its exact value (the value of the position after it, from the view of
// the side that made it).
struct TAnalyseZugWert {
  int feld = -1;
  int wert = 0;
  bool exakt = false;  // false for the moves an abort left unsolved
};

// The legal moves of a position in square order with their values.
struct TAnalyseZugWerte {
  int anzahl = 0;
  std::array<TAnalyseZugWert, 64> zuege{};
};

class TAnalyseLoeser {
 public:
  // A table of 2^tabellenBits entries (three in each 64-byte bucket), allocated here and
  // kept; where that much memory cannot be had, the largest smaller power of two that can
  // (TabellenBits).
  explicit TAnalyseLoeser(int tabellenBits = kVorgabeTabellenBits);
  ~TAnalyseLoeser();
  TAnalyseLoeser(const TAnalyseLoeser&) = delete;
  TAnalyseLoeser& operator=(const TAnalyseLoeser&) = delete;

  // The exact value of the position (and a best move).
  TAnalyseErgebnis Loesen(TAnalyseSeiten seiten);
  // The value in the window (alpha, beta), -64 <= alpha < beta <= 64, fail-soft: the exact
  // value when it lies inside; at most alpha when no move rises above alpha (`zug` then
  // -1), at least beta with a move that reaches beta. Loesen(seiten, -1, 1) solves for win,
  // draw or loss.
  TAnalyseErgebnis Loesen(TAnalyseSeiten seiten, int alpha, int beta);
  // The same, and the exact value of every legal move in `werte` (no entries when the
  // mover has to pass). After an abort the moves solved before it keep their values.
  TAnalyseErgebnis ZugWerteLoesen(TAnalyseSeiten seiten, TAnalyseZugWerte& werte);

  // Abort: any thread may ask; the running solve returns within a millisecond or so with
  // `abgebrochen` set, and so does every later solve until AbbruchAufheben. Nothing an
  // aborted solve found is kept.
  void Abbrechen() { abbruch_.store(true, std::memory_order_relaxed); }
  void AbbruchAufheben() { abbruch_.store(false, std::memory_order_relaxed); }
  bool AbbruchVerlangt() const { return abbruch_.load(std::memory_order_relaxed); }
  // The pattern evaluation for the move order of the following solves (not owned; loaded,
  // and kept while they run), or null for the order without it. It changes node counts and
  // may change a best move among equal ones, never a value.
  void MusterSetzen(const TMusterBewertung* muster) { muster_ = muster; }
  // A node budget: a following solve makes the abort request itself, as Abbrechen would,
  // once one of its threads has visited `knoten` positions (0, the default: no limit).
  void KnotenGrenzeSetzen(uint64_t knoten) { knotenGrenze_ = knoten; }

  // Threads of the following solves (1 to kMaxThreads; 1, the default, solves on the
  // calling thread alone): the helpers beside the calling thread are started here and kept
  // until the next call or the end of the instance. Not while a solve runs. The values are
  // the same on any number; the best move among equal ones and the node counts may differ
  // from run to run.
  void ThreadsSetzen(int anzahl);
  int Threads() const { return threads_; }

  // The table emptied, as cheaply as its use allows (the buckets in use while they are
  // few): the following solves then find exactly what a new instance would (values, best
  // moves and, on one thread, node counts), without a new table's cost. Not while a solve
  // runs. Without it, the table keeps what earlier solves found, which changes node counts
  // and may change a best move among equal ones, never a value.
  void TabelleLeeren();

  // Positions visited by all solves of this instance.
  uint64_t Knoten() const { return knoten_; }
  int TabellenBits() const { return tabellenBits_; }

  // Bridges to the engine: the discs of `farbe` and of its opponent in `stellung`, and a
  // value of `farbe`'s as the engine writes it (100 per disc, from colour 1's view).
  static TAnalyseSeiten Seiten(const TStellung& stellung, int farbe);
  static int32_t EngineWert(int wert, int farbe) { return farbe == kFarbe1 ? 100 * wert : -100 * wert; }

  static constexpr int kVorgabeTabellenBits = 20;
  static constexpr int kMaxThreads = 64;

 private:
  // A whole solve: the opening (a new mark, the abort request seen), `wurzel` on the root
  // with legal moves (the search and the result to fill), a root without moves solved as
  // it stands, and the closing (nodes counted, nothing kept of an aborted solve).
  template <bool kGeteilt, class TWurzel>
  TAnalyseErgebnis GanzLoesen(TAnalyseSeiten seiten, TWurzel&& wurzel);
  // Whether a solve of the position splits: on several threads, and with nodes that can.
  bool Geteilt(TAnalyseSeiten seiten) const;
  uint64_t KnotenGrenze() const { return knotenGrenze_ == 0 ? UINT64_MAX : knotenGrenze_; }

  std::unique_ptr<TAnalyseTabelle> tabelle_;
  int tabellenBits_ = 0;
  int threads_ = 1;
  uint64_t knoten_ = 0;
  std::atomic<bool> abbruch_{false};
  uint64_t knotenGrenze_ = 0;
  const TMusterBewertung* muster_ = nullptr;
  // The helpers, with more than one thread; last, so that they end before what they use.
  std::unique_ptr<TSuchArbeiter> arbeiter_;
};
