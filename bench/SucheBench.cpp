// Benchmarks of the node searches: the midgame search deepened to a fixed depth as the
// root iterates (aged table, ProbCut), and the end-game solver's exact solve of public
// test positions with 14 and 16 empties. Counters: inner nodes and visited positions
// (nodes + leaves) per second, and the totals, which work as a signature of the search.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "board/StellungText.h"
#include "eval/TabellenAufbau.h"
#include "search/EndspielSuche.h"
#include "search/MittelspielSuche.h"
#include "search/SuchKonstanten.h"

namespace {

// Positions of seeded random games with 42, 36, 30 and 24 empties.
constexpr const char* kMittelspielStellungen[] = {
    "-------------X---X--X--X-OXOO-X--OOXOOO---X-XO-----XOX-----O---- X",
    "--------O-------OXXX----O-XXX-O--OXXXO-O--X-O-O--OOOOOX---X-O-O- X",
    "--OXX---XX-OOOO--XXOOOOOOOOOOO--XOOXX----XO-XX------XX--------X- X",
    "-X-X-OX---XXXO---O-XXO-X--XXOOXX-X-OOOOX--X-OOXX--OOOXO---OOXX-O X",
};

// Public end-game test positions of tests/data/endgame-public.txt: 14 empties (the first
// four) and 16 (the last two).
constexpr const char* kEndspielStellungen[] = {
    "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X",
    "-XXXXXX---XOOOO--XOXXOOX-OOOOOOOOOOOXXOOOOOXXOOX--XXOO----XXXXX- X",
    "----OX----OOXX---OOOXX-XOOXXOOOOOXXOXXOOOXXXOOOOOXXXXOXO--OOOOOX X",
    "-XXXXXX-X-XXXOO-XOXXXOOXXXOXOOOX-OXOOXXX--OOOXXX--OOXX----XOXXO- X",
};

constexpr const char* kEndspielStellungen16[] = {
    "--XXXXX--OOOXX---OOOXXXX-OXOXOXXOXXXOXXX--XOXOXX--OXOOO--OOOOO-- X",
    "--XXXXX---OOOX---XOOXXXX-OOOOOOOOOOXXXOOOOOXXOOX--XXOO----XXXXX- X",
};

TStellungUndFarbe Lesen(const char* text) {
  TabellenAufbauen();
  TStellungUndFarbe p;
  std::string fehler;
  if (!StellungLesen(text, p, fehler, /*restErlaubt=*/true)) std::abort();
  return p;
}

void Raten(benchmark::State& state, uint64_t knoten, uint64_t blaetter) {
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(knoten), benchmark::Counter::kIsRate);
  state.counters["visited/s"] =
      benchmark::Counter(static_cast<double>(knoten + blaetter), benchmark::Counter::kIsRate);
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(knoten), benchmark::Counter::kAvgIterations);
  state.counters["leaves"] = benchmark::Counter(static_cast<double>(blaetter), benchmark::Counter::kAvgIterations);
}

// Iterations 2, 4, 6, 8 with the table aged in between, as the root runs them; clearing
// and ageing the table are not timed.
void BM_Mittelspiel(benchmark::State& state) {
  const TStellungUndFarbe p = Lesen(kMittelspielStellungen[state.range(0)]);
  constexpr int kTiefe = 8;
  THashTable tabelle(1u << 18);
  uint64_t knoten = 0, blaetter = 0;
  for (auto _ : state) {
    TSuchKontext k;
    k.wurzel = p.stellung;
    k.farbe = p.farbe;
    k.hashIndex = 3;
    k.tabelle = &tabelle;
    k.Zuruecksetzen();
    k.ReihenfolgeBauen();
    state.PauseTiming();
    tabelle.Clear();
    state.ResumeTiming();
    TZug zug = kNullZug;
    int32_t wert = 0;
    for (int tiefe = 2; tiefe <= kTiefe; tiefe += 2) {
      // Ageing the table belongs to the root, not to the nodes.
      state.PauseTiming();
      tabelle.Age(false);
      state.ResumeTiming();
      const bool letzte = tiefe == kTiefe;
      const TSuchGrenzen grenzen{5, letzte ? 4 : 3, letzte ? 2 : 1};
      wert = MittelspielSuche(k, k.wurzel, false, p.farbe, zug, tiefe, -kUnendlich, kUnendlich, grenzen);
    }
    benchmark::DoNotOptimize(wert);
    knoten += k.knoten;
    blaetter += k.blaetter;
  }
  Raten(state, knoten, blaetter);
}
BENCHMARK(BM_Mittelspiel)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void Loesen(benchmark::State& state, const char* text, uint32_t eintraege) {
  const TStellungUndFarbe p = Lesen(text);
  THashTable tabelle(eintraege == 0 ? 2 : eintraege);
  uint64_t knoten = 0, blaetter = 0;
  for (auto _ : state) {
    TSuchKontext k;
    k.wurzel = p.stellung;
    k.farbe = p.farbe;
    k.hashIndex = eintraege == 0 ? 0 : 5;
    k.tabelle = eintraege == 0 ? nullptr : &tabelle;
    k.Zuruecksetzen();
    k.ReihenfolgeBauen();
    state.PauseTiming();
    tabelle.Clear();
    state.ResumeTiming();
    const TEndspielStellung brett(k.wurzel);
    TZug zug = kNullZug;
    benchmark::DoNotOptimize(EndspielSuche(k, brett, false, p.farbe, zug, -6400, 6400));
    knoten += k.knoten;
    blaetter += k.blaetter;
  }
  Raten(state, knoten, blaetter);
  state.counters["filled"] = static_cast<double>(tabelle.Belegt()) / tabelle.FuellGrenze();
}

void BM_Endspiel14(benchmark::State& state) {
  Loesen(state, kEndspielStellungen[state.range(0)], 1u << 20);
}
BENCHMARK(BM_Endspiel14)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Endspiel14KleineTabelle(benchmark::State& state) {
  Loesen(state, kEndspielStellungen[state.range(0)], 1u << 16);
}
BENCHMARK(BM_Endspiel14KleineTabelle)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_Endspiel14OhneTabelle(benchmark::State& state) { Loesen(state, kEndspielStellungen[state.range(0)], 0); }
BENCHMARK(BM_Endspiel14OhneTabelle)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_Endspiel16(benchmark::State& state) {
  Loesen(state, kEndspielStellungen16[state.range(0)], 1u << 20);
}
BENCHMARK(BM_Endspiel16)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
