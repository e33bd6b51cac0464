// The analysis solver's parallel split (young brothers wait): a node whose first move is
// solved hands its later moves to idle threads. Each thread takes the next move, tests it
// with a null window at the best value so far and solves it where it is better; a cut-off
// halts the others and the searches below them (a halt reaches down through `eltern_`).
// The best value and its move live in one atomic word, so raising it is one maximum.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "search/AnalyseSuche.h"

class TAnalyseTeilung {
 public:
  // Teilen's answer when no thread was idle: nothing done.
  static constexpr int kNichtGeteilt = -1000;

  // Moves 1 to n - 1 of a node (`anzahl` empties) whose first move gave `bester`, on this
  // thread and on idle ones: the best value, fail-soft as in the search, and its move in
  // `besterZug`; kNichtGeteilt when no thread is idle. After an abort or a halt from above
  // `suche.abgebrochen` is set.
  static int Teilen(TAnalyseSuche<true>& suche, uint64_t eigen, uint64_t gegner, const TAnalyseZug* zuege, int n,
                    int anzahl, int alpha, int beta, int bester, int& besterZug);

  // Runs `arbeit(t)` on `threads` threads, the calling one among them (as thread 0), and
  // waits for all. A thread the system refuses leaves its share to the others.
  static void AufThreads(int threads, const std::function<void(int)>& arbeit);

  // True when this split or one it lies under was halted.
  bool Gehalten() const {
    for (const TAnalyseTeilung* t = this; t != nullptr; t = t->eltern_) {
      if (t->halt_.load(std::memory_order_relaxed)) return true;
    }
    return false;
  }

 private:
  // The moves left, one after the other, on the thread of `suche`.
  void Arbeiten(TAnalyseSuche<true>& suche);

  static int Packen(int wert, int zug) { return (wert + 128) * 256 + zug; }
  static int Wert(int gepackt) { return gepackt / 256 - 128; }
  static int Zug(int gepackt) { return gepackt % 256; }
  static void Maximum(std::atomic<int>& ziel, int wert) {
    int alt = ziel.load(std::memory_order_relaxed);
    while (wert > alt && !ziel.compare_exchange_weak(alt, wert, std::memory_order_relaxed)) {
    }
  }

  const TAnalyseZug* zuege_ = nullptr;
  int n_ = 0;       // moves; the first is done
  int anzahl_ = 0;  // the node's empties
  uint64_t eigen_ = 0, gegner_ = 0;
  int beta_ = 64;
  const TAnalyseTeilung* eltern_ = nullptr;
  std::atomic<int> naechster_{1};
  std::atomic<int> bester_{0};         // Packen(value, move): the best above alpha so far, a maximum
  std::atomic<int> schranke_{analyse::kUnterAllem};   // the largest value of a move that stayed at or below it
  std::atomic<bool> halt_{false};
  std::atomic<uint64_t> knoten_{0};
};
