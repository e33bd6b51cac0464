// The helper threads' loop, the offers and the split thread's wait.
#include "search/SuchArbeiter.h"

#include <algorithm>
#include <thread>

#include "platform/Thread.h"

// Runs a pool of threads that sleep on one condition variable until a split in `angebote_` has
// moves left, then work on it with the mutex released. Anbieten lists a split, Waehlen picks one
// and counts the caller in, and Abschliessen removes it once that count is zero and no move is
// left. The list holds bare pointers, so a split must outlive its offer.
class TSuchArbeiter::TFaden : public TThread {
 public:
  explicit TFaden(TSuchArbeiter& arbeiter) : arbeiter_(arbeiter) {}
  ~TFaden() override { WartenAufEnde(); }

 protected:
  void Run() override { arbeiter_.HelferLauf(); }

 private:
  TSuchArbeiter& arbeiter_;
};

TSuchArbeiter::TSuchArbeiter(int helfer) {
  for (int h = 0; h < helfer; ++h) {
    faeden_.push_back(std::make_unique<TFaden>(*this));
    if (!faeden_.back()->Starten()) faeden_.pop_back();
  }
}

TSuchArbeiter::~TSuchArbeiter() {
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    ende_ = true;
  }
  wecker_.notify_all();
  // Each ~TFaden waits for its thread to end, so `ende_` must be set and the sleepers woken before
  // this.
  faeden_.clear();
}

TSuchTeilung* TSuchArbeiter::Waehlen(const TSuchTeilung* unter) {
  TSuchTeilung* beste = nullptr;
  for (TSuchTeilung* t : angebote_) {
    if (!t->HatArbeit() || (unter != nullptr && !t->LiegtUnter(unter))) continue;
    if (beste == nullptr || t->Rang() > beste->Rang()) beste = t;
  }
  // Counted in while the mutex is held, so Abschliessen cannot see zero and withdraw the split
  // before the caller starts helping.
  if (beste != nullptr) beste->mitarbeiter.fetch_add(1, std::memory_order_relaxed);
  return beste;
}

void TSuchArbeiter::HelferLauf() {
  std::unique_lock<std::mutex> sperre(mutex_);
  for (;;) {
    TSuchTeilung* t = nullptr;
    frei_.fetch_add(1, std::memory_order_relaxed);
    wecker_.wait(sperre, [&] { return ende_ || (t = Waehlen(nullptr)) != nullptr; });
    frei_.fetch_sub(1, std::memory_order_relaxed);
    if (ende_) {
      if (t != nullptr) t->mitarbeiter.fetch_sub(1, std::memory_order_release);
      return;
    }
    sperre.unlock();
    t->Helfen();
    t->mitarbeiter.fetch_sub(1, std::memory_order_release);
    sperre.lock();
  }
}

void TSuchArbeiter::Anbieten(TSuchTeilung& t) {
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    angebote_.push_back(&t);
  }
  wecker_.notify_all();
}

// Passing through the mutex keeps the notification from falling between a helper's failed test and
// its sleep, where it would be lost.
void TSuchArbeiter::Wecken() {
  { std::lock_guard<std::mutex> sperre(mutex_); }
  wecker_.notify_all();
}

void TSuchArbeiter::Abschliessen(TSuchTeilung& t) {
  // While it waits, this thread counts as free: a split below may still use it, and so
  // may moves of its own split that come back (HatArbeit).
  frei_.fetch_add(1, std::memory_order_relaxed);
  for (;;) {
    TSuchTeilung* unten = nullptr;
    {
      std::lock_guard<std::mutex> sperre(mutex_);
      // The count is read first: a zero read with acquire also shows the moves a departed helper
      // gave back.
      if (t.mitarbeiter.load(std::memory_order_acquire) == 0 && !t.HatArbeit()) {
        angebote_.erase(std::find(angebote_.begin(), angebote_.end(), &t));
        break;
      }
      unten = Waehlen(&t);
    }
    if (unten != nullptr) {
      frei_.fetch_sub(1, std::memory_order_relaxed);
      unten->Helfen();
      unten->mitarbeiter.fetch_sub(1, std::memory_order_release);
      frei_.fetch_add(1, std::memory_order_relaxed);
    } else {
      // A departing helper notifies nobody, so this thread polls.
      std::this_thread::yield();
    }
  }
  frei_.fetch_sub(1, std::memory_order_relaxed);
}
