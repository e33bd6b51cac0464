// Benchmarks of the opening book: loading a sorted file of 100 000 records, and lookups
// of positions from random games (half of them in the book).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "board/Stellung.h"
#include "eval/TabellenAufbau.h"
#include "game/Eroeffnungsbuch.h"

namespace {

constexpr int kBuchSaetze = 100000;

// A sorted book file in the temporary folder, written once and removed at exit.
class TBuchDatei {
 public:
  TBuchDatei() {
    std::random_device zufall;
    pfad = (std::filesystem::temp_directory_path() / ("orvandel-buchbench-" + std::to_string(zufall()) + ".dat")).string();
    std::mt19937 erzeuger(42);
    TEroeffnungsbuch buch;
    std::vector<TBuchEntry> eintraege(kBuchSaetze);
    for (int i = 0; i < kBuchSaetze; ++i) {
      for (uint32_t& w : eintraege[i].schluessel) w = static_cast<uint32_t>(erzeuger());
      eintraege[i].tiefe = static_cast<int32_t>(erzeuger() % 30);
      eintraege[i].wert = static_cast<int32_t>(erzeuger() % 4000) - 2000;
    }
    std::sort(eintraege.begin(), eintraege.end());
    for (const TBuchEntry& e : eintraege) buch.Einfuegen(e);
    buch.Speichern(pfad);
  }
  ~TBuchDatei() {
    std::error_code fehler;
    std::filesystem::remove(pfad, fehler);
  }
  std::string pfad;
};

const TBuchDatei& BuchDatei() {
  static const TBuchDatei datei;
  return datei;
}

void BM_BuchLaden(benchmark::State& state) {
  const std::string& pfad = BuchDatei().pfad;
  for (auto _ : state) {
    TEroeffnungsbuch buch;
    const bool ok = buch.Laden(pfad);
    benchmark::DoNotOptimize(ok);
    if (buch.Anzahl() != kBuchSaetze) state.SkipWithError("wrong record count");
  }
  state.SetItemsProcessed(state.iterations() * kBuchSaetze);
}
BENCHMARK(BM_BuchLaden)->Unit(benchmark::kMillisecond);

struct TFrage {
  TStellung stellung;
  int farbe;
};

// Positions of random games with the side to move; every second one goes into the book.
struct TSuchAufbau {
  TEroeffnungsbuch buch;
  std::vector<TFrage> fragen;

  TSuchAufbau() {
    TabellenAufbauen();
    buch.Laden(BuchDatei().pfad);
    std::mt19937 zufall(777);
    while (fragen.size() < 4096) {
      TStellung s;
      s.Grundstellung();
      int farbe = kFarbe1;
      const int ziel = static_cast<int>(zufall() % 30);
      for (int ply = 0; ply < ziel; ++ply) {
        std::vector<int> zuege;
        for (int f = 0; f < 64; ++f)
          if (s.IstLegal(f, farbe)) zuege.push_back(f);
        if (zuege.empty()) break;
        s.ZugAusfuehren({farbe, zuege[zufall() % zuege.size()]});
        farbe = Gegner(farbe);
      }
      if (fragen.size() % 2 == 0) buch.Einfuegen({TEroeffnungsbuch::Schluessel(s, farbe), 10, 0});
      fragen.push_back({s, farbe});
    }
  }
};

TSuchAufbau& SuchAufbau() {
  static TSuchAufbau aufbau;
  return aufbau;
}

void BM_BuchSuchen(benchmark::State& state) {
  TSuchAufbau& a = SuchAufbau();
  size_t i = 0;
  int64_t gefunden = 0;
  for (auto _ : state) {
    const TFrage& f = a.fragen[i++ % a.fragen.size()];
    gefunden += a.buch.Suchen(f.stellung, f.farbe);
  }
  benchmark::DoNotOptimize(gefunden);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuchSuchen);

void BM_BuchSchluessel(benchmark::State& state) {
  TSuchAufbau& a = SuchAufbau();
  size_t i = 0;
  for (auto _ : state) {
    const TFrage& f = a.fragen[i++ % a.fragen.size()];
    benchmark::DoNotOptimize(TEroeffnungsbuch::Schluessel(f.stellung, f.farbe));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuchSchluessel);

}  // namespace
