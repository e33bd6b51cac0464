#include "game/PruefungsBilanz.h"

#include <algorithm>

#include "game/ZugWerte.h"

TPruefungsBilanz::TPruefungsBilanz(const std::vector<TPartieEintrag>& eintraege,
                                   const std::vector<TPositionsWert>& werte) {
  const int n = std::min(static_cast<int>(eintraege.size()) - 1, static_cast<int>(werte.size()) - 1);
  for (int k = 0; k <= n; ++k) {
    ++gesamt;
    if (werte[k].fertig) ++fertig;
  }
  for (int k = 1; k <= n; ++k) {
    const TPartieEintrag& e = eintraege[k];
    const TPositionsWert& w = werte[k - 1];
    if (e.pass || w.art != TPositionsWert::TArt::Zug) continue;
    TSeitenBilanz& seite = seiten[e.farbe == 2 ? 2 : 1];
    ++seite.alleZuege;
    if (!w.fertig) continue;
    seite.verlust += WertAlsSteine(w.Verlust());
    ++seite.zuege;
    if (w.Verlust() > 0) {
      verluste.push_back(TVerlustZug{k, e.farbe, e.Zug(), w.bester, w.gespielterWert, w.besterWert, w.Verlust(), w.exakt});
    }
  }
  std::stable_sort(verluste.begin(), verluste.end(),
                   [](const TVerlustZug& a, const TVerlustZug& b) { return a.verlust > b.verlust; });
}

std::vector<TVerlustZug> TPruefungsBilanz::GroessteVerluste(int anzahl) const {
  const size_t m = std::min(verluste.size(), static_cast<size_t>(std::max(0, anzahl)));
  return {verluste.begin(), verluste.begin() + static_cast<std::ptrdiff_t>(m)};
}
