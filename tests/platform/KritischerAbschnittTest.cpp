// The re-entrant critical section: the owner enters again, other threads are kept out
// until the owner has left as often as it entered, and counts under it are exact.
#include "platform/KritischerAbschnitt.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// Whether another thread could enter the section right now.
bool FremderKommtHinein(TKritischerAbschnitt& abschnitt) {
  bool hinein = false;
  std::thread fremd([&] {
    hinein = abschnitt.VersuchenZuBetreten();
    if (hinein) abschnitt.Verlassen();
  });
  fremd.join();
  return hinein;
}

TEST(KritischerAbschnittTest, TheOwnerEntersAgainAndOthersWaitUntilTheLastLeave) {
  TKritischerAbschnitt abschnitt;
  EXPECT_TRUE(FremderKommtHinein(abschnitt));
  {
    TKritischerAbschnitt::TSperre aussen(abschnitt);
    {
      TKritischerAbschnitt::TSperre innen(abschnitt);
      ASSERT_TRUE(abschnitt.VersuchenZuBetreten()) << "the owner may always enter again";
      abschnitt.Verlassen();
      EXPECT_FALSE(FremderKommtHinein(abschnitt));
    }
    EXPECT_FALSE(FremderKommtHinein(abschnitt)) << "still held once";
  }
  EXPECT_TRUE(FremderKommtHinein(abschnitt));
}

TEST(KritischerAbschnittTest, CountsUnderTheSectionAreExact) {
  constexpr int kThreads = 4;
  constexpr int kRunden = 20000;
  TKritischerAbschnitt abschnitt;
  long zaehler = 0;  // deliberately not atomic
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRunden; ++i) {
        TKritischerAbschnitt::TSperre sperre(abschnitt);
        std::unique_lock<TKritischerAbschnitt> nochmal(abschnitt);  // re-entered as a Lockable
        ++zaehler;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(zaehler, long{kThreads} * kRunden);
}

}  // namespace
