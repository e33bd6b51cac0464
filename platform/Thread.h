// A thread that runs one Run() of a derived class. Termination is cooperative: a request
// sets a flag that Run reads (the search reads it as its abort request). A thread starts
// once, runs until Run returns and is never suspended. Waiting for its end joins it; the
// destructor requests termination and waits, so no thread outlives its object.
// A derived class whose Run uses its own members must wait in its own destructor, before
// those members are gone.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

// A hint to the processor inside a spin-wait loop: x86's pause, AArch64's yield, nothing
// on other processors.
inline void WarteschleifenHinweis() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

enum class TPrioritaet { Normal, UnterNormal };

enum class TThreadStatus { Erzeugt, Laeuft, Beendet };

class TThread {
 public:
  TThread() = default;
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Life.
  // Starts Run on a new thread; false when the thread was started before or the system
  // refused a new one.
  bool Starten();
  // Asks Run to end; callable from any thread, any number of times, also before Starten.
  void TerminierenAnfordern();
  bool IstTerminierungAngefordert() const { return terminierung_.load(std::memory_order_acquire); }
  // The request flag itself, for code that polls it without knowing the thread.
  const std::atomic<bool>& TerminierungsAnforderung() const { return terminierung_; }
  // Waits without time-out until Run has returned. Returns at once when the thread never
  // started, was waited for before, or when called from the thread itself.
  void WartenAufEnde();
  // A thread of this class is never suspended; nothing to resume. False: it was not.
  bool Fortsetzen() { return false; }

  // State: Erzeugt before Starten, Laeuft from Starten until Run has returned, then Beendet.
  TThreadStatus Status() const { return status_.load(std::memory_order_acquire); }
  bool Laeuft() const { return Status() == TThreadStatus::Laeuft; }

  // Priority, best effort: below normal is one nice step above the value the thread
  // started with, normal is that value again. Callable from any thread, before the start
  // (applied when the thread begins) or while it runs. Refusals of the system are ignored;
  // lowering the nice value back usually needs a privilege the program does not have.
  void PrioritaetSetzen(TPrioritaet prioritaet);
  TPrioritaet Prioritaet() const;

 protected:
  virtual void Run() = 0;
  // Called by TerminierenAnfordern after the flag is set, on the requesting thread, so a
  // derived class can pass the request on to a flag of its own (a search's abort request).
  // Not called for the request of the base destructor.
  virtual void TerminierungWeitergeben() {}

 private:
  void Ausfuehren();
  void FlaggeSetzen() { terminierung_.store(true, std::memory_order_release); }
  // Caller holds prioritaetMutex_ and the thread is running.
  void PrioritaetAnwenden();

  std::atomic<bool> terminierung_{false};
  std::atomic<TThreadStatus> status_{TThreadStatus::Erzeugt};

  // Guards the wish, the system thread id and the nice value the thread started with; the
  // id is 0 whenever the thread does not run, so a reused id is never touched.
  mutable std::mutex prioritaetMutex_;
  TPrioritaet prioritaet_ = TPrioritaet::Normal;
  int64_t systemId_ = 0;

  // Guards thread_ against two threads starting or joining at once.
  std::mutex threadMutex_;
  std::thread thread_;
};
