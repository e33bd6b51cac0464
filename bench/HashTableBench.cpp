// Benchmarks of the transposition table with random positions, on the 1.75 MB and the
// 56 MB table: a node's probe, window narrowing where the position is found, and store
// (Sondieren, NarrowWindow, StoreNachSonde), also on a table at its fill limit (where a
// long solve spends most of its time); and Store alone, as a midgame node that only stores.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "search/HashTable.h"
#include "search/HashTableGenerator.h"

namespace {

struct TProbePosition {
  uint32_t hash;
  TSchluessel schluessel;
  int farbe;
};

// Random positions; about half of them are met twice, like transpositions in a search.
std::vector<TProbePosition> Positionen(size_t anzahl) {
  std::mt19937 gen(2024);
  auto zufall = [&gen] { return static_cast<uint32_t>(gen()); };
  std::vector<TProbePosition> v;
  v.reserve(anzahl);
  while (v.size() < anzahl) {
    if (v.size() > 16 && zufall() % 2 == 0) {
      v.push_back(v[zufall() % v.size()]);
      continue;
    }
    TProbePosition p{zufall(), {zufall(), zufall(), zufall(), zufall() | 1}, 1 + static_cast<int>(zufall() % 2)};
    v.push_back(p);
  }
  return v;
}

// The store of a midgame node that stores without probing (below the probe depth): Store
// probes for the position itself.
void Store(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  const std::vector<TProbePosition> positionen = Positionen(1 << 20);
  THashTable tabelle(THashTableGenerator::EintraegeFuer(index));
  size_t n = 0;
  for (auto _ : state) {
    const TProbePosition& p = positionen[n];
    if (++n == positionen.size()) n = 0;
    const int32_t wert = static_cast<int32_t>(p.hash % 401) - 200;
    tabelle.Store(p.hash, p.schluessel, p.farbe, static_cast<int32_t>(p.hash % 64), wert, -100, 100,
                  kUnbegrenztUnten, kUnbegrenztOben);
    // A move's search starts with a cleared table; clear when it is full.
    if (tabelle.Belegt() == tabelle.FuellGrenze()) tabelle.Clear();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(index == 1 ? "1.75 MB" : "56 MB");
}

BENCHMARK(Store)->Arg(1)->Arg(6);

// Arguments: size index, and 1 for a table kept at its fill limit (filled once before).
void SondierenUndStore(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  const bool voll = state.range(1) != 0;
  const std::vector<TProbePosition> positionen = Positionen(1 << 20);
  THashTable tabelle(THashTableGenerator::EintraegeFuer(index));
  std::mt19937 gen(7);
  while (voll && tabelle.Belegt() < tabelle.FuellGrenze()) {
    const TSchluessel k{static_cast<uint32_t>(gen()), static_cast<uint32_t>(gen()), static_cast<uint32_t>(gen()), 1};
    tabelle.Store(static_cast<uint32_t>(gen()), k, 1, 0, 0, -100, 100, kUnbegrenztUnten, kUnbegrenztOben);
  }
  size_t n = 0;
  int64_t gefunden = 0;
  for (auto _ : state) {
    const TProbePosition& p = positionen[n];
    if (++n == positionen.size()) n = 0;
    const THashTable::TSonde sonde = tabelle.Sondieren(p.hash, p.schluessel, p.farbe);
    TFenster w{kUnbegrenztUnten, kUnbegrenztOben, -100, 100};
    if (sonde.gefunden) {
      w = tabelle.NarrowWindow(-100, 100);
      ++gefunden;
    }
    const int32_t wert = static_cast<int32_t>(p.hash % 401) - 200;
    tabelle.StoreNachSonde(sonde, p.schluessel, p.farbe, static_cast<int32_t>(p.hash % 64), wert, w.alpha, w.beta,
                           w.unten, w.oben);
    if (!voll && tabelle.Belegt() == tabelle.FuellGrenze()) tabelle.Clear();
  }
  benchmark::DoNotOptimize(gefunden);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(index == 1 ? "1.75 MB" : "56 MB") + (voll ? ", full" : ""));
}

BENCHMARK(SondierenUndStore)->Args({1, 0})->Args({6, 0})->Args({1, 1})->Args({6, 1});

}  // namespace
