// Time for the Expert search.
#include "search/ExpertZeit.h"

#include <cmath>

int ExpertExaktAb(int64_t ms, int threads) {
  // A solve of e empties takes about 0.2 s x 2.2^(e - 20) on one thread; more threads
  // reach about one empty further per doubling.
  const double zeit = static_cast<double>(ms) / 1000.0 * (threads > 1 ? 0.6 * threads : 1.0);
  if (zeit <= 0.0) return 0;
  const int leer = 20 + static_cast<int>(std::floor(std::log(zeit / 0.2) / std::log(2.2)));
  return leer < 12 ? 12 : (leer > 30 ? 30 : leer);
}

void ExpertZugZeit(TExpertAuftrag& auftrag, int64_t ms, int threads) {
  auftrag.zeitMs = ms;
  auftrag.maxZeitMs = ms * 4 / 3;
  auftrag.exaktAb = ExpertExaktAb(ms, threads);
}
