// A re-entrant critical section: the thread that holds it may enter it again and must
// leave it as often as it entered. TSperre holds it for one scope. It also meets the
// standard Lockable requirements (lock, unlock, try_lock) for std::unique_lock.
#pragma once

#include <mutex>

class TKritischerAbschnitt {
 public:
  TKritischerAbschnitt() = default;
  TKritischerAbschnitt(const TKritischerAbschnitt&) = delete;
  TKritischerAbschnitt& operator=(const TKritischerAbschnitt&) = delete;

  void Betreten() { mutex_.lock(); }
  // False when another thread holds it; never waits.
  bool VersuchenZuBetreten() { return mutex_.try_lock(); }
  void Verlassen() { mutex_.unlock(); }

  void lock() { Betreten(); }
  bool try_lock() { return VersuchenZuBetreten(); }
  void unlock() { Verlassen(); }

  // Holds the section from construction to the end of the scope.
  class TSperre {
   public:
    explicit TSperre(TKritischerAbschnitt& abschnitt) : abschnitt_(abschnitt) { abschnitt_.Betreten(); }
    ~TSperre() { abschnitt_.Verlassen(); }
    TSperre(const TSperre&) = delete;
    TSperre& operator=(const TSperre&) = delete;

   private:
    TKritischerAbschnitt& abschnitt_;
  };

 private:
  std::recursive_mutex mutex_;
};
