// The search thread of the computer player: one whole search of one position on a thread
// of its own, whose termination request is the search's abort request. Its report lines
// wait in the thread's own queue while it thinks on the opponent's time and go on to the
// analysis queue from the moment the search is its player's own (SetzeVorausdenken false).
// The thread never waits for, starts or deletes another thread, and never deletes itself:
// the computer player owns it and ends it from the user-interface thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "board/Stellung.h"
#include "platform/Thread.h"
#include "search/ExpertSuche.h"
#include "search/MeldungsZiel.h"
#include "search/SuchKontext.h"
#include "search/WurzelSuche.h"

class TComputer;
class THashTable;

class TThreadComputerzug : public TThread {
 public:
  // A search of a copy of `stellung` for the computer's colour and settings: counters
  // reset, SetzeVorausdenken(vorausdenken). `tabelle` null takes the table of the
  // computer's size index from its environment, which the user-interface thread does; a
  // ponder search started by the delivering search thread passes that thread's table.
  // The time used on the game clock is read here, so the search never asks the clock.
  TThreadComputerzug(TComputer& computer, const TStellung& stellung, bool vorausdenken,
                     THashTable* tabelle = nullptr);
  // Requests termination and waits for the end of Run.
  ~TThreadComputerzug() override;

  // Thinking on the opponent's time or not (any thread but the search's own).
  // false: the time limit runs from now, the queued lines are handed on before the call
  // returns, normal priority. true: no time limit, one step below normal.
  void SetzeVorausdenken(bool vorausdenken);
  bool Vorausdenken() const;

  // One report line (search thread): queued, and unless pondering handed on at once.
  // Lines keep their order whichever thread hands them on.
  void ZeileHinzufuegen(const std::string& zeile);
  // Lines in the queue now.
  size_t WartendeZeilen() const;

  // The decision of the run; read by the thread itself or after its end.
  const TWurzelErgebnis& Ergebnis() const { return ergebnis_; }
  THashTable* Tabelle() const { return kontext_.tabelle; }
  // The context; read before the start or after the end.
  const TSuchKontext& Kontext() const { return kontext_; }
  // The tick count from which the limit runs, -1 while pondering (user-interface thread).
  int64_t LimitStart() const { return kontext_.limitStart; }

  // Threads of this class inside their search right now, over the whole program.
  static int32_t SuchenImGang() { return suchenImGang_.load(std::memory_order_acquire); }

 protected:
  // Reset, search order list, time limit, root decision; then the result goes to the
  // computer, which keeps it only when termination was not requested.
  void Run() override;
  void TerminierungWeitergeben() override;

 private:
  // The search's report sink.
  class TZeilenWeg : public TMeldungsZiel {
   public:
    explicit TZeilenWeg(TThreadComputerzug& thread) : thread_(thread) {}
    void ZeileHinzufuegen(const std::string& zeile) override { thread_.ZeileHinzufuegen(zeile); }

   private:
    TThreadComputerzug& thread_;
  };

  // Hands the queued lines on, oldest first, until the queue is empty. The caller has
  // taken the role of the one who hands on (weiterreichend_) under zeilenMutex_; lines
  // are handed on outside the mutex, so the analysis lock is never taken under it.
  void Weiterreichen();

  TComputer& computer_;
  TSuchKontext kontext_;
  TWurzelErgebnis ergebnis_;
  // At an Expert level: the search (the environment's), and where its times run from
  // (ExpertJetzt), -1 while pondering.
  TExpertSuche* expertSuche_ = nullptr;
  std::atomic<int64_t> expertZeitStart_{-1};

  // Report queue. vorausdenken_ and weiterreichend_ are guarded by zeilenMutex_ too.
  mutable std::mutex zeilenMutex_;
  std::deque<std::string> zeilen_;
  bool vorausdenken_ = false;
  bool weiterreichend_ = false;
  TZeilenWeg zeilenWeg_{*this};

  static std::atomic<int32_t> suchenImGang_;
};
