// A split's moves on its own thread and on the helpers.
#include "search/AnalyseTeilung.h"

#include <algorithm>

#include "search/SuchArbeiter.h"

using namespace analyse;

TAnalyseTeilung::TAnalyseTeilung(TAnalyseSuche<true>& suche, uint64_t eigen, uint64_t gegner, const TAnalyseZug* zuege,
                                 int n, int anzahl, int beta, int erster)
    : TSuchTeilung(suche.halt_, n, anzahl, erster),
      zuege_(zuege),
      anzahl_(anzahl),
      eigen_(eigen),
      gegner_(gegner),
      beta_(beta),
      knotenGrenze_(suche.knotenGrenze_),
      muster_(suche.muster_),
      tabelle_(suche.tabelle_),
      abbruch_(suche.abbruch_),
      arbeiter_(suche.arbeiter_) {}

int TAnalyseTeilung::Teilen(TAnalyseSuche<true>& suche, uint64_t eigen, uint64_t gegner, const TAnalyseZug* zuege,
                            int erster, int n, int anzahl, int alpha, int beta, int bester, int& besterZug) {
  // 1. Only where a thread may help, and with more than one move left.
  if (n - erster < 2 || !suche.arbeiter_->Frei()) return kNichtGeteilt;
  TAnalyseTeilung t(suche, eigen, gegner, zuege, n, anzahl, beta, erster);
  t.bester_.store(bester > alpha ? Packen(bester, besterZug) : Packen(alpha, kKeinZug));
  t.schranke_.store(bester);
  // 2. The work, here and on the helpers.
  t.Leiten(suche);
  // 3. A halt after a cut-off here is no abort; one from above or the instance's request is.
  suche.abgebrochen = false;
  if (suche.AbbruchSehen()) return 0;
  const int gepackt = t.bester_.load();
  if (Zug(gepackt) == kKeinZug) return t.schranke_.load();
  besterZug = Zug(gepackt);
  return Wert(gepackt);
}

void TAnalyseTeilung::Leiten(TAnalyseSuche<true>& suche) {
  suche.arbeiter_->Anbieten(*this);
  const TSuchTeilung* haltVorher = suche.halt_;
  suche.halt_ = this;
  Arbeiten(suche);
  suche.halt_ = haltVorher;
  suche.arbeiter_->Abschliessen(*this);
  suche.knoten += knoten_.load(std::memory_order_relaxed);
}

void TAnalyseTeilung::Helfen() {
  TAnalyseSuche<true> s(tabelle_, abbruch_, arbeiter_, knotenGrenze_, muster_, this);
  Arbeiten(s);
  knoten_.fetch_add(s.knoten, std::memory_order_relaxed);
}

void TAnalyseTeilung::Arbeiten(TAnalyseSuche<true>& suche) {
  for (;;) {
    const int i = naechster_.fetch_add(1, std::memory_order_relaxed);
    if (i >= n_ || suche.AbbruchSehen()) return;
    const TAnalyseZug& z = zuege_[i];
    const uint64_t kindEigen = gegner_ & ~z.umgedreht, kindGegner = eigen_ | z.umgedreht | Bit(z.feld);
    const int a = Wert(bester_.load(std::memory_order_relaxed));
    if (a >= beta_) return;
    suche.art_ = TKnotenArt::Schnitt;
    int v = -suche.Kind(kindEigen, kindGegner, -a - 1, -a, anzahl_ - 1);
    if (v > a && v < beta_ && !suche.abgebrochen) {
      // The value is at least v; another thread may have raised the best meanwhile.
      const int unten = std::max(v - 1, Wert(bester_.load(std::memory_order_relaxed)));
      suche.art_ = TKnotenArt::Haupt;
      v = -suche.Kind(kindEigen, kindGegner, -beta_, -unten, anzahl_ - 1);
      if (suche.abgebrochen) return;
      if (v <= unten) continue;
    }
    if (suche.abgebrochen) return;
    if (v <= a) {
      Maximum(schranke_, v);
      continue;
    }
    Maximum(bester_, Packen(v, z.feld));
    if (v >= beta_) {
      halt_.store(true, std::memory_order_relaxed);
      return;
    }
  }
}
