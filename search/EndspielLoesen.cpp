// Root solve over the move list with the end-game board.
#include "search/EndspielLoesen.h"

#include <algorithm>

#include "search/EndspielStellung.h"
#include "search/EndspielSuche.h"
#include "search/Meldungen.h"
#include "search/Spielstaerke.h"
#include "search/SuchKonstanten.h"

namespace {

constexpr int32_t kExaktGrenze = 64 * kEinheit;

// Entries from `ab` to the end are marked as not searched: below every real score, in order.
void RestVerwerfen(TZugListe& liste, int ab) {
  for (int j = ab; j <= liste.Anzahl(); ++j) liste.Eintrag(j).wert = -kUnendlich - j;
}

}  // namespace

void EndspielLoesen(TSuchKontext& k, TZugListe& liste, int modus) {
  // 1. Header with the number of empty squares.
  k.IterationBeginnt(TIterationsBeginn{modus, k.wurzel.Leer(), -kUnendlich, kUnendlich, 0});
  // 2. Window and complete flag.
  const bool vollstaendig = LoestVollstaendig(k.stufe);
  int32_t alpha = modus == kModusSiegVerlust ? -kEinheit : -kExaktGrenze;
  const int32_t beta = modus == kModusSiegVerlust ? kEinheit : kExaktGrenze;
  const TEndspielStellung wurzel(k.wurzel);
  const int gegner = Gegner(k.farbe);
  for (int i = 1; i <= liste.Anzahl(); ++i) {
    TListenEintrag& e = liste.Eintrag(i);
    // 3. Solve the move; its reply record is tried first.
    TEndspielStellung brett = wurzel;
    brett.Spielen(e.zug);
    e.wert = -EndspielSuche(k, brett, false, gegner, e.antwort, -beta, -alpha);
    // 4. Stop: this and every later entry count as unsearched.
    if (k.Poll()) {
      RestVerwerfen(liste, i);
      k.IterationFertig(TIterationsEnde{modus, true});
      return;
    }
    // 5. Later moves need only beat the best less one disc.
    if (!vollstaendig) alpha = std::max(alpha, e.wert - kEinheit);
    // 6. Report.
    k.ZugFertig(TZugFertig{e, e.wert <= alpha, e.wert >= beta, modus, 0, k.blaetter + k.knoten});
    if (k.abbruch.load(std::memory_order_relaxed)) MeldeAbbruch(k);
    // 7. A proven win ends the loop.
    if (e.wert >= beta && !vollstaendig) {
      RestVerwerfen(liste, i + 1);
      break;
    }
  }
  // 8. Summary.
  k.IterationFertig(TIterationsEnde{modus, false});
}
