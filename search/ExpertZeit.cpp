// Time for the Expert search.
#include "search/ExpertZeit.h"

#include <algorithm>
#include <cmath>

namespace {

// Milliseconds kept back for each move still to come, and for the whole rest.
constexpr int64_t kReserveJeZug = 10;
constexpr int64_t kReserve = 100;
// A move of a game takes at most this share of the time left (after the reserve).
constexpr double kHoechstensAnteil = 0.25;
// The first exact solve of the end weighs as this many midgame moves.
constexpr double kLoesungsGewicht = 4.0;

}  // namespace

int ExpertExaktAb(int64_t ms, int threads) {
  // A solve of e empties takes about 0.35 s x 2.8^(e - 20) on one thread (the median of
  // positions from games; the slowest take three times as long); more threads reach a
  // little further.
  const double zeit = static_cast<double>(ms) / 1000.0 * (threads > 1 ? 0.6 * threads : 1.0);
  if (zeit <= 0.0) return 0;
  const int leer = 20 + static_cast<int>(std::floor(std::log(zeit / 0.35) / std::log(2.8)));
  return std::clamp(leer, 12, 30);
}

void ExpertZugZeit(TExpertAuftrag& auftrag, int64_t ms, int threads) {
  // The rule of the levels of seconds per move: a limit of a third more than the time, and
  // no iteration started once half of it has passed.
  auftrag.maxZeitMs = ms * 4 / 3;
  auftrag.zeitMs = auftrag.maxZeitMs / 2;
  auftrag.naechsteIteration = 0.0;
  auftrag.exaktAb = ExpertExaktAb(ms, threads);
  auftrag.siegVerlustZuerst = true;
}

void ExpertPartieZeit(TExpertAuftrag& auftrag, int64_t partieMs, int64_t verbrauchtMs, int leer, int threads) {
  // 1. What is left for this and the coming moves, less the reserve.
  const int eigeneZuege = (leer + 1) / 2;
  const int64_t rest = std::max<int64_t>(partieMs - verbrauchtMs, 0);
  const int64_t verfuegbar = std::max<int64_t>(rest - kReserve - kReserveJeZug * eigeneZuege, 0);
  // 2. Its share: the midgame moves to come until the end can be solved, and the solve.
  const int loesungAb = std::min(leer, ExpertExaktAb(verfuegbar / std::max(eigeneZuege / 2, 1), threads));
  const double mittelspielZuege = std::max(0, (leer - loesungAb) / 2);
  const bool loestJetzt = leer <= loesungAb;
  const double anteil = (loestJetzt ? kLoesungsGewicht : 1.0) / (mittelspielZuege + kLoesungsGewicht);
  const int64_t hoechstens = static_cast<int64_t>(static_cast<double>(verfuegbar) * kHoechstensAnteil);
  auftrag.zeitMs = std::min<int64_t>(static_cast<int64_t>(static_cast<double>(verfuegbar) * anteil), hoechstens);
  // 3. The hard limit: twice the share, within the same part of what is left.
  auftrag.maxZeitMs = std::min<int64_t>(2 * auftrag.zeitMs, hoechstens);
  auftrag.exaktAb = ExpertExaktAb(auftrag.maxZeitMs, threads);
  auftrag.siegVerlustZuerst = true;
}
