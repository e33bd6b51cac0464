// The analysis solver's entry points: a whole solve opens with a new mark and the abort
// request, runs its root, and closes by counting the nodes and dropping an aborted result.
// The search itself is in layers by the number of empties: the exact layer without a
// table (AnalyseWenige), the search with the table (AnalyseSuche), its move order and
// estimates (AnalyseZugOrdnung), the table (AnalyseTabelle) and the parallel split
// (AnalyseTeilung).
#include "search/AnalyseLoeser.h"

#include <algorithm>
#include <bit>

#include "search/SuchArbeiter.h"
#include "search/AnalyseSuche.h"
#include "search/AnalyseTabelle.h"
#include "search/AnalyseTeilung.h"

using namespace analyse;

TAnalyseLoeser::TAnalyseLoeser(int tabellenBits)
    : tabelle_(std::make_unique<TAnalyseTabelle>(tabellenBits)), tabellenBits_(tabelle_->Bits()) {}

TAnalyseLoeser::~TAnalyseLoeser() = default;

void TAnalyseLoeser::TabelleLeeren() { tabelle_->Leeren(); }

void TAnalyseLoeser::ThreadsSetzen(int anzahl) {
  threads_ = std::clamp(anzahl, 1, kMaxThreads);
  arbeiter_.reset();
  if (threads_ > 1) arbeiter_ = std::make_unique<TSuchArbeiter>(threads_ - 1);
}

TAnalyseSeiten TAnalyseLoeser::Seiten(const TStellung& stellung, int farbe) {
  TAnalyseSeiten s;
  for (int f = 0; f < kAnzahlFelder; ++f) {
    const int inhalt = stellung.FeldInhalt(f);
    if (inhalt == farbe) s.eigen |= Bit(f);
    if (inhalt == Gegner(farbe)) s.gegner |= Bit(f);
  }
  return s;
}

bool TAnalyseLoeser::Geteilt(TAnalyseSeiten seiten) const {
  return arbeiter_ != nullptr && Anzahl(~(seiten.eigen | seiten.gegner)) >= kThreadsAb;
}

template <bool kGeteilt, class TWurzel>
TAnalyseErgebnis TAnalyseLoeser::GanzLoesen(TAnalyseSeiten seiten, TWurzel&& wurzel) {
  tabelle_->NeueMarke();
  TAnalyseSuche<kGeteilt> suche(*tabelle_, abbruch_, arbeiter_.get(), KnotenGrenze(), muster_);
  TAnalyseErgebnis e;
  if (!suche.AbbruchSehen()) {
    const uint64_t legal = TBitBrett::LegaleFelder(seiten.eigen, seiten.gegner);
    if (legal == 0) {
      e.wert = suche.Loesen(seiten.eigen, seiten.gegner, -64, 64);
    } else {
      ++suche.knoten;
      wurzel(suche, legal, e);
    }
  }
  knoten_ += suche.knoten;
  if (suche.abgebrochen) e = TAnalyseErgebnis{true, 0, -1, 0};
  e.knoten = suche.knoten;
  return e;
}

TAnalyseErgebnis TAnalyseLoeser::Loesen(TAnalyseSeiten seiten) {
  const auto wurzel = [&](auto& suche, uint64_t legal, TAnalyseErgebnis& e) {
    e.wert = suche.Wurzel(seiten.eigen, seiten.gegner, legal, e.zug);
  };
  if (Geteilt(seiten)) return GanzLoesen<true>(seiten, wurzel);
  return GanzLoesen<false>(seiten, wurzel);
}

TAnalyseErgebnis TAnalyseLoeser::Loesen(TAnalyseSeiten seiten, int alpha, int beta) {
  const auto wurzel = [&](auto& suche, uint64_t legal, TAnalyseErgebnis& e) {
    e.wert = suche.WurzelImFenster(seiten.eigen, seiten.gegner, legal, alpha, beta, e.zug);
  };
  // A root without moves is solved whole (an exact value is within any bound).
  if (Geteilt(seiten)) return GanzLoesen<true>(seiten, wurzel);
  return GanzLoesen<false>(seiten, wurzel);
}

namespace {

// The entries of `werte` for the legal moves, in square order, none solved yet.
void ZugWerteAnlegen(TAnalyseSeiten seiten, TAnalyseZugWerte& werte) {
  werte = TAnalyseZugWerte{};
  const uint64_t legal = TBitBrett::LegaleFelder(seiten.eigen, seiten.gegner);
  for (uint64_t m = legal; m != 0; m &= m - 1) werte.zuege[static_cast<size_t>(werte.anzahl++)].feld = std::countr_zero(m);
}

}  // namespace

TAnalyseErgebnis TAnalyseLoeser::ZugWerteLoesen(TAnalyseSeiten seiten, TAnalyseZugWerte& werte) {
  ZugWerteAnlegen(seiten, werte);
  const auto wurzel = [&](auto& suche, uint64_t legal, TAnalyseErgebnis& e) {
    // Each move with the whole window, in the search's order, one after the other: the
    // first ones fill the table for the others (on several threads, each move's search
    // splits inside).
    TAnalyseZug zuege[64];
    const int n = suche.WurzelZuege(seiten.eigen, seiten.gegner, legal, zuege);
    e.wert = kUnterAllem;
    for (int i = 0; i < n && !suche.abgebrochen; ++i) {
      const TAnalyseZug& z = zuege[i];
      const int v = -suche.Loesen(seiten.gegner & ~z.umgedreht, seiten.eigen | z.umgedreht | Bit(z.feld), -64, 64);
      if (suche.abgebrochen) break;
      for (int j = 0; j < werte.anzahl; ++j) {
        TAnalyseZugWert& w = werte.zuege[static_cast<size_t>(j)];
        if (w.feld == z.feld) w = TAnalyseZugWert{z.feld, v, true};
      }
      if (v > e.wert) {
        e.wert = v;
        e.zug = z.feld;
      }
    }
  };
  if (Geteilt(seiten)) return GanzLoesen<true>(seiten, wurzel);
  return GanzLoesen<false>(seiten, wurzel);
}
