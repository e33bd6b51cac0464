// A split node of a parallel search (young brothers wait): once its first move is searched
// without a cut-off, its later moves go to its own thread and to idle helpers of the pool
// (TSuchArbeiter). Each thread takes the next move; a cut-off halts the others and every
// search below them (a halt reaches down through `eltern_`). This is the part the pool
// sees; the searches over the moves are the Expert search's (TExpertTeilungFuer) and the
// analysis solver's (TAnalyseTeilung).
#pragma once

#include <atomic>

class TSuchTeilung {
 public:
  virtual ~TSuchTeilung() = default;

  // A helper's share of the moves, with a search of its own below this split.
  virtual void Helfen() = 0;

  // Moves left to take and no halt.
  virtual bool HatArbeit() const { return naechster_.load(std::memory_order_relaxed) < n_ && !Gehalten(); }
  // This split or one it lies under was halted.
  bool Gehalten() const {
    for (const TSuchTeilung* t = this; t != nullptr; t = t->eltern_) {
      if (t->halt_.load(std::memory_order_relaxed)) return true;
    }
    return false;
  }
  // True when this split is `oben` or lies below it.
  bool LiegtUnter(const TSuchTeilung* oben) const {
    for (const TSuchTeilung* t = this; t != nullptr; t = t->eltern_) {
      if (t == oben) return true;
    }
    return false;
  }
  // How much work lies below the node (its depth or its empties): helpers go where it is
  // greatest.
  int Rang() const { return rang_; }

  // Helpers working on it now (the pool counts them in and out).
  std::atomic<int> mitarbeiter{0};

 protected:
  // Moves `erster` .. n - 1 to share.
  TSuchTeilung(const TSuchTeilung* eltern, int n, int rang, int erster = 0)
      : eltern_(eltern), n_(n), rang_(rang), naechster_(erster) {}

  const TSuchTeilung* const eltern_;
  const int n_;
  const int rang_;
  std::atomic<int> naechster_;
  std::atomic<bool> halt_{false};
};
