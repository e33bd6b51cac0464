// The Expert search's root: deepening, aspiration, the helper threads, the time limit and
// the exact solve at the end.
#include "search/ExpertSuche.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "board/StellungText.h"
#include "search/SuchArbeiter.h"
#include "search/ExpertBewertung.h"
#include "search/ExpertKnotenSuche.h"

namespace {

using TUhrzeit = std::chrono::steady_clock;

// First aspiration window around the last iteration's value, in points; it widens fourfold
// on each failure.
constexpr int kAspirationsFenster = 100;
// Depth of the midgame iterations before an exact solve of the root.
constexpr int kVorlaufTiefe = 8;
// With a time limit, the part of the target time they take at most.
constexpr double kVorlaufAnteil = 0.25;
// Empties beyond the exact solve's reach where the root is solved for win, draw or loss.
constexpr int kSiegVerlustSpanne = 1;

double SekundenSeit(TUhrzeit::time_point start) {
  return std::chrono::duration<double>(TUhrzeit::now() - start).count();
}

}  // namespace

std::string ExpertWertText(int wert, bool exakt) {
  char text[32];
  if (exakt) {
    std::snprintf(text, sizeof text, "%+d", wert / 100);
  } else {
    std::snprintf(text, sizeof text, "%+.2f", wert / 100.0);
  }
  return text;
}

// One search: the root list of each thread, the threads, the watch on the time limit.
template <class TBewertung>
class TExpertSuche::TLauf {
 public:
  TLauf(TExpertSuche& suche, const TExpertAuftrag& auftrag, const TBewertung& bewertung)
      : s_(suche), a_(auftrag), leer_(BitAnzahl(~(auftrag.eigen | auftrag.gegner))), bewertung_(bewertung) {}

  TExpertErgebnis Ausfuehren();

 private:
  struct TWurzelZug {
    TExpertZug zug;
    int wert = 0;
    bool bewertet = false;
  };
  struct TWurzel {
    std::array<TWurzelZug, 64> zuege;
    int anzahl = 0;
  };

  // The deepening of thread `nr` (0 the main thread, which keeps the result).
  void Vertiefen(int nr, TExpertKnotenSuche<TBewertung>& suche);
  // One iteration over the root moves in the window (alpha, beta): the best value,
  // fail-soft; the moves' values in `w`, the best move first.
  int Iteration(TExpertKnotenSuche<TBewertung>& suche, TWurzel& w, int tiefe, int selekt, int alpha, int beta,
                bool haupt);
  // Exact values of the root from the analysis solver; false when it was stopped.
  bool ExaktLoesen();
  void Melden(const std::string& zeile) const {
    if (a_.meldungen != nullptr) a_.meldungen->ZeileHinzufuegen(zeile);
  }
  void IterationMelden(int tiefe, int selekt);
  // The deepest completed iteration as the result (main thread).
  void ErgebnisUebernehmen(int selekt);
  void HauptvarianteBauen();
  bool Gestoppt() const { return s_.stopp_.load(std::memory_order_relaxed); }
  // Where the times run from (ExpertJetzt), -1 while they do not run yet.
  int64_t ZeitAnfang() const { return a_.zeitStart != nullptr ? a_.zeitStart->load() : startMs_; }
  // The root is solved exactly: from the empties asked for, or where the depth reaches
  // the end.
  bool ExaktZiel() const { return leer_ <= a_.exaktAb || (a_.maxTiefe >= leer_ && a_.zeitMs < 0); }
  // Just beyond the exact solve's reach: which moves win, draw or lose.
  bool SiegVerlustZiel() const {
    return a_.siegVerlustZuerst && a_.exaktAb > 0 && leer_ <= a_.exaktAb + kSiegVerlustSpanne && !a_.alleWerte;
  }
  // The root for win, draw or loss by the analysis solver; false when it was stopped, and
  // the midgame's choice stays.
  bool SiegVerlustLoesen();

  TExpertSuche& s_;
  const TExpertAuftrag& a_;
  const int leer_;
  const TBewertung bewertung_;
  TUhrzeit::time_point start_ = TUhrzeit::now();
  int64_t startMs_ = ExpertJetzt();
  TExpertErgebnis e_;
  // The best move of the main thread's running iteration, once one is known.
  int laufZug_ = -1, laufWert_ = 0;
  double knotenBisher_ = 0;  // the main thread's nodes at its last report
  // The deepest iteration any thread has completed, with its root moves.
  std::mutex bestesSperre_;
  int besteTiefe_ = 0;
  TWurzel bestes_;
  int bestesWert_ = 0;
};

template <class TBewertung>
TExpertErgebnis TExpertSuche::TLauf<TBewertung>::Ausfuehren() {
  const uint64_t legal = TBitBrett::LegaleFelder(a_.eigen, a_.gegner);
  if (legal == 0) {
    // Nothing to choose; a finished game has its value.
    if (TBitBrett::LegaleFelder(a_.gegner, a_.eigen) == 0) {
      e_.wert = 100 * expert::Endwert(a_.eigen, a_.gegner);
      e_.exakt = true;
      e_.tiefe = leer_;
    }
    return e_;
  }
  s_.tabelle_.NeueGeneration();
  s_.stopp_.store(s_.abbruch_.load());
  s_.helferStopp_.store(s_.abbruch_.load());
  s_.loeser_.AbbruchAufheben();
  if (s_.abbruch_.load()) s_.loeser_.Abbrechen();

  // 1. The watch on the time limit: from its start (which another thread may set while
  // the search runs) to the hard limit.
  {
    std::lock_guard<std::mutex> sperre(s_.zeitSperre_);
    s_.laufFertig_ = false;
  }
  std::thread wache;
  if (a_.maxZeitMs >= 0 || a_.abbruch != nullptr) {
    wache = std::thread([this] {
      std::unique_lock<std::mutex> sperre(s_.zeitSperre_);
      for (;;) {
        if (a_.abbruch != nullptr && a_.abbruch->load()) {
          s_.Abbrechen();
          return;
        }
        const int64_t anfang = a_.maxZeitMs >= 0 ? ZeitAnfang() : -1;
        if (anfang >= 0 && ExpertJetzt() >= anfang + a_.maxZeitMs) {
          s_.stopp_.store(true);
          s_.helferStopp_.store(true);
          s_.loeser_.Abbrechen();
          return;
        }
        const int64_t bisGrenze = anfang >= 0 ? anfang + a_.maxZeitMs - ExpertJetzt() : 50;
        const int64_t warten = std::min<int64_t>(bisGrenze, a_.abbruch != nullptr || anfang < 0 ? 5 : 50);
        if (s_.zeitSignal_.wait_for(sperre, std::chrono::milliseconds(warten), [&] { return s_.laufFertig_; })) return;
      }
    });
  }

  // 2. The midgame deepening on every thread (the helpers end with the main thread's),
  // then the exact solve.
  {
    std::vector<std::thread> helfer;
    std::vector<std::unique_ptr<TExpertKnotenSuche<TBewertung>>> suchen;
    const bool lazy = s_.parallelArt_ == TExpertParallelArt::LazySmp;
    for (int nr = 0; nr < (lazy ? s_.threads_ : 1); ++nr) {
      suchen.push_back(std::make_unique<TExpertKnotenSuche<TBewertung>>(
          s_.tabelle_, bewertung_, s_.probCut_, nr == 0 ? s_.stopp_ : s_.helferStopp_, lazy ? nullptr : s_.arbeiter_.get()));
    }
    for (int nr = 1; nr < static_cast<int>(suchen.size()); ++nr) {
      helfer.emplace_back([this, nr, &suchen] { Vertiefen(nr, *suchen[static_cast<size_t>(nr)]); });
    }
    Vertiefen(0, *suchen[0]);
    s_.helferStopp_.store(true);
    for (std::thread& t : helfer) t.join();
    // A helper may have completed a deeper iteration meanwhile.
    if (e_.tiefe > 0 && besteTiefe_ > e_.tiefe) ErgebnisUebernehmen(a_.selekt);
    // 3. The end: the exact solve, or first for win, draw or loss.
    const bool waehlen = e_.anzahl > 1 || a_.alleWerte;
    // With a time limit the deepening may reach the end too.
    const bool amEnde = a_.maxTiefe >= leer_ && e_.tiefe >= leer_ - 1;
    if ((ExaktZiel() || amEnde) && !Gestoppt() && waehlen) {
      ExaktLoesen();
    } else if (SiegVerlustZiel() && !Gestoppt() && waehlen) {
      // With time left after it (its bounds stay in the solver's table), the exact solve;
      // where that does not finish, the win/loss choice stands.
      if (SiegVerlustLoesen() && !Gestoppt()) ExaktLoesen();
    }
    for (const auto& suche : suchen) e_.knoten += suche->knoten;
  }

  {
    std::lock_guard<std::mutex> sperre(s_.zeitSperre_);
    s_.laufFertig_ = true;
  }
  s_.zeitSignal_.notify_all();
  if (wache.joinable()) wache.join();
  e_.abgebrochen = s_.abbruch_.load();
  HauptvarianteBauen();
  e_.sekunden = SekundenSeit(start_);
  return e_;
}

template <class TBewertung>
void TExpertSuche::TLauf<TBewertung>::Vertiefen(int nr, TExpertKnotenSuche<TBewertung>& suche) {
  const bool haupt = nr == 0;
  TWurzel w;
  w.anzahl = 0;
  TExpertZug zuege[64];
  const int n = suche.WurzelZuege(a_.eigen, a_.gegner, 1, a_.selekt, zuege);
  for (int i = 0; i < n; ++i) w.zuege[static_cast<size_t>(w.anzahl++)].zug = zuege[i];
  if (haupt) {
    e_.anzahl = n;
    for (int i = 0; i < n; ++i) e_.zuege[static_cast<size_t>(i)] = TExpertZugWert{zuege[i].feld, 0, false, false};
    e_.zug = zuege[0].feld;
    if (n == 1 && !a_.alleWerte) return;  // the only move
  }
  // Midgame iterations stop short of the end, where the solver takes over; before a solve
  // they only find a move to fall back on.
  int letzte = std::min(a_.maxTiefe, leer_ - 1);
  // With a time limit they take a part of it, without one they go to a fixed depth.
  const bool vorlauf = ExaktZiel() || SiegVerlustZiel();
  if (vorlauf && a_.zeitMs < 0) letzte = std::min(letzte, kVorlaufTiefe);
  int wert = 0;
  const int versatz = haupt ? 0 : (nr & 1);
  for (int tiefe = 1 + versatz; tiefe <= letzte + versatz && tiefe < leer_; ++tiefe) {
    // Depths another thread has completed are skipped.
    {
      std::lock_guard<std::mutex> sperre(bestesSperre_);
      if (besteTiefe_ + 1 + versatz > tiefe) tiefe = besteTiefe_ + 1 + versatz;
    }
    if (tiefe > letzte + versatz || tiefe >= leer_) break;
    const int selekt = a_.selekt;
    const auto iterationsStart = TUhrzeit::now();
    // Aspiration: a window around the last value, widened where it fails.
    int fenster = kAspirationsFenster;
    int alpha = tiefe <= 2 || a_.alleWerte ? -expert::kUnendlich : std::max(wert - fenster, -expert::kUnendlich);
    int beta = tiefe <= 2 || a_.alleWerte ? expert::kUnendlich : std::min(wert + fenster, expert::kUnendlich);
    int v;
    if (haupt) laufZug_ = -1;
    for (;;) {
      v = Iteration(suche, w, tiefe, selekt, alpha, beta, haupt);
      if (suche.abgebrochen) break;
      fenster *= 4;
      if (v <= alpha && alpha > -expert::kUnendlich) {
        alpha = std::max(v - fenster, -expert::kUnendlich);
      } else if (v >= beta && beta < expert::kUnendlich) {
        beta = std::min(v + fenster, expert::kUnendlich);
      } else {
        break;
      }
    }
    if (suche.abgebrochen) {
      if (haupt) {
        ErgebnisUebernehmen(selekt);
        // The interrupted iteration already found a move at least as good as the last best.
        if (laufZug_ >= 0 && tiefe > e_.tiefe) {
          e_.zug = laufZug_;
          e_.wert = laufWert_;
        }
      }
      return;
    }
    wert = v;
    {
      std::lock_guard<std::mutex> sperre(bestesSperre_);
      if (tiefe > besteTiefe_) {
        besteTiefe_ = tiefe;
        bestes_ = w;
        bestesWert_ = v;
      }
    }
    if (!haupt) continue;
    ErgebnisUebernehmen(selekt);
    knotenBisher_ = suche.knoten;
    IterationMelden(tiefe, selekt);
    // Whoever asked may take the iteration's values, and may stop the search there.
    if (a_.iterationFertig && !a_.iterationFertig(e_)) {
      s_.stopp_.store(true);
      s_.helferStopp_.store(true);
      return;
    }
    // Time: the next iteration starts where it may well end within the target; the hard
    // limit stops it otherwise, and what it found by then still counts.
    const int64_t anfang = ZeitAnfang();
    if (a_.zeitMs >= 0 && anfang >= 0) {
      const double verbraucht = static_cast<double>(ExpertJetzt() - anfang);
      const double diese = SekundenSeit(iterationsStart) * 1000.0;
      const double ziel = static_cast<double>(a_.zeitMs) * (vorlauf ? kVorlaufAnteil : 1.0);
      if (verbraucht + a_.naechsteIteration * diese > ziel) return;
    }
  }
}

template <class TBewertung>
void TExpertSuche::TLauf<TBewertung>::ErgebnisUebernehmen(int selekt) {
  std::lock_guard<std::mutex> sperre(bestesSperre_);
  if (besteTiefe_ == 0) return;
  e_.zug = bestes_.zuege[0].zug.feld;
  e_.wert = bestesWert_;
  e_.tiefe = besteTiefe_;
  e_.selekt = selekt;
  e_.exakt = false;
  for (int i = 0; i < bestes_.anzahl; ++i) {
    const TWurzelZug& z = bestes_.zuege[static_cast<size_t>(i)];
    e_.zuege[static_cast<size_t>(i)] = TExpertZugWert{z.zug.feld, z.wert, false, z.bewertet};
  }
}

template <class TBewertung>
int TExpertSuche::TLauf<TBewertung>::Iteration(TExpertKnotenSuche<TBewertung>& suche, TWurzel& w, int tiefe,
                                               int selekt, int alpha, int beta, bool haupt) {
  using namespace expert;
  int bester = -kUnendlich;
  for (int i = 0; i < w.anzahl; ++i) w.zuege[static_cast<size_t>(i)].bewertet = false;
  for (int i = 0; i < w.anzahl; ++i) {
    TWurzelZug& z = w.zuege[static_cast<size_t>(i)];
    const uint64_t kindEigen = a_.gegner & ~z.zug.umgedreht, kindGegner = a_.eigen | z.zug.umgedreht | Bit(z.zug.feld);
    int v;
    if (a_.alleWerte) {
      v = -suche.Suchen(kindEigen, kindGegner, -kUnendlich, kUnendlich, tiefe - 1, selekt);
    } else if (i == 0) {
      v = -suche.Suchen(kindEigen, kindGegner, -beta, -alpha, tiefe - 1, selekt);
    } else {
      const int a = std::max(alpha, bester);
      v = -suche.Suchen(kindEigen, kindGegner, -a - 1, -a, tiefe - 1, selekt);
      if (v > a && v < beta && !suche.abgebrochen) v = -suche.Suchen(kindEigen, kindGegner, -beta, -a, tiefe - 1, selekt);
    }
    if (suche.abgebrochen) break;
    z.wert = v;
    z.bewertet = true;
    if (v > bester) {
      bester = v;
      if (haupt && v > alpha) {
        laufZug_ = z.zug.feld;
        laufWert_ = v;
      }
      // The best so far leads the list.
      std::rotate(w.zuege.begin(), w.zuege.begin() + i, w.zuege.begin() + i + 1);
      if (v >= beta && !a_.alleWerte) break;
    }
  }
  // The others by their values (bounds where they failed low), unvalued ones last.
  std::stable_sort(w.zuege.begin() + 1, w.zuege.begin() + w.anzahl, [](const TWurzelZug& x, const TWurzelZug& y) {
    if (x.bewertet != y.bewertet) return x.bewertet;
    return x.wert > y.wert;
  });
  return bester;
}

template <class TBewertung>
bool TExpertSuche::TLauf<TBewertung>::ExaktLoesen() {
  s_.loeser_.ThreadsSetzen(s_.threads_);
  const TAnalyseSeiten seiten{a_.eigen, a_.gegner};
  TAnalyseErgebnis r;
  TAnalyseZugWerte werte;
  if (a_.alleWerte) {
    r = s_.loeser_.ZugWerteLoesen(seiten, werte);
  } else {
    r = s_.loeser_.Loesen(seiten);
  }
  e_.knoten += r.knoten;
  if (r.abgebrochen) return false;
  e_.siegVerlust = false;
  e_.zug = r.zug;
  e_.wert = 100 * r.wert;
  e_.exakt = true;
  e_.tiefe = leer_;
  e_.selekt = kExpertSelektExakt;
  if (a_.alleWerte) {
    std::vector<TExpertZugWert> z;
    for (int i = 0; i < werte.anzahl; ++i) {
      const TAnalyseZugWert& w = werte.zuege[static_cast<size_t>(i)];
      z.push_back(TExpertZugWert{w.feld, 100 * w.wert, w.exakt, w.exakt});
    }
    // Best first, the solver's move ahead of those equal to it.
    std::stable_sort(z.begin(), z.end(), [&](const TExpertZugWert& x, const TExpertZugWert& y) {
      if (x.wert != y.wert) return x.wert > y.wert;
      return x.feld == r.zug && y.feld != r.zug;
    });
    e_.anzahl = static_cast<int>(z.size());
    for (size_t i = 0; i < z.size(); ++i) e_.zuege[i] = z[i];
  } else {
    // The best move first, exact; the others keep their midgame values.
    for (int i = 0; i < e_.anzahl; ++i) {
      if (e_.zuege[static_cast<size_t>(i)].feld == r.zug) {
        std::rotate(e_.zuege.begin(), e_.zuege.begin() + i, e_.zuege.begin() + i + 1);
        break;
      }
    }
    e_.zuege[0] = TExpertZugWert{r.zug, e_.wert, true, true};
  }
  Melden("Expert exact " + std::to_string(leer_) + " empties  " + FeldText(e_.zug) + "  " + ExpertWertText(e_.wert, true) +
         "  nodes " + std::to_string(e_.knoten));
  return true;
}

template <class TBewertung>
bool TExpertSuche::TLauf<TBewertung>::SiegVerlustLoesen() {
  // The analysis solver in the window (-1, 1): a winning or drawing move, or none.
  s_.loeser_.ThreadsSetzen(s_.threads_);
  const TAnalyseErgebnis r = s_.loeser_.Loesen(TAnalyseSeiten{a_.eigen, a_.gegner}, -1, 1);
  e_.knoten += r.knoten;
  if (r.abgebrochen) return false;
  // With every move lost, the midgame's choice (the least bad by its estimate).
  if (r.wert >= 0 && r.zug >= 0) e_.zug = r.zug;
  e_.wert = r.wert > 0 ? 100 : (r.wert < 0 ? -100 : 0);
  e_.siegVerlust = true;
  e_.exakt = false;
  e_.tiefe = leer_;
  e_.selekt = kExpertSelektExakt;
  Melden(std::string("Expert win/loss ") + std::to_string(leer_) + " empties  " + FeldText(e_.zug) + "  " +
         (r.wert > 0 ? "win" : (r.wert < 0 ? "loss" : "draw")));
  return true;
}

template <class TBewertung>
void TExpertSuche::TLauf<TBewertung>::IterationMelden(int tiefe, int selekt) {
  char zeile[160];
  const double sek = SekundenSeit(start_);
  std::snprintf(zeile, sizeof zeile, "Expert depth %d@%d%%  %s  %s  %.3f s  %.2f Mn/s", tiefe,
                kExpertSelektProzent[static_cast<size_t>(selekt)], FeldText(e_.zug).c_str(),
                ExpertWertText(e_.wert, false).c_str(), sek, sek > 0 ? knotenBisher_ / sek / 1e6 : 0.0);
  Melden(zeile);
}

template <class TBewertung>
void TExpertSuche::TLauf<TBewertung>::HauptvarianteBauen() {
  e_.pvLaenge = 0;
  if (e_.zug < 0) return;
  uint64_t eigen = a_.eigen, gegner = a_.gegner;
  int zug = e_.zug;
  while (e_.pvLaenge < 60) {
    const uint64_t u = TBitBrett::Umdrehungen(zug, eigen, gegner);
    if (u == 0 || ((eigen | gegner) & expert::Bit(zug)) != 0) break;
    e_.hauptvariante[static_cast<size_t>(e_.pvLaenge++)] = static_cast<int8_t>(zug);
    const uint64_t e = gegner & ~u, g = eigen | u | expert::Bit(zug);
    eigen = e;
    gegner = g;
    if (TBitBrett::LegaleFelder(eigen, gegner) == 0) std::swap(eigen, gegner);  // a pass
    TExpertTreffer t;
    if (!s_.tabelle_.Nachsehen(eigen, gegner, t) || t.zug >= 64) break;
    zug = t.zug;
  }
}

TExpertSuche::TExpertSuche(int tabellenBits, int loeserBits)
    : tabelle_(tabellenBits), loeser_(loeserBits), probCut_(TExpertProbCut::Eingebaut()) {}

TExpertSuche::~TExpertSuche() = default;

void TExpertSuche::MusterSetzen(const TMusterBewertung* muster) {
  muster_ = muster;
  loeser_.MusterSetzen(muster != nullptr && muster->Geladen() ? muster : nullptr);
}

void TExpertSuche::ThreadsSetzen(int anzahl) {
  threads_ = std::clamp(anzahl, 1, kMaxThreads);
  if (threads_ == 1) {
    arbeiter_.reset();
  } else if (arbeiter_ == nullptr || arbeiter_->Helfer() != threads_ - 1) {
    arbeiter_.reset();
    arbeiter_ = std::make_unique<TSuchArbeiter>(threads_ - 1);
  }
}

void TExpertSuche::Abbrechen() {
  abbruch_.store(true);
  stopp_.store(true);
  helferStopp_.store(true);
  loeser_.Abbrechen();
}

void TExpertSuche::AbbruchAufheben() {
  abbruch_.store(false);
  loeser_.AbbruchAufheben();
}

int ExpertThreads(int einstellung) {
  if (einstellung <= 0) einstellung = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(einstellung, 1, TExpertSuche::kMaxThreads);
}

int64_t ExpertJetzt() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(TUhrzeit::now().time_since_epoch()).count();
}

void TExpertSuche::Leeren() { tabelle_.Leeren(); }

TExpertBewertungsArt TExpertSuche::Bewertung() const {
  if (bewertung_ == TExpertBewertungsArt::Muster && (muster_ == nullptr || !muster_->Geladen())) {
    return TExpertBewertungsArt::Stufen;
  }
  return bewertung_;
}

TExpertErgebnis TExpertSuche::Suchen(const TExpertAuftrag& auftrag) {
  switch (Bewertung()) {
    case TExpertBewertungsArt::Muster:
      return TLauf<TMusterAnpassung>(*this, auftrag, TMusterAnpassung{muster_}).Ausfuehren();
    case TExpertBewertungsArt::Stufen:
      return TLauf<TStufenAnpassung>(*this, auftrag, TStufenAnpassung{}).Ausfuehren();
    case TExpertBewertungsArt::Einfach:
      break;
  }
  return TLauf<TEinfacheBewertung>(*this, auftrag, TEinfacheBewertung{}).Ausfuehren();
}
