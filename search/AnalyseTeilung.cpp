// A split's moves on its own thread and on the helpers.
#include "search/AnalyseTeilung.h"

#include <algorithm>
#include <bit>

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
      arbeiter_(suche.arbeiter_),
      elternZug_(suche.haltZug_) {}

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
  const TAnalyseTeilung* haltVorher = suche.halt_;
  const int haltZugVorher = suche.haltZug_;
  suche.halt_ = this;
  Arbeiten(suche);
  suche.halt_ = haltVorher;
  suche.haltZug_ = haltZugVorher;
  suche.arbeiter_->Abschliessen(*this);
  suche.knoten += knoten_.load(std::memory_order_relaxed);
}

void TAnalyseTeilung::Helfen() {
  TAnalyseSuche<true> s(tabelle_, abbruch_, arbeiter_, knotenGrenze_, muster_, this);
  Arbeiten(s);
  knoten_.fetch_add(s.knoten, std::memory_order_relaxed);
}

int TAnalyseTeilung::Naechster(int& untergrenze) {
  if (loesend_.load() != 0) return -1;
  if (naechster_.load(std::memory_order_relaxed) < n_) {
    const int i = naechster_.fetch_add(1, std::memory_order_relaxed);
    if (i < n_) {
      untergrenze = kUnterAllem;
      return i;
    }
  }
  uint64_t w = wartend_.load();
  while (w != 0) {
    const int j = std::countr_zero(w);
    if (wartend_.compare_exchange_weak(w, w & (w - 1))) {
      untergrenze = untergrenze_[j].load(std::memory_order_relaxed);
      return j;
    }
  }
  return -1;
}

void TAnalyseTeilung::Arbeiten(TAnalyseSuche<true>& suche) {
  for (;;) {
    int untergrenze;
    const int i = Naechster(untergrenze);
    if (i < 0) return;
    const uint64_t bit = uint64_t{1} << i;
    gestoppt_.fetch_and(~bit);
    laufend_.fetch_or(bit);
    suche.haltZug_ = i;
    bool weiter;
    if (loesend_.load() != 0) {
      // A solve began meanwhile: this move waits for it.
      Warten(i, untergrenze);
      weiter = true;
    } else {
      weiter = ZugSuchen(suche, i, untergrenze);
    }
    laufend_.fetch_and(~bit);
    if (!weiter) return;
  }
}

bool TAnalyseTeilung::ZugSuchen(TAnalyseSuche<true>& suche, int i, int untergrenze) {
  if (suche.AbbruchSehen()) return false;
  const TAnalyseZug& z = zuege_[i];
  const uint64_t bit = uint64_t{1} << i;
  const uint64_t kindEigen = gegner_ & ~z.umgedreht, kindGegner = eigen_ | z.umgedreht | Bit(z.feld);
  const int a = Wert(bester_.load(std::memory_order_relaxed));
  if (a >= beta_) return false;
  int v = untergrenze;
  if (v <= a) {
    // The test at the best so far (again, for a waiting move the best has overtaken).
    suche.art_ = TKnotenArt::Schnitt;
    v = -suche.Kind(kindEigen, kindGegner, -a - 1, -a, anzahl_ - 1);
    if (suche.abgebrochen) {
      // Stopped for a solve (the move waits for it), or an abort or a halt from above.
      suche.abgebrochen = false;
      gestoppt_.fetch_and(~bit);
      if (suche.AbbruchSehen()) return false;
      Warten(i, kUnterAllem);
      return true;
    }
  }
  if (v > a && v < beta_) {
    // The value is at least v: this move is solved now, unless another one is.
    int keiner = 0;
    if (!loesend_.compare_exchange_strong(keiner, 1)) {
      Warten(i, v);
      return true;
    }
    gestoppt_.fetch_or(laufend_.load() & ~bit);
    gestoppt_.fetch_and(~bit);
    // Another thread may have raised the best meanwhile.
    const int unten = std::max(v - 1, Wert(bester_.load(std::memory_order_relaxed)));
    suche.art_ = TKnotenArt::Haupt;
    v = -suche.Kind(kindEigen, kindGegner, -beta_, -unten, anzahl_ - 1);
    // The new best before the waiting moves go on, so that they are tested at it.
    const bool besser = !suche.abgebrochen && v > unten;
    if (besser) Maximum(bester_, Packen(v, z.feld));
    const bool schnitt = besser && v >= beta_;
    if (schnitt) halt_.store(true, std::memory_order_relaxed);
    loesend_.store(0);
    if (wartend_.load() != 0) suche.arbeiter_->Wecken();
    return !suche.abgebrochen && !schnitt;
  }
  if (v <= a) {
    Maximum(schranke_, v);
    return true;
  }
  Maximum(bester_, Packen(v, z.feld));
  if (v >= beta_) {
    halt_.store(true, std::memory_order_relaxed);
    return false;
  }
  return true;
}
