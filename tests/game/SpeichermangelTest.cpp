// The out-of-memory handler: its message, Retry returning for another try, Cancel and a
// missing box ending with exit code 1, a box that runs out of memory itself, the installed
// new-handler on a real failing allocation, and allocations allowed to fail.
#include "game/Speichermangel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

#include "SpielerTestHilfen.h"

namespace {

using namespace spielerhilfen;

std::vector<int> gExitCodes;
void ExitAufzeichnen(int code) { gExitCodes.push_back(code); }

// More than any machine can give.
constexpr size_t kZuViel = size_t{1} << 60;

class SpeichermangelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gExitCodes.clear();
    vorher_ = std::get_new_handler();
  }
  void TearDown() override { std::set_new_handler(vorher_); }

  std::new_handler vorher_ = nullptr;
};

TEST_F(SpeichermangelTest, RetryReturnsWithoutEnding) {
  TTestBox box;
  box.sonst = TBoxAntwort::Wiederholen;
  SpeichermangelBehandeln(&box, &ExitAufzeichnen);
  ASSERT_EQ(box.aufrufe.size(), 1u);
  EXPECT_EQ(box.aufrufe[0].text,
            "You need at least 16 MB (virtual, better physical) memory to use Orvandel. This does not include memory "
            "needed for hash tables. Please exit other programs.");
  EXPECT_EQ(box.aufrufe[0].knoepfe, TBoxKnoepfe::WiederholenAbbrechen);
  EXPECT_EQ(box.aufrufe[0].symbol, TBoxSymbol::Fehler);
  EXPECT_TRUE(gExitCodes.empty());
}

TEST_F(SpeichermangelTest, CancelOrNoBoxEndsWithExitCodeOne) {
  TTestBox box;
  box.sonst = TBoxAntwort::Abbrechen;
  SpeichermangelBehandeln(&box, &ExitAufzeichnen);
  EXPECT_EQ(box.aufrufe.size(), 1u);
  EXPECT_EQ(gExitCodes, std::vector<int>{1});

  SpeichermangelBehandeln(nullptr, &ExitAufzeichnen);
  EXPECT_EQ(gExitCodes, (std::vector<int>{1, 1}));
}

TEST_F(SpeichermangelTest, CancelEndsTheProgram) {
  EXPECT_EXIT(
      {
        TTestBox box;
        box.sonst = TBoxAntwort::Abbrechen;
        SpeichermangelBehandeln(&box, &ProgrammBeenden);
      },
      ::testing::ExitedWithCode(1), "");
}

// A box that needs memory itself while it is up: the handler runs again inside it.
class TSpeicherloseBox : public TTestBox {
 public:
  TBoxAntwort Zeigen(const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol symbol) override {
    if (aufrufe.empty()) SpeichermangelBehandeln(this, &ExitAufzeichnen);
    return TTestBox::Zeigen(text, knoepfe, symbol);
  }
};

TEST_F(SpeichermangelTest, ABoxOutOfMemoryItselfEndsInsteadOfAskingAgain) {
  TSpeicherloseBox box;
  box.sonst = TBoxAntwort::Wiederholen;
  SpeichermangelBehandeln(&box, &ExitAufzeichnen);
  EXPECT_EQ(gExitCodes, std::vector<int>{1});
  EXPECT_EQ(box.aufrufe.size(), 1u) << "the nested call shows no second box";
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Gives up after its first call, so that a failing allocation can end in bad_alloc.
void ExitUndHandlerEntfernen(int code) {
  gExitCodes.push_back(code);
  std::set_new_handler(nullptr);
}
#endif

TEST_F(SpeichermangelTest, InstalledHandlerAsksUntilTheUserCancels) {
  TTestBox box;
  box.antworten = {TBoxAntwort::Wiederholen, TBoxAntwort::Abbrechen};
  const std::new_handler alt = SpeichermangelHandlerInstallieren(&box, &ExitAufzeichnen);
  EXPECT_EQ(alt, vorher_);
  const std::new_handler handler = std::get_new_handler();
  ASSERT_NE(handler, nullptr);
  handler();
  EXPECT_TRUE(gExitCodes.empty()) << "Retry";
  handler();
  EXPECT_EQ(gExitCodes, std::vector<int>{1}) << "Cancel";
  EXPECT_EQ(box.aufrufe.size(), 2u);
}

TEST_F(SpeichermangelTest, AFailingAllocationIsTriedAgainAfterEachRetry) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers refuse huge allocations before any handler runs";
#else
  TTestBox box;
  box.antworten = {TBoxAntwort::Wiederholen, TBoxAntwort::Wiederholen, TBoxAntwort::Abbrechen};
  SpeichermangelHandlerInstallieren(&box, &ExitUndHandlerEntfernen);
  EXPECT_THROW(::operator delete(::operator new(kZuViel)), std::bad_alloc);
  EXPECT_EQ(box.aufrufe.size(), 3u) << "each Retry tries the allocation again";
  EXPECT_EQ(gExitCodes, std::vector<int>{1});
#endif
}

TEST_F(SpeichermangelTest, AllocationsAllowedToFailDoNotAsk) {
  TTestBox box;
  box.sonst = TBoxAntwort::Abbrechen;
  SpeichermangelHandlerInstallieren(&box, &ExitAufzeichnen);
  const std::new_handler handler = std::get_new_handler();
  ASSERT_NE(handler, nullptr);
  {
    TSpeicherDarfFehlen darfFehlen;
    EXPECT_TRUE(TSpeicherDarfFehlen::Aktiv());
    EXPECT_THROW(handler(), std::bad_alloc);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_EQ(::operator new(kZuViel, std::nothrow), nullptr);
#endif
  }
  EXPECT_FALSE(TSpeicherDarfFehlen::Aktiv());
  EXPECT_TRUE(box.aufrufe.empty());
  EXPECT_TRUE(gExitCodes.empty());
  handler();
  EXPECT_EQ(box.aufrufe.size(), 1u) << "outside the scope the handler asks again";
  EXPECT_EQ(gExitCodes, std::vector<int>{1});
}

}  // namespace
