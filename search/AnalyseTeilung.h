// The analysis solver's parallel split (young brothers wait): a node whose first move is
// solved offers its later moves to the solver's idle helpers (TAnalyseArbeiter). Every
// thread on it takes the next move, tests it with a null window at the best value so far
// and solves it where it is better; a cut-off halts the others and the searches below them
// (a halt reaches down through `eltern_`). The best value and its move live in one atomic
// word, so raising it is one maximum.
#pragma once

#include <atomic>
#include <cstdint>

#include "search/AnalyseSuche.h"

class TAnalyseArbeiter;

class TAnalyseTeilung {
 public:
  // Teilen's answer when no thread was idle: nothing done.
  static constexpr int kNichtGeteilt = -1000;

  // Moves `erster` to n - 1 of a node (`anzahl` empties) whose earlier moves gave `bester`
  // (and no cut-off), on this thread and on idle ones: the best value, fail-soft as in the
  // search, and its move in `besterZug`; kNichtGeteilt when no thread is idle. After an
  // abort or a halt from above `suche.abgebrochen` is set.
  static int Teilen(TAnalyseSuche<true>& suche, uint64_t eigen, uint64_t gegner, const TAnalyseZug* zuege, int erster,
                    int n, int anzahl, int alpha, int beta, int bester, int& besterZug);

  // True when this split or one it lies under was halted.
  bool Gehalten() const {
    for (const TAnalyseTeilung* t = this; t != nullptr; t = t->eltern_) {
      if (t->halt_.load(std::memory_order_relaxed)) return true;
    }
    return false;
  }
  // True when `oben` is this split or one it lies under.
  bool LiegtUnter(const TAnalyseTeilung* oben) const {
    for (const TAnalyseTeilung* t = this; t != nullptr; t = t->eltern_) {
      if (t == oben) return true;
    }
    return false;
  }
  // Moves left for another thread.
  bool HatArbeit() const {
    return naechster_.load(std::memory_order_relaxed) < n_ && !halt_.load(std::memory_order_relaxed);
  }
  int Anzahl() const { return anzahl_; }

  // A helper's part: moves taken one by one until none is left, on a search of its own
  // below this split; its nodes count for the split.
  void Helfen(TAnalyseTabelle& tabelle, std::atomic<bool>& abbruch, TAnalyseArbeiter& arbeiter);

  // Helpers at work here (TAnalyseArbeiter counts them in and out).
  std::atomic<int> mitarbeiter{0};

 private:
  TAnalyseTeilung(TAnalyseSuche<true>& suche, uint64_t eigen, uint64_t gegner, const TAnalyseZug* zuege, int n,
                  int anzahl, int beta, int erster);

  // On the master's thread: the moves as Helfen takes them, then the wait for the helpers.
  void Leiten(TAnalyseSuche<true>& suche);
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

  const TAnalyseZug* zuege_;
  int n_;       // moves
  int anzahl_;  // the node's empties
  uint64_t eigen_, gegner_;
  int beta_;
  uint64_t knotenGrenze_;
  const TMusterBewertung* muster_;
  const TAnalyseTeilung* eltern_;
  std::atomic<int> naechster_;
  std::atomic<int> bester_{0};                      // Packen(value, move): the best above alpha so far, a maximum
  std::atomic<int> schranke_{analyse::kUnterAllem};  // the largest value of a move that stayed at or below it
  std::atomic<bool> halt_{false};
  std::atomic<uint64_t> knoten_{0};
};
