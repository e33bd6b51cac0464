// Global test environment: builds the tables with a recording progress sink.
#include "TabellenUmgebung.h"

#include <gtest/gtest.h>

#include "eval/TabellenAufbau.h"

namespace {

std::vector<TFortschrittsMeldung> gMeldungen;
bool gAufgezeichnet = false;

class TAufzeichnendeAnzeige : public TFortschrittsAnzeige {
 public:
  void NextStage() override { gMeldungen.push_back({true, 0}); }
  void SetStagePercent(int prozent) override { gMeldungen.push_back({false, prozent}); }
};

class TTabellenUmgebung : public ::testing::Environment {
 public:
  void SetUp() override {
    // Repeated runs (--gtest_repeat) set up again; the recording stays the first one.
    if (TabellenGebaut()) return;
    TAufzeichnendeAnzeige anzeige;
    TabellenAufbauen(&anzeige);
    gAufgezeichnet = true;
  }
};

[[maybe_unused]] ::testing::Environment* const kUmgebung =
    ::testing::AddGlobalTestEnvironment(new TTabellenUmgebung);

}  // namespace

const std::vector<TFortschrittsMeldung>& AufgezeichneterAufbau() { return gMeldungen; }
bool AufbauAufgezeichnet() { return gAufgezeichnet; }
