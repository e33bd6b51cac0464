// Benchmarks of the analysis solver: the first three lines of bench/endgame-bench.txt
// (20 and 22 empties) on one thread, and the first line on several threads. Each solve gets
// a fresh table (made outside the timing). Counters: nodes per solve and per second. The
// CLI's `solve FILE --analysis` gives the same figures for all ten lines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "board/StellungText.h"
#include "eval/TabellenAufbau.h"
#include "search/AnalyseLoeser.h"

namespace {

constexpr const char* kStellungen[] = {
    "O--OOOOX-OOOOOOXOOXXOOOXOOXOOOXXOOOOOOXX---OOOOX----O--X-------- X",
    "-OOOOO----OOOOX--OOOOOO-XXXXXOO--XXOOX--OOXOXX----OXXO---OOO--O- X",
    "--OOO-------XX-OOOOOOXOO-OOOOXOOX-OOOXXO---OOXOO---OOOXO--OOOO-- X",
};

TAnalyseSeiten Seiten(const char* text) {
  TabellenAufbauen();
  TStellungUndFarbe p;
  std::string fehler;
  if (!StellungLesen(text, p, fehler, /*restErlaubt=*/true)) std::abort();
  return TAnalyseLoeser::Seiten(p.stellung, p.farbe);
}

void Solve(benchmark::State& state, int zeile, int threads) {
  const TAnalyseSeiten seiten = Seiten(kStellungen[zeile]);
  uint64_t knoten = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto loeser = std::make_unique<TAnalyseLoeser>();
    loeser->ThreadsSetzen(threads);
    state.ResumeTiming();
    const TAnalyseErgebnis e = loeser->Loesen(seiten);
    benchmark::DoNotOptimize(e.wert);
    knoten += e.knoten;
    state.PauseTiming();
    loeser.reset();
    state.ResumeTiming();
  }
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(knoten), benchmark::Counter::kAvgIterations);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(knoten), benchmark::Counter::kIsRate);
}

void BM_AnalyseLoeser(benchmark::State& state) { Solve(state, static_cast<int>(state.range(0)), 1); }
BENCHMARK(BM_AnalyseLoeser)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyseLoeserThreads(benchmark::State& state) { Solve(state, 0, static_cast<int>(state.range(0))); }
BENCHMARK(BM_AnalyseLoeserThreads)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
