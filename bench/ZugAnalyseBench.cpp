// Benchmarks of the analysis: how long the move values of one position take as the board
// shows them (every legal move valued to depth 10 at 30 empties; every move exact at 18,
// 20 and 22 empties), and the review of a whole game at the default settings on one worker
// and on one per core. The positions come from one recorded game of two weak levels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "board/StellungText.h"
#include "eval/TabellenAufbau.h"
#include "game/Partie.h"
#include "game/PartieAnalyse.h"
#include "game/ZugAnalyse.h"
#include "game/ZugBewerter.h"

namespace {

// A game of levels 0 and 1 against each other, 64 entries with four passes.
constexpr const char* kPartie =
    "f5 d6 c5 f4 f3 g4 e3 e6 d7 c7 f6 c6 d3 g5 g6 c8 h6 h5 e7 g3 c4 f8 b6 f7 e8 d8 h4 h3 h2 b5 h7 c3 b7 a5 "
    "a4 b4 a3 b3 a6 e2 f2 a8 f1 c2 a2 d2 g7 a7 b8 a1 d1 b1 g8 h8 c1 e1 pass b2 pass g1 pass h1 pass g2";

TPartie Partie() {
  TabellenAufbauen();
  TPartie partie;
  TStellung stellung;
  stellung.Grundstellung();
  int farbe = 1;
  std::istringstream ein(kPartie);
  std::string text;
  while (ein >> text) {
    if (text == "pass") {
      partie.PassEintragen(farbe, TZeit(0), TZeit(0));
    } else {
      const int feld = 8 * (text[0] - 'a') + (text[1] - '1');
      partie.ZugEintragen(TZug{farbe, feld}, TZeit(0), TZeit(0));
      stellung.ZugAusfuehren(TZug{farbe, feld});
    }
    farbe = Gegner(farbe);
  }
  return partie;
}

// The position of the game with `leer` empties and the side to move there.
TStellungUndFarbe Stellung(int leer) {
  const TPartie partie = Partie();
  for (int k = 0; k <= partie.Anzahl(); ++k) {
    const TStellung s = partie.StellungBeiIndex(k);
    if (s.Leer() == leer && k < partie.Anzahl() && !partie.Eintrag(k + 1).pass) {
      return TStellungUndFarbe{s, partie.Eintrag(k + 1).farbe};
    }
  }
  std::abort();
}

// Until every legal move has a value at depth `tiefe`.
void BM_ZugwerteTiefe(benchmark::State& state) {
  const TStellungUndFarbe p = Stellung(static_cast<int>(state.range(0)));
  const int tiefe = static_cast<int>(state.range(1));
  TZugBewerter bewerter;
  for (auto _ : state) {
    bewerter.Beginnen(p.stellung, p.farbe);
    bewerter.Vertiefen(0, tiefe, [](const TZugWerte&) { return true; });
  }
  state.counters["visited"] = benchmark::Counter(static_cast<double>(bewerter.Besuche()));
}
BENCHMARK(BM_ZugwerteTiefe)->Args({30, 10})->Unit(benchmark::kMillisecond);

// Until every legal move has its exact value (the short midgame run first, as on the board).
void BM_ZugwerteExakt(benchmark::State& state) {
  const TStellungUndFarbe p = Stellung(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A fresh solver table each time, as for each new position on the board.
    TZugBewerter bewerter;
    bewerter.Beginnen(p.stellung, p.farbe);
    bewerter.Vertiefen(kExaktAbLeer, kAnalyseHoechstTiefe, [](const TZugWerte&) { return true; });
    benchmark::DoNotOptimize(bewerter.Besuche());
  }
}
BENCHMARK(BM_ZugwerteExakt)->Arg(18)->Arg(20)->Arg(22)->Unit(benchmark::kMillisecond);

// How long the analysis thread takes to leave a search when the position changes: from
// the new position's hand-over until the thread has begun it. Midgame (30 empties, well
// into its deepening) and exact phase (18 empties, solving).
void BM_ZugAnalyseWechsel(benchmark::State& state) {
  const int leer = static_cast<int>(state.range(0));
  const TStellungUndFarbe alt = Stellung(leer);
  const TStellungUndFarbe neu = Stellung(leer - 2);
  TZugAnalyse analyse(nullptr);
  for (auto _ : state) {
    analyse.Analysieren(alt.stellung, alt.farbe);
    // Well under way: a late depth, or the first exact values.
    while (analyse.Werte().tiefe < 8 && analyse.Werte().exakt == 0) std::this_thread::yield();
    const uint32_t begonnen = analyse.Begonnen();
    const auto start = std::chrono::steady_clock::now();
    analyse.Analysieren(neu.stellung, neu.farbe);
    while (analyse.Begonnen() == begonnen) std::this_thread::yield();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    analyse.Anhalten();
    analyse.WartenBisUntaetig(60000);
  }
}
BENCHMARK(BM_ZugAnalyseWechsel)->Arg(30)->Arg(18)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// The whole game at the default settings; 0 workers: one per core.
void BM_Pruefung(benchmark::State& state) {
  const TPartie partie = Partie();
  TPruefungsOptionen o;
  o.arbeiter = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                  : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (auto _ : state) {
    TPartieAnalyse analyse(partie, o);
    analyse.Ausfuehren();
    benchmark::DoNotOptimize(analyse.AnzahlFertig());
  }
  state.counters["workers"] = o.arbeiter;
}
BENCHMARK(BM_Pruefung)->Arg(1)->Arg(0)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
