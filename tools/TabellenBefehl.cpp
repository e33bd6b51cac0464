// tables: build time and record counts.
#include <chrono>
#include <cstdio>

#include "board/Gebiet.h"
#include "eval/GebietsTypus.h"
#include "eval/TabellenAufbau.h"
#include "tools/Argumente.h"

int TabellenBefehl(const TArgumente& a) {
  if (!a.empty()) return Fehler("tables", "takes no arguments");
  const auto start = std::chrono::steady_clock::now();
  TabellenAufbauen();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  long konfigurationen = 0, werte = 0;
  for (const TGebiet& g : gGebiete) konfigurationen += g.anzahlKonfigurationen;
  for (const TGebietsTypus* t : gGebietsTypen) werte += t->kanonischeAnzahl;
  std::printf("tables built in %.1f ms\n", ms);
  std::printf("configuration records: %ld\n", konfigurationen);
  std::printf("value records: %ld\n", werte);
  return 0;
}
