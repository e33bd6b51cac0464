// perft DEPTH [POSITION]: leaf count and time.
#include <chrono>
#include <cstdio>

#include "board/Perft.h"
#include "eval/TabellenAufbau.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"

int PerftBefehl(const TArgumente& a) {
  long tiefe = 0;
  if (a.empty() || !ZahlLesen(a[0], 0, 60, tiefe)) {
    return Fehler("perft", "DEPTH must be a whole number from 0 to 60 " + AufrufHinweis("perft"));
  }
  TabellenAufbauen();
  TStellungUndFarbe p;
  p.stellung.Grundstellung();
  if (a.size() > 1) {
    std::string fehler;
    size_t verbraucht = 0;
    if (!PositionLesen(a, 1, p, verbraucht, fehler)) return Fehler("perft", fehler);
    if (1 + verbraucht != a.size()) return Fehler("perft", "unexpected argument '" + a[1 + verbraucht] + "'");
  }
  const auto start = std::chrono::steady_clock::now();
  const uint64_t blaetter = Perft(p.stellung, p.farbe, static_cast<int>(tiefe));
  const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("perft %ld: %llu leaves in %.3f s (%.1f million leaves/s)\n", tiefe,
              static_cast<unsigned long long>(blaetter), sekunden,
              sekunden > 0 ? blaetter / sekunden / 1e6 : 0.0);
  return 0;
}
