// The analysis solver's parallel split (young brothers wait): a node whose first move is
// solved offers its later moves to the solver's idle helpers (TSuchArbeiter). Every
// thread on it takes the next move, tests it with a null window at the best value so far
// and solves it where it is better; a cut-off halts the others and the searches below them
// (a halt reaches down through `eltern_`). The best value and its move live in one atomic
// word, so raising it is one maximum.
#pragma once

#include <atomic>
#include <cstdint>

#include "search/AnalyseSuche.h"
#include "search/SuchTeilung.h"

class TAnalyseTeilung : public TSuchTeilung {
 public:
  // Teilen's answer when no thread was idle: nothing done.
  static constexpr int kNichtGeteilt = -1000;

  // Moves `erster` to n - 1 of a node (`anzahl` empties) whose earlier moves gave `bester`
  // (and no cut-off), on this thread and on idle ones: the best value, fail-soft as in the
  // search, and its move in `besterZug`; kNichtGeteilt when no thread is idle. After an
  // abort or a halt from above `suche.abgebrochen` is set.
  static int Teilen(TAnalyseSuche<true>& suche, uint64_t eigen, uint64_t gegner, const TAnalyseZug* zuege, int erster,
                    int n, int anzahl, int alpha, int beta, int bester, int& besterZug);

  // A helper's part: moves taken one by one until none is left, on a search of its own
  // below this split (on the owner's table, abort request and helpers); its nodes count
  // for the split.
  void Helfen() override;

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
  int anzahl_;  // the node's empties, also its rank for the helpers
  uint64_t eigen_, gegner_;
  int beta_;
  uint64_t knotenGrenze_;
  const TMusterBewertung* muster_;
  TAnalyseTabelle& tabelle_;
  std::atomic<bool>& abbruch_;
  TSuchArbeiter* arbeiter_;
  std::atomic<int> bester_{0};                      // Packen(value, move): the best above alpha so far, a maximum
  std::atomic<int> schranke_{analyse::kUnterAllem};  // the largest value of a move that stayed at or below it
  std::atomic<uint64_t> knoten_{0};
};
