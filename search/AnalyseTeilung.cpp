// The split's threads and its work loop.
#include "search/AnalyseTeilung.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Thread.h"

using namespace analyse;

namespace {

// A helper thread running one function.
class TAnalyseHelfer : public TThread {
 public:
  explicit TAnalyseHelfer(std::function<void()> arbeit) : arbeit_(std::move(arbeit)) {}
  ~TAnalyseHelfer() override { WartenAufEnde(); }

 protected:
  void Run() override { arbeit_(); }

 private:
  std::function<void()> arbeit_;
};

}  // namespace

void TAnalyseTeilung::AufThreads(int threads, const std::function<void(int)>& arbeit) {
  std::vector<std::unique_ptr<TAnalyseHelfer>> helfer;
  for (int t = 1; t < threads; ++t) {
    helfer.push_back(std::make_unique<TAnalyseHelfer>([&arbeit, t] { arbeit(t); }));
    if (!helfer.back()->Starten()) helfer.pop_back();
  }
  arbeit(0);
  helfer.clear();
}

int TAnalyseTeilung::Teilen(TAnalyseSuche<true>& suche, uint64_t eigen, uint64_t gegner, const TAnalyseZug* zuege,
                            int n, int anzahl, int alpha, int beta, int bester, int& besterZug) {
  std::atomic<int>& frei = suche.freieThreads_;
  // 1. Threads: as many idle ones as there are moves beyond the one this thread takes.
  int idle = frei.load(std::memory_order_relaxed), helfer = 0;
  do {
    helfer = std::min(idle, n - 2);
    if (helfer <= 0) return kNichtGeteilt;
  } while (!frei.compare_exchange_weak(idle, idle - helfer, std::memory_order_relaxed));
  TAnalyseTeilung t;
  t.zuege_ = zuege;
  t.n_ = n;
  t.anzahl_ = anzahl;
  t.eigen_ = eigen;
  t.gegner_ = gegner;
  t.beta_ = beta;
  t.eltern_ = suche.halt_;
  t.bester_.store(bester > alpha ? Packen(bester, besterZug) : Packen(alpha, kKeinZug));
  t.schranke_.store(bester);
  // 2. The work, here and on the helpers; each helper is idle again when it runs out of moves.
  {
    std::vector<std::unique_ptr<TAnalyseHelfer>> faeden;
    for (int h = 0; h < helfer; ++h) {
      faeden.push_back(std::make_unique<TAnalyseHelfer>([&suche, &t, &frei] {
        TAnalyseSuche<true> s(suche.tabelle_, suche.abbruch_, frei, suche.knotenGrenze_, &t);
        t.Arbeiten(s);
        t.knoten_.fetch_add(s.knoten, std::memory_order_relaxed);
        frei.fetch_add(1, std::memory_order_relaxed);
      }));
      if (!faeden.back()->Starten()) {
        faeden.pop_back();
        frei.fetch_add(1, std::memory_order_relaxed);
      }
    }
    const TAnalyseTeilung* haltVorher = suche.halt_;
    suche.halt_ = &t;
    t.Arbeiten(suche);
    suche.halt_ = haltVorher;
    // While it waits for the helpers, this thread counts as idle.
    frei.fetch_add(1, std::memory_order_relaxed);
    faeden.clear();
    frei.fetch_sub(1, std::memory_order_relaxed);
  }
  suche.knoten += t.knoten_.load(std::memory_order_relaxed);
  // 3. A halt after a cut-off here is no abort; one from above or the instance's request is.
  suche.abgebrochen = false;
  if (suche.AbbruchSehen()) return 0;
  const int gepackt = t.bester_.load();
  if (Zug(gepackt) == kKeinZug) return t.schranke_.load();
  besterZug = Zug(gepackt);
  return Wert(gepackt);
}

void TAnalyseTeilung::Arbeiten(TAnalyseSuche<true>& suche) {
  for (;;) {
    const int i = naechster_.fetch_add(1, std::memory_order_relaxed);
    if (i >= n_ || suche.AbbruchSehen()) return;
    const int a = Wert(bester_.load(std::memory_order_relaxed));
    if (a >= beta_) return;
    const TAnalyseZug& z = zuege_[i];
    const uint64_t kindEigen = gegner_ & ~z.umgedreht, kindGegner = eigen_ | z.umgedreht | Bit(z.feld);
    int v = -suche.Kind(kindEigen, kindGegner, -a - 1, -a, anzahl_ - 1);
    if (v > a && v < beta_ && !suche.abgebrochen) {
      // The value is at least v; another thread may have raised the best meanwhile.
      const int unten = std::max(v - 1, Wert(bester_.load(std::memory_order_relaxed)));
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
