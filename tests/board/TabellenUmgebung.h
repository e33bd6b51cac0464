// The board tests' global set-up: the tables are built once per test program, before
// any test runs, with a progress sink that records every call. The table-construction
// tests read the recording; every other test only needs the built tables.
#pragma once

#include <vector>

// One call of the progress sink: NextStage, or SetStagePercent with its percentage.
struct TFortschrittsMeldung {
  bool naechsteStufe = false;
  int prozent = 0;
  bool operator==(const TFortschrittsMeldung&) const = default;
};

// The calls made while this program built the tables.
const std::vector<TFortschrittsMeldung>& AufgezeichneterAufbau();

// Whether the tables were built by this set-up (and not before it).
bool AufbauAufgezeichnet();
