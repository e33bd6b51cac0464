// Multi-ProbCut rules: the model for evaluations without a fit.
#include "search/ExpertProbCut.h"

// Gives each depth one sigma for all empties, with the shallow value itself as the prediction.
TExpertProbCut TExpertProbCut::Modell(int sigmaBasis, int sigmaJeTiefe) {
  TExpertProbCut p;
  for (int tiefe = kMinTiefe; tiefe <= kMaxTiefe; ++tiefe) {
    const int flach = FlacheTiefe(tiefe);
    for (int leer = 0; leer < kStufen; ++leer) {
      TExpertProbCutRegel r;
      r.flach = static_cast<int8_t>(flach);
      // Depth 10 has shallow depth 4, so sigma is sigmaBasis + 6 * sigmaJeTiefe.
      r.sigma = static_cast<int16_t>(sigmaBasis + sigmaJeTiefe * (tiefe - flach));
      p.RegelSetzen(tiefe, leer, r);
    }
  }
  return p;
}

