// The helper threads of a parallel search (the Expert search's, the analysis solver's),
// started once and kept: between searches they sleep; during a search each idle one joins
// an offered split with moves left (the one of greatest rank) and works there until none
// is left. A split's own thread, once its moves are all taken, helps only at or below its
// split while it waits for the helpers there, so no thread ever waits on work that waits
// on it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "search/SuchTeilung.h"

class TSuchArbeiter {
 public:
  // `helfer` threads beside the searching one; a thread the system refuses leaves its
  // share to the others.
  explicit TSuchArbeiter(int helfer);
  ~TSuchArbeiter();
  TSuchArbeiter(const TSuchArbeiter&) = delete;
  TSuchArbeiter& operator=(const TSuchArbeiter&) = delete;

  int Helfer() const { return static_cast<int>(faeden_.size()); }
  // Whether a new split may find help: an idle helper, or a split's thread waiting.
  bool Frei() const { return frei_.load(std::memory_order_relaxed) > 0; }

  // A split with moves for helpers, on offer until Abschliessen.
  void Anbieten(TSuchTeilung& t);
  // The split's thread has taken its last move: it helps below the split (and on moves of
  // the split that come back) until no helper works on it and none is left; then the
  // offer ends.
  void Abschliessen(TSuchTeilung& t);
  // Moves of an offered split came back: the idle helpers look.
  void Wecken();

 private:
  class TFaden;
  // Under mutex_: the offered split with moves left and the greatest rank (below `unter`
  // if given), counted in as one more helper there; null if none.
  TSuchTeilung* Waehlen(const TSuchTeilung* unter);
  void HelferLauf();

  std::mutex mutex_;
  std::condition_variable wecker_;
  std::vector<TSuchTeilung*> angebote_;  // under mutex_
  bool ende_ = false;                      // under mutex_
  std::atomic<int> frei_{0};
  std::vector<std::unique_ptr<TFaden>> faeden_;
};
