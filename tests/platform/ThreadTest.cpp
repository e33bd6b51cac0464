// The thread class: one run per start, the termination request as seen by Run and by code
// that only holds the flag, waiting (twice, from two threads, from the thread itself),
// destruction in every state, and priorities checked on the nice value of the thread.
#include "platform/Thread.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

namespace {

// Spins politely until the flag is set.
void WartenBis(const std::atomic<bool>& flagge) {
  while (!flagge.load()) std::this_thread::yield();
}

int NiceVon(pid_t tid) {
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
  EXPECT_EQ(errno, 0) << "getpriority failed";
  return nice;
}

int EigenerNice() { return NiceVon(::gettid()); }

int UnterNormalVon(int nice) { return std::min(nice + 1, 19); }

// Whether this process may lower a thread's nice value again after raising it.
bool DarfNiceSenken() {
  bool darf = false;
  std::thread probe([&darf] {
    const int nice = EigenerNice();
    if (nice >= 19) return;
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice + 1) != 0) return;
    darf = ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice) == 0;
  });
  probe.join();
  return darf;
}

// Counts its runs and remembers on which thread it ran.
class TZaehlThread : public TThread {
 public:
  ~TZaehlThread() override { WartenAufEnde(); }
  std::atomic<int> laeufe{0};
  std::thread::id laufThread;

 protected:
  void Run() override {
    laufThread = std::this_thread::get_id();
    laeufe.fetch_add(1);
  }
};

// Polls the request flag it was handed, as a search polls its abort request.
int SucheBisAbbruch(const std::atomic<bool>& abbruch, std::atomic<bool>& gestartet) {
  int runden = 0;
  gestartet.store(true);
  while (!abbruch.load()) {
    ++runden;
    std::this_thread::yield();
  }
  return runden;
}

// Runs until termination is requested; publishes its system thread id and the nice value
// it saw at the start and, if asked, sets its own priority from inside.
class TWarteThread : public TThread {
 public:
  ~TWarteThread() override {
    TerminierenAnfordern();
    WartenAufEnde();
  }
  std::atomic<bool> gestartet{false};
  std::atomic<pid_t> tid{0};
  std::atomic<int> niceAmAnfang{0};
  std::atomic<int> niceNachEigenemSetzen{0};
  bool selbstUnterNormal = false;
  int runden = 0;

 protected:
  void Run() override {
    tid.store(::gettid());
    niceAmAnfang.store(EigenerNice());
    if (selbstUnterNormal) {
      PrioritaetSetzen(TPrioritaet::UnterNormal);
      niceNachEigenemSetzen.store(EigenerNice());
    }
    runden = SucheBisAbbruch(TerminierungsAnforderung(), gestartet);
  }
};

// Passes the request on to a flag of its own, as a search context keeps its abort request.
class TWeitergabeThread : public TThread {
 public:
  ~TWeitergabeThread() override {
    TerminierenAnfordern();
    WartenAufEnde();
  }
  std::atomic<bool> eigenerAbbruch{false};
  std::atomic<bool> gestartet{false};

 protected:
  void TerminierungWeitergeben() override { eigenerAbbruch.store(true); }
  void Run() override { SucheBisAbbruch(eigenerAbbruch, gestartet); }
};

// Waits for itself from inside Run; must come back at once.
class TSelbstWarteThread : public TThread {
 public:
  ~TSelbstWarteThread() override { WartenAufEnde(); }
  std::atomic<bool> zurueck{false};

 protected:
  void Run() override {
    WartenAufEnde();
    zurueck.store(true);
  }
};

// Touches only the base's flag after starting, so the base destructor may stop it.
class TNurBasisThread : public TThread {
 public:
  explicit TNurBasisThread(std::atomic<bool>& gestartet, std::atomic<bool>& beendet)
      : gestartet_(gestartet), beendet_(beendet) {}

 protected:
  void Run() override {
    std::atomic<bool>& beendet = beendet_;
    SucheBisAbbruch(TerminierungsAnforderung(), gestartet_);
    beendet.store(true);
  }

 private:
  std::atomic<bool>& gestartet_;
  std::atomic<bool>& beendet_;
};

TEST(ThreadTest, RunsOnceOnItsOwnThreadAndEnds) {
  TZaehlThread t;
  EXPECT_EQ(t.Status(), TThreadStatus::Erzeugt);
  EXPECT_FALSE(t.Laeuft());
  ASSERT_TRUE(t.Starten());
  EXPECT_FALSE(t.Starten()) << "a thread starts only once";
  t.WartenAufEnde();
  EXPECT_EQ(t.Status(), TThreadStatus::Beendet);
  EXPECT_FALSE(t.Laeuft());
  EXPECT_EQ(t.laeufe.load(), 1);
  EXPECT_NE(t.laufThread, std::this_thread::get_id());
  EXPECT_FALSE(t.Starten()) << "a finished thread does not start again";
  EXPECT_EQ(t.laeufe.load(), 1);
}

TEST(ThreadTest, RunSeesTheTerminationRequestThroughTheHandedFlag) {
  TWarteThread t;
  EXPECT_FALSE(t.IstTerminierungAngefordert());
  ASSERT_TRUE(t.Starten());
  WartenBis(t.gestartet);
  EXPECT_TRUE(t.Laeuft()) << "Run polls until the request";
  t.TerminierenAnfordern();
  EXPECT_TRUE(t.IstTerminierungAngefordert());
  EXPECT_TRUE(t.TerminierungsAnforderung().load());
  t.WartenAufEnde();
  EXPECT_EQ(t.Status(), TThreadStatus::Beendet);
}

TEST(ThreadTest, ADerivedThreadPassesTheRequestOnToItsOwnFlag) {
  TWeitergabeThread t;
  ASSERT_TRUE(t.Starten());
  WartenBis(t.gestartet);
  EXPECT_FALSE(t.eigenerAbbruch.load());
  t.TerminierenAnfordern();
  EXPECT_TRUE(t.eigenerAbbruch.load());
  t.WartenAufEnde();
  EXPECT_EQ(t.Status(), TThreadStatus::Beendet);
}

TEST(ThreadTest, ARequestBeforeTheStartEndsRunAtOnce) {
  TWarteThread t;
  t.TerminierenAnfordern();
  t.TerminierenAnfordern();
  ASSERT_TRUE(t.Starten());
  t.WartenAufEnde();
  EXPECT_EQ(t.runden, 0);
  EXPECT_EQ(t.Status(), TThreadStatus::Beendet);
}

TEST(ThreadTest, WaitingTwiceFromTwoThreadsAndFromItselfReturns) {
  TWarteThread t;
  ASSERT_TRUE(t.Starten());
  WartenBis(t.gestartet);
  std::atomic<int> zurueck{0};
  std::vector<std::thread> warter;
  for (int i = 0; i < 2; ++i) {
    warter.emplace_back([&] {
      t.WartenAufEnde();
      EXPECT_EQ(t.Status(), TThreadStatus::Beendet) << "a waiter returns only after the end";
      zurueck.fetch_add(1);
    });
  }
  t.TerminierenAnfordern();
  for (std::thread& w : warter) w.join();
  EXPECT_EQ(zurueck.load(), 2);
  t.WartenAufEnde();
  t.WartenAufEnde();

  TSelbstWarteThread selbst;
  ASSERT_TRUE(selbst.Starten());
  selbst.WartenAufEnde();
  EXPECT_TRUE(selbst.zurueck.load()) << "waiting for itself must not block the thread";
}

TEST(ThreadTest, WaitingForANeverStartedThreadReturns) {
  TZaehlThread t;
  t.WartenAufEnde();
  t.WartenAufEnde();
  EXPECT_EQ(t.Status(), TThreadStatus::Erzeugt);
  EXPECT_EQ(t.laeufe.load(), 0);
  EXPECT_FALSE(t.Fortsetzen()) << "nothing is ever suspended";
}

TEST(ThreadTest, DestructionInEveryState) {
  { TZaehlThread nieGestartet; }
  {
    TZaehlThread fertig;
    ASSERT_TRUE(fertig.Starten());
    fertig.WartenAufEnde();
  }
  {
    TZaehlThread nichtAbgewartet;
    ASSERT_TRUE(nichtAbgewartet.Starten());
  }
  std::atomic<bool> gestartet{false};
  std::atomic<bool> beendet{false};
  {
    TNurBasisThread laufend(gestartet, beendet);
    ASSERT_TRUE(laufend.Starten());
    WartenBis(gestartet);
  }
  EXPECT_TRUE(beendet.load()) << "the destructor requests termination and waits for the end";
}

TEST(ThreadTest, PriorityWishedBeforeTheStartAppliesWhenTheThreadBegins) {
  const int nice = EigenerNice();
  TWarteThread t;
  t.PrioritaetSetzen(TPrioritaet::UnterNormal);
  EXPECT_EQ(t.Prioritaet(), TPrioritaet::UnterNormal);
  EXPECT_EQ(EigenerNice(), nice) << "an unstarted thread leaves the caller alone";
  ASSERT_TRUE(t.Starten());
  WartenBis(t.gestartet);
  EXPECT_EQ(t.niceAmAnfang.load(), UnterNormalVon(nice));
  EXPECT_EQ(EigenerNice(), nice);
}

TEST(ThreadTest, PriorityChangesOfARunningThreadFromOutside) {
  const int nice = EigenerNice();
  const bool darfSenken = DarfNiceSenken();
  TWarteThread t;
  ASSERT_TRUE(t.Starten());
  WartenBis(t.gestartet);
  const pid_t tid = t.tid.load();
  EXPECT_EQ(NiceVon(tid), nice) << "a thread starts at its creator's priority";

  t.PrioritaetSetzen(TPrioritaet::UnterNormal);
  EXPECT_EQ(NiceVon(tid), UnterNormalVon(nice));
  EXPECT_EQ(EigenerNice(), nice) << "only the thread itself is lowered";
  t.PrioritaetSetzen(TPrioritaet::UnterNormal);
  EXPECT_EQ(NiceVon(tid), UnterNormalVon(nice)) << "one step below normal, not two";

  t.PrioritaetSetzen(TPrioritaet::Normal);
  EXPECT_EQ(t.Prioritaet(), TPrioritaet::Normal);
  if (darfSenken) {
    EXPECT_EQ(NiceVon(tid), nice);
  } else {
    EXPECT_EQ(NiceVon(tid), UnterNormalVon(nice)) << "a refused change leaves the value";
  }
  t.TerminierenAnfordern();
  t.WartenAufEnde();
}

TEST(ThreadTest, PriorityChangeFromInsideTheThread) {
  const int nice = EigenerNice();
  TWarteThread t;
  t.selbstUnterNormal = true;
  ASSERT_TRUE(t.Starten());
  WartenBis(t.gestartet);
  EXPECT_EQ(t.niceAmAnfang.load(), nice);
  EXPECT_EQ(t.niceNachEigenemSetzen.load(), UnterNormalVon(nice));
}

TEST(ThreadTest, PriorityChangesAfterTheEndTouchNothing) {
  const int nice = EigenerNice();
  TZaehlThread t;
  ASSERT_TRUE(t.Starten());
  t.WartenAufEnde();
  t.PrioritaetSetzen(TPrioritaet::UnterNormal);
  t.PrioritaetSetzen(TPrioritaet::Normal);
  t.PrioritaetSetzen(TPrioritaet::UnterNormal);
  EXPECT_EQ(t.Prioritaet(), TPrioritaet::UnterNormal);
  EXPECT_EQ(EigenerNice(), nice);
}

}  // namespace
