// The deepening's depths and the kind of each iteration.
#include "search/VertiefungsPlan.h"

#include "search/Meldungen.h"
#include "search/Spielstaerke.h"

namespace {

// The solves take over this close to the end: exact when the depth plus 2 reaches the
// empty squares, win/loss when the depth plus 4 does.
constexpr int32_t kExaktVorsprung = 2;
constexpr int32_t kSiegVerlustVorsprung = 4;

}  // namespace

TVertiefungsPlan::TVertiefungsPlan(int stufe, int32_t leer)
    : stufe_(stufe), leer_(leer), start_(kSchritt), hoechst_(IstTiefenStufe(stufe) ? kStufenTiefen[stufe] : leer) {
  if (!IstZugZeitStufe(stufe) && !IstPartieZeitStufe(stufe)) {
    start_ = hoechst_;
    while (start_ - kSchritt > 1) start_ -= kSchritt;
  }
}

int TVertiefungsPlan::Modus(int32_t tiefe) const {
  if (tiefe + kExaktVorsprung >= leer_) return kModusExakt;
  if (tiefe + kSiegVerlustVorsprung >= leer_) return kModusSiegVerlust;
  return kModusMittelspiel;
}

bool TVertiefungsPlan::EndetNach(int modus) const {
  return modus == kModusExakt || (modus == kModusSiegVerlust && EndetNachSiegVerlust(stufe_));
}
