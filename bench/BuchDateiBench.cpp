// Benchmark of loading the shipped opening book data/Book.dat as the program does at
// start-up (found next to this source, or through ORVANDEL_BOOK); the record count is
// reported as a counter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/Eroeffnungsbuch.h"

namespace {

std::string AusgelieferteBuchDatei() {
  if (const char* pfad = std::getenv("ORVANDEL_BOOK")) return pfad;
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "Book.dat").string();
}

void BM_BuchLadenAusgeliefert(benchmark::State& state) {
  const std::string pfad = AusgelieferteBuchDatei();
  int32_t anzahl = 0;
  for (auto _ : state) {
    TEroeffnungsbuch buch;
    if (!buch.Laden(pfad)) {
      state.SkipWithError(("cannot read " + pfad).c_str());
      return;
    }
    anzahl = buch.Anzahl();
    benchmark::DoNotOptimize(anzahl);
  }
  state.counters["records"] = anzahl;
  state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_BuchLadenAusgeliefert)->Unit(benchmark::kMillisecond);

}  // namespace
