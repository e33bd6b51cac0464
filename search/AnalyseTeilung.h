// The analysis solver's parallel split (young brothers wait): a node whose first move is
// solved offers its later moves to the solver's idle helpers (TSuchArbeiter). Every
// thread on it takes the next move, tests it with a null window at the best value so far
// and solves it where it is better; a cut-off halts the others and the searches below them
// (a halt reaches down through `eltern_`). The best value and its move live in one atomic
// word, so raising it is one maximum.
//
// A move that beats the best is the node's new first move: the tests of the other moves
// at the old best stop, and they and the untaken ones wait until it is solved, to be
// tested at its value (as one thread would test them after it). Tested side by side
// against a first move that was not the best, moves close to that best cost nearly a solve
// each, where against the best they are cheap.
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

  // True when this split or one it lies under was halted, or the move `zug` here or a
  // move above it that the searches below lie under was stopped.
  bool Gehalten(int zug) const {
    for (const TAnalyseTeilung* t = this; t != nullptr; zug = t->elternZug_, t = t->Oben()) {
      if (t->halt_.load(std::memory_order_relaxed) || ((t->gestoppt_.load(std::memory_order_relaxed) >> zug) & 1) != 0)
        return true;
    }
    return false;
  }
  // Moves left for another thread, untaken or waiting, while no move is being solved and
  // nothing above halted or stopped this split.
  bool HatArbeit() const override {
    if (halt_.load(std::memory_order_relaxed) || loesend_.load() != 0) return false;
    if (Oben() != nullptr && Oben()->Gehalten(elternZug_)) return false;
    return naechster_.load(std::memory_order_relaxed) < n_ || wartend_.load() != 0;
  }

  // A helper's part: moves taken one by one until none is left, on a search of its own
  // below this split (on the owner's table, abort request and helpers); its nodes count
  // for the split.
  void Helfen() override;

 private:
  TAnalyseTeilung(TAnalyseSuche<true>& suche, uint64_t eigen, uint64_t gegner, const TAnalyseZug* zuege, int n,
                  int anzahl, int beta, int erster);

  // The split above: an analysis solver's splits lie only under its own.
  const TAnalyseTeilung* Oben() const { return static_cast<const TAnalyseTeilung*>(eltern_); }

  // On the master's thread: the moves as Helfen takes them, then the wait for the helpers.
  void Leiten(TAnalyseSuche<true>& suche);
  // The moves left, one after the other, on the thread of `suche`.
  void Arbeiten(TAnalyseSuche<true>& suche);
  // The next move to take while no move is being solved, untaken or waiting (then with
  // the lower bound its test gave in `untergrenze`), or -1.
  int Naechster(int& untergrenze);
  // Move i on the thread of `suche`: tested, solved where it beats the best, or put back
  // to wait. False when the thread should leave the split (a cut-off, an abort).
  bool ZugSuchen(TAnalyseSuche<true>& suche, int i, int untergrenze);
  // Move i waits, with the lower bound known for it.
  void Warten(int i, int untergrenze) {
    untergrenze_[i].store(static_cast<int8_t>(untergrenze), std::memory_order_relaxed);
    wartend_.fetch_or(uint64_t{1} << i);
  }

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
  int elternZug_;  // the move of the split above this one lies under
  std::atomic<int> bester_{0};                      // Packen(value, move): the best above alpha so far, a maximum
  std::atomic<int> schranke_{analyse::kUnterAllem};  // the largest value of a move that stayed at or below it
  std::atomic<uint64_t> knoten_{0};
  // Moves as bit masks (bit i: move i). The seq_cst order of these and of `loesend_`
  // makes sure that of a thread putting a move back and one ending a solve, one sees the
  // other, so no move is left behind; and that a test begun at the old best is stopped.
  std::atomic<int> loesend_{0};          // 1 while a move is being solved above the best
  std::atomic<uint64_t> laufend_{0};     // being tested
  std::atomic<uint64_t> gestoppt_{0};    // tests to stop
  std::atomic<uint64_t> wartend_{0};     // put back
  std::atomic<int8_t> untergrenze_[64];  // of a waiting move: what its test gave
};
