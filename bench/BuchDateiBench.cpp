// Benchmark of loading the shipped opening book data/Book.dat as the program does at
// start-up (found next to this source, or through ORVANDEL_BOOK), and of the same records in
// reversed and in shuffled order; the record count is reported as a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/Eroeffnungsbuch.h"

namespace {

std::string AusgelieferteBuchDatei() {
  if (const char* pfad = std::getenv("ORVANDEL_BOOK")) return pfad;
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "Book.dat").string();
}

// Loads the book file `pfad` once an iteration.
void BuchLaden(benchmark::State& state, const std::string& pfad) {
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

void BM_BuchLadenAusgeliefert(benchmark::State& state) { BuchLaden(state, AusgelieferteBuchDatei()); }
BENCHMARK(BM_BuchLadenAusgeliefert)->Unit(benchmark::kMillisecond);

// The same book with its records reversed and shuffled (written to the temporary folder
// once): the load sorts what it read, so any order costs about the same.
std::string UmgeordneteBuchDatei(bool mischen) {
  const std::string quelle = AusgelieferteBuchDatei();
  const std::string ziel =
      (std::filesystem::temp_directory_path() / (std::string("orvandel-bench-") + (mischen ? "gemischt" : "umgekehrt") +
                                                 "-" + std::to_string(std::filesystem::file_size(quelle)) + ".dat"))
          .string();
  if (std::filesystem::exists(ziel)) return ziel;
  std::ifstream ein(quelle, std::ios::binary);
  const std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  if (inhalt.size() < 5) return quelle;
  std::vector<std::string> saetze;
  for (size_t p = 5; p + 24 <= inhalt.size(); p += 24) saetze.push_back(inhalt.substr(p, 24));
  if (mischen) {
    std::shuffle(saetze.begin(), saetze.end(), std::mt19937(15));
  } else {
    std::reverse(saetze.begin(), saetze.end());
  }
  std::ofstream aus(ziel + ".tmp", std::ios::binary);
  aus << inhalt.substr(0, 5);
  for (const std::string& s : saetze) aus << s;
  aus.close();
  std::filesystem::rename(ziel + ".tmp", ziel);
  return ziel;
}

void BM_BuchLadenUmgeordnet(benchmark::State& state) { BuchLaden(state, UmgeordneteBuchDatei(state.range(0) != 0)); }
// Argument 0: reversed, 1: shuffled.
BENCHMARK(BM_BuchLadenUmgeordnet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
