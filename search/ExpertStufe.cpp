// The Expert levels' times.
#include "search/ExpertStufe.h"

#include "search/ExpertZeit.h"

// Sets the times by the level's row and drops them once its exact solve is due; an invalid level
// changes nothing.
void ExpertStufeAnwenden(TExpertAuftrag& auftrag, int stufe, int64_t verbrauchtMs, int leer, int threads) {
  if (!IstExpertStufe(stufe)) return;
  const TExpertStufe& s = kExpertStufen[static_cast<size_t>(stufe - 1)];
  if (s.art == TExpertStufenArt::PartieZeit) {
    ExpertPartieZeit(auftrag, s.ms, verbrauchtMs, leer, threads);
  } else {
    ExpertZugZeit(auftrag, s.ms, threads);
  }
  if (s.exaktAb > 0 && leer <= s.exaktAb) {
    // The end without a time limit.
    auftrag.exaktAb = s.exaktAb;
    // Without a time the midgame iterations before the solve stop at depth 8.
    auftrag.zeitMs = auftrag.maxZeitMs = -1;
  }
}
