// The Expert search's helper threads, started once and kept: between searches they sleep;
// during a search each idle one joins an offered split with moves left (the one with the
// greatest depth) and works there until none is left. A split's own thread, once its moves
// are all taken, helps only below its split while it waits for the helpers there, so no
// thread ever waits on work that waits on it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "search/ExpertTeilung.h"

class TExpertArbeiter {
 public:
  // `helfer` threads beside the searching one; a thread the system refuses leaves its
  // share to the others.
  explicit TExpertArbeiter(int helfer);
  ~TExpertArbeiter();
  TExpertArbeiter(const TExpertArbeiter&) = delete;
  TExpertArbeiter& operator=(const TExpertArbeiter&) = delete;

  int Helfer() const { return static_cast<int>(faeden_.size()); }
  // Whether a new split may find help: an idle helper, or a split's thread waiting.
  bool Frei() const { return frei_.load(std::memory_order_relaxed) > 0; }

  // A split with moves for helpers, on offer until Abschliessen.
  void Anbieten(TExpertTeilung& t);
  // The split's thread has taken its last move: the offer ends, and this thread helps
  // below the split until no helper works on it any more.
  void Abschliessen(TExpertTeilung& t);

 private:
  class TFaden;
  // Under mutex_: the offered split with moves left and the greatest depth (below `unter`
  // if given), counted in as one more helper there; null if none.
  TExpertTeilung* Waehlen(const TExpertTeilung* unter);
  void HelferLauf();

  std::mutex mutex_;
  std::condition_variable wecker_;
  std::vector<TExpertTeilung*> angebote_;  // under mutex_
  bool ende_ = false;                      // under mutex_
  std::atomic<int> frei_{0};
  std::vector<std::unique_ptr<TFaden>> faeden_;
};
