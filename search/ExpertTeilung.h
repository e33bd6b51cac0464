// A split node of the Expert search (young brothers wait): once its first move is searched
// without a cut-off, its later moves go to its own thread and to idle helpers. Each thread
// takes the next move, tests it with a null window at the best value so far and searches it
// where it is better; a cut-off halts the others and every search below them (a halt
// reaches down through `eltern`). This is the part the helper pool sees; the search over
// the moves is TExpertTeilungFuer in ExpertKnotenSuche.h.
#pragma once

#include <atomic>

class TExpertTeilung {
 public:
  virtual ~TExpertTeilung() = default;

  // A helper's share of the moves, with a search of its own.
  virtual void Helfen() = 0;

  // Moves left to take and no halt.
  bool HatArbeit() const { return naechster_.load(std::memory_order_relaxed) < n_ && !Gehalten(); }
  // This split or one it lies under was halted.
  bool Gehalten() const {
    for (const TExpertTeilung* t = this; t != nullptr; t = t->eltern_) {
      if (t->halt_.load(std::memory_order_relaxed)) return true;
    }
    return false;
  }
  // True when this split is `oben` or lies below it.
  bool LiegtUnter(const TExpertTeilung* oben) const {
    for (const TExpertTeilung* t = this; t != nullptr; t = t->eltern_) {
      if (t == oben) return true;
    }
    return false;
  }
  // The remaining depth of the node: helpers go where the most work is.
  int Tiefe() const { return tiefe_; }

  // Helpers working on it now (the pool counts them in and out).
  std::atomic<int> mitarbeiter{0};

 protected:
  TExpertTeilung(const TExpertTeilung* eltern, int n, int tiefe) : eltern_(eltern), n_(n), tiefe_(tiefe) {}

  const TExpertTeilung* const eltern_;
  const int n_;      // moves to share
  const int tiefe_;
  std::atomic<int> naechster_{0};
  std::atomic<bool> halt_{false};
};
