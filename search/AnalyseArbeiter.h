// The analysis solver's helper threads, started once and kept: between solves they sleep;
// during a solve each idle one joins a split that has moves left (the one nearest the root)
// and works there until none is left. A split's own thread, once its moves are all taken,
// helps only at or below its split while it waits for the helpers there, so no thread ever
// waits on work that waits on it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class TAnalyseTabelle;
class TAnalyseTeilung;

class TAnalyseArbeiter {
 public:
  // `helfer` threads beside the solving one, for the solves on `tabelle` with the abort
  // request `abbruch`. A thread the system refuses leaves its share to the others.
  TAnalyseArbeiter(int helfer, TAnalyseTabelle& tabelle, std::atomic<bool>& abbruch);
  ~TAnalyseArbeiter();
  TAnalyseArbeiter(const TAnalyseArbeiter&) = delete;
  TAnalyseArbeiter& operator=(const TAnalyseArbeiter&) = delete;

  int Helfer() const { return static_cast<int>(faeden_.size()); }
  // Whether a new split may find help: an idle helper, or a split's thread waiting.
  bool Frei() const { return frei_.load(std::memory_order_relaxed) > 0; }

  // A split with moves for helpers, on offer until Abschliessen.
  void Anbieten(TAnalyseTeilung& t);
  // The split's thread has taken its last move: it helps below the split (and on the
  // split's waiting moves) until no helper works on it any more; then the offer ends.
  void Abschliessen(TAnalyseTeilung& t);
  // Moves of an offered split that waited are free again: the idle helpers look.
  void Wecken();

 private:
  class TFaden;
  // Under mutex_: the offered split with moves left nearest the root (below `unter` if
  // given), counted in as one more helper there; null if none.
  TAnalyseTeilung* Waehlen(const TAnalyseTeilung* unter);
  void HelferLauf();

  TAnalyseTabelle& tabelle_;
  std::atomic<bool>& abbruch_;
  std::mutex mutex_;
  std::condition_variable wecker_;
  std::vector<TAnalyseTeilung*> angebote_;  // under mutex_
  bool ende_ = false;                       // under mutex_
  std::atomic<int> frei_{0};
  std::vector<std::unique_ptr<TFaden>> faeden_;
};
