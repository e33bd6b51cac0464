// The stage table.
#include "eval/Stufen.h"

std::array<TStufenEintrag, 52> gStufenTabelle{};

void StufenTabelleAufbauen() {
  for (int e = 0; e < 52; ++e) {
    int s = 0;
    for (int k = 11; k >= 0; --k) {
      if (e >= kStufenGrenzen[k]) {
        s = k;
        break;
      }
    }
    gStufenTabelle[e].stufe = s;
    gStufenTabelle[e].anteil = ((kStufenGrenzen[s + 1] - e) * 64) / (kStufenGrenzen[s + 1] - kStufenGrenzen[s]);
  }
}
