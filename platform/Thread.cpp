// The thread class over std::thread; priorities as per-thread nice values on Linux.
#include "platform/Thread.h"

#include <algorithm>
#include <system_error>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// The TThread whose Run executes on this thread, so that it never waits for itself.
thread_local const TThread* tAktuellerThread = nullptr;

#if defined(__linux__)
constexpr int kHoechsterNice = 19;

int64_t EigeneSystemId() { return static_cast<int64_t>(::gettid()); }

// The nice value of a thread; 0 when it cannot be read (getpriority may return -1 legally).
int NiceLesen(int64_t systemId) {
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(systemId));
  return errno == 0 ? nice : 0;
}

void NiceSetzen(int64_t systemId, int nice) {
  // A refusal (EACCES when lowering without privilege) leaves the priority as it is.
  (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(systemId), nice);
}

// "Normal" is the nice value of the process's main thread, read once before main runs:
// a thread inherits its creator's value, so measuring from there would let "one step
// below normal" creep down with every thread started by a lowered one.
const int kBasisNice = NiceLesen(static_cast<int64_t>(::getpid()));
#endif

}  // namespace

TThread::~TThread() {
  FlaggeSetzen();
  WartenAufEnde();
  // Only a thread destroying its own object gets here still joinable; it must not join
  // itself, and std::thread must not be destroyed joinable.
  std::lock_guard<std::mutex> sperre(threadMutex_);
  if (thread_.joinable()) thread_.detach();
}

bool TThread::Starten() {
  std::lock_guard<std::mutex> sperre(threadMutex_);
  if (Status() != TThreadStatus::Erzeugt || thread_.joinable()) return false;
  status_.store(TThreadStatus::Laeuft, std::memory_order_release);
  try {
    thread_ = std::thread(&TThread::Ausfuehren, this);
  } catch (const std::system_error&) {
    // The system has no thread for us; the object stays unstarted.
    status_.store(TThreadStatus::Erzeugt, std::memory_order_release);
    return false;
  }
  return true;
}

void TThread::TerminierenAnfordern() {
  FlaggeSetzen();
  TerminierungWeitergeben();
}

void TThread::WartenAufEnde() {
  if (tAktuellerThread == this) return;
  std::lock_guard<std::mutex> sperre(threadMutex_);
  if (thread_.joinable()) thread_.join();
}

void TThread::PrioritaetSetzen(TPrioritaet prioritaet) {
  std::lock_guard<std::mutex> sperre(prioritaetMutex_);
  prioritaet_ = prioritaet;
  if (systemId_ != 0) PrioritaetAnwenden();
}

TPrioritaet TThread::Prioritaet() const {
  std::lock_guard<std::mutex> sperre(prioritaetMutex_);
  return prioritaet_;
}

void TThread::PrioritaetAnwenden() {
#if defined(__linux__)
  const int ziel = prioritaet_ == TPrioritaet::UnterNormal ? std::min(kBasisNice + 1, kHoechsterNice) : kBasisNice;
  NiceSetzen(systemId_, ziel);
#endif
}

void TThread::Ausfuehren() {
  tAktuellerThread = this;
  {
    std::lock_guard<std::mutex> sperre(prioritaetMutex_);
#if defined(__linux__)
    systemId_ = EigeneSystemId();
    if (prioritaet_ != TPrioritaet::Normal || NiceLesen(systemId_) != kBasisNice) PrioritaetAnwenden();
#endif
  }
  Run();
  {
    std::lock_guard<std::mutex> sperre(prioritaetMutex_);
    systemId_ = 0;
  }
  tAktuellerThread = nullptr;
  status_.store(TThreadStatus::Beendet, std::memory_order_release);
}
