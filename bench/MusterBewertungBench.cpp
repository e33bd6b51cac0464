// The pattern evaluation: one evaluation from the two masks, one move's index update with
// the evaluation from the indices (what a search pays per node when it carries them),
// and loading the shipped weights file (ORVANDEL_PATTERNS names another). The positions
// are those of random games, from every phase.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "board/BitBrett.h"
#include "eval/MusterBewertung.h"

namespace {

std::string AusgelieferteMusterDatei() {
  if (const char* pfad = std::getenv("ORVANDEL_PATTERNS")) return pfad;
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / TMusterBewertung::kDatei).string();
}

// A position before a move, the move and its flips.
struct TSchritt {
  uint64_t eigen, gegner;
  int feld;
  uint64_t umgedreht;
};

// Every move of every node of the depth-3 trees below the positions with 30 empties of
// ten random games: the positions a midgame search meets (tree = true); or the positions
// of 100 random games, all phases mixed (their tables mostly out of the cache).
void BaumSchritte(uint64_t eigen, uint64_t gegner, int tiefe, std::vector<TSchritt>& aus) {
  uint64_t legal = TBitBrett::LegaleFelder(eigen, gegner);
  if (tiefe == 0 || legal == 0) return;
  for (; legal != 0; legal &= legal - 1) {
    const int feld = __builtin_ctzll(legal);
    const uint64_t umgedreht = TBitBrett::Umdrehungen(feld, eigen, gegner);
    aus.push_back({eigen, gegner, feld, umgedreht});
    BaumSchritte(gegner & ~umgedreht, eigen | umgedreht | (uint64_t{1} << feld), tiefe - 1, aus);
  }
}

const std::vector<TSchritt>& Schritte(bool baum = false) {
  static const std::vector<TSchritt> alle = [] {
    std::vector<TSchritt> s;
    std::mt19937 zufall(1);
    for (int partie = 0; partie < 100; ++partie) {
      uint64_t eigen = 0x0000000810000000ULL, gegner = 0x0000001008000000ULL;
      while (true) {
        uint64_t legal = TBitBrett::LegaleFelder(eigen, gegner);
        if (legal == 0) {
          std::swap(eigen, gegner);
          legal = TBitBrett::LegaleFelder(eigen, gegner);
          if (legal == 0) break;
        }
        int n = static_cast<int>(zufall() % static_cast<uint32_t>(__builtin_popcountll(legal)));
        while (n-- > 0) legal &= legal - 1;
        const int feld = __builtin_ctzll(legal);
        const uint64_t umgedreht = TBitBrett::Umdrehungen(feld, eigen, gegner);
        s.push_back({eigen, gegner, feld, umgedreht});
        const uint64_t neuEigen = eigen | umgedreht | (uint64_t{1} << feld);
        eigen = gegner & ~umgedreht;
        gegner = neuEigen;
      }
    }
    return s;
  }();
  static const std::vector<TSchritt> baeume = [] {
    std::vector<TSchritt> s;
    int wurzeln = 0;
    for (const TSchritt& x : alle) {
      if (64 - __builtin_popcountll(x.eigen | x.gegner) == 30 && wurzeln++ < 10) BaumSchritte(x.eigen, x.gegner, 3, s);
    }
    return s;
  }();
  return baum ? baeume : alle;
}

const TMusterBewertung* Gewichte(benchmark::State& state) {
  static TMusterBewertung bewertung;
  static std::string fehler;
  static const bool gut = bewertung.Laden(AusgelieferteMusterDatei(), fehler);
  if (!gut) state.SkipWithError(fehler.c_str());
  return gut ? &bewertung : nullptr;
}

void BM_MusterBewertenNeu(benchmark::State& state) {
  const TMusterBewertung* b = Gewichte(state);
  if (b == nullptr) return;
  const std::vector<TSchritt>& s = Schritte(state.range(0) != 0);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(b->Bewerten(s[i].eigen, s[i].gegner));
    if (++i == s.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// The move's update of both views, then the evaluation of the position after it.
void BM_MusterZugUndBewerten(benchmark::State& state) {
  const TMusterBewertung* b = Gewichte(state);
  if (b == nullptr) return;
  const std::vector<TSchritt>& s = Schritte(state.range(0) != 0);
  std::vector<TMusterIndizes> indizes(s.size());
  for (size_t k = 0; k < s.size(); ++k) TMusterBewertung::IndizesBerechnen(s[k].eigen, s[k].gegner, indizes[k]);
  size_t i = 0;
  TMusterIndizes nachher;
  for (auto _ : state) {
    const TSchritt& x = s[i];
    TMusterBewertung::ZugAnwenden(indizes[i], x.feld, x.umgedreht, nachher);
    const uint64_t eigen = x.gegner & ~x.umgedreht, gegner = x.eigen | x.umgedreht | (uint64_t{1} << x.feld);
    benchmark::DoNotOptimize(b->Bewerten(nachher, eigen, gegner));
    if (++i == s.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_MusterIndizesNeu(benchmark::State& state) {
  const std::vector<TSchritt>& s = Schritte();
  size_t i = 0;
  TMusterIndizes ind;
  for (auto _ : state) {
    TMusterBewertung::IndizesBerechnen(s[i].eigen, s[i].gegner, ind);
    benchmark::DoNotOptimize(ind);
    if (++i == s.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_MusterLaden(benchmark::State& state) {
  for (auto _ : state) {
    TMusterBewertung b;
    std::string fehler;
    if (!b.Laden(AusgelieferteMusterDatei(), fehler)) {
      state.SkipWithError(fehler.c_str());
      return;
    }
    benchmark::DoNotOptimize(b);
  }
}

}  // namespace

BENCHMARK(BM_MusterBewertenNeu)->ArgName("tree")->Arg(0)->Arg(1);
BENCHMARK(BM_MusterZugUndBewerten)->ArgName("tree")->Arg(0)->Arg(1);
BENCHMARK(BM_MusterIndizesNeu);
BENCHMARK(BM_MusterLaden)->Unit(benchmark::kMillisecond);
