// Benchmarks of the board model and the evaluation: table construction, making moves (and
// making them with the turned discs known, as the searches do), legality over all squares
// and as one mask, Bewertung, perft.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/BitBrett.h"
#include "board/Perft.h"
#include "board/Stellung.h"
#include "eval/TabellenAufbau.h"

namespace {

// Positions of random games, 20 to 50 empties, with a legal move for the side to move.
struct TStichprobe {
  TStellung stellung;
  int farbe;
  TZug zug;
  uint64_t umgedreht;  // the discs the move turns
};

const std::vector<TStichprobe>& Stichproben() {
  static const std::vector<TStichprobe> proben = [] {
    TabellenAufbauen();
    std::vector<TStichprobe> v;
    std::mt19937 zufall(12345);
    while (v.size() < 1000) {
      TStellung s;
      s.Grundstellung();
      int farbe = kFarbe1;
      const int ziel = 10 + static_cast<int>(zufall() % 31);
      for (int ply = 0; ply < ziel; ++ply) {
        std::vector<int> zuege;
        for (int f = 0; f < 64; ++f)
          if (s.IstLegal(f, farbe)) zuege.push_back(f);
        if (zuege.empty()) break;
        s.ZugAusfuehren({farbe, zuege[zufall() % zuege.size()]});
        farbe = Gegner(farbe);
      }
      std::vector<int> zuege;
      for (int f = 0; f < 64; ++f)
        if (s.IstLegal(f, farbe)) zuege.push_back(f);
      if (zuege.empty()) continue;
      const TZug zug{farbe, zuege[zufall() % zuege.size()]};
      uint64_t eigen = 0, gegner = 0;
      s.Steine(farbe, eigen, gegner);
      v.push_back({s, farbe, zug, TBitBrett::Umdrehungen(zug.feld, eigen, gegner)});
    }
    return v;
  }();
  return proben;
}

void BM_TabellenAufbau(benchmark::State& state) {
  // The tables are built once per process; this measures that first build.
  for (auto _ : state) {
    TabellenAufbauen();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TabellenAufbau)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ZugAusfuehren(benchmark::State& state) {
  const auto& proben = Stichproben();
  size_t i = 0;
  for (auto _ : state) {
    const TStichprobe& p = proben[i++ % proben.size()];
    TStellung kind = p.stellung;
    kind.ZugAusfuehren(p.zug);
    benchmark::DoNotOptimize(kind.steine1);
  }
}
BENCHMARK(BM_ZugAusfuehren);

void BM_ZugAusfuehrenMit(benchmark::State& state) {
  const auto& proben = Stichproben();
  size_t i = 0;
  for (auto _ : state) {
    const TStichprobe& p = proben[i++ % proben.size()];
    TStellung kind = p.stellung;
    kind.ZugAusfuehrenMit(p.zug, p.umgedreht);
    benchmark::DoNotOptimize(kind.steine1);
  }
}
BENCHMARK(BM_ZugAusfuehrenMit);

void BM_LegaleFelder(benchmark::State& state) {
  const auto& proben = Stichproben();
  size_t i = 0;
  for (auto _ : state) {
    const TStichprobe& p = proben[i++ % proben.size()];
    benchmark::DoNotOptimize(p.stellung.LegaleFelder(p.farbe));
  }
}
BENCHMARK(BM_LegaleFelder);

void BM_IstLegalAlleFelder(benchmark::State& state) {
  const auto& proben = Stichproben();
  size_t i = 0;
  for (auto _ : state) {
    const TStichprobe& p = proben[i++ % proben.size()];
    int n = 0;
    for (int f = 0; f < 64; ++f) n += p.stellung.IstLegal(gFelder[f], p.farbe);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_IstLegalAlleFelder);

void BM_BewertungWarm(benchmark::State& state) {
  // Same position over and over: its values stay in the nearest cache.
  const TStellung s = Stichproben()[0].stellung;
  for (auto _ : state) benchmark::DoNotOptimize(s.Bewertung());
}
BENCHMARK(BM_BewertungWarm);

void BM_BewertungGemischt(benchmark::State& state) {
  // Positions of varying empties: values from many rows of the block.
  const auto& proben = Stichproben();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(proben[i++ % proben.size()].stellung.Bewertung());
}
BENCHMARK(BM_BewertungGemischt);

void BM_Perft(benchmark::State& state) {
  TabellenAufbauen();
  TStellung s;
  s.Grundstellung();
  uint64_t blaetter = 0;
  for (auto _ : state) blaetter += Perft(s, kFarbe1, static_cast<int>(state.range(0)));
  state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(blaetter), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
