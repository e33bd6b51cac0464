// The search with the table: a node's steps, and the root's own loop.
#include "search/AnalyseSuche.h"

#include <algorithm>

#include "search/AnalyseTeilung.h"

using namespace analyse;

template <bool kGeteilt>
bool TAnalyseSuche<kGeteilt>::AbbruchSehen() {
  if (knoten >= knotenGrenze_) abbruch_.store(true, std::memory_order_relaxed);
  if (abbruch_.load(std::memory_order_relaxed) || (halt_ != nullptr && halt_->Gehalten(haltZug_))) abgebrochen = true;
  return abgebrochen;
}

template <bool kGeteilt>
int TAnalyseSuche<kGeteilt>::Tief(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl) {
  const uint64_t knotenVorher = knoten++;
  // 1. The abort requests.
  if (AbbruchSehen()) return 0;
  // 2. No move: pass, or the game is over.
  const uint64_t legal = TBitBrett::LegaleFelder(eigen, gegner);
  const TKnotenArt art = art_;
  if (legal == 0) {
    if (TBitBrett::LegaleFelder(gegner, eigen) == 0) return Endwert(eigen, gegner);
    if constexpr (kGeteilt) art_ = NachPass(art);
    return -Tief(gegner, eigen, -beta, -alpha, anzahl);
  }
  // 3. The table narrows the window and names the move to try first.
  const TAnalyseTabellenWert t = tabelle_.template Nachsehen<kGeteilt>(eigen, gegner);
  if (t.gefunden) {
    if (t.unten >= beta) return t.unten;
    if (t.oben <= alpha) return t.oben;
    if (t.unten == t.oben) return t.unten;
    alpha = std::max(alpha, t.unten);
    beta = std::min(beta, t.oben);
  }
  // 4. Stability: the opponent's stable discs cap the value.
  if (anzahl >= kStabilAb && alpha >= 0) {
    const int hoechstens = 64 - 2 * Anzahl(TAnalyseZugOrdnung::StabileSteine(gegner, eigen));
    if (hoechstens <= alpha) return hoechstens;
    beta = std::min(beta, hoechstens);
  }
  const int alphaAnfang = alpha, betaAnfang = beta;
  // 5. The moves in order.
  TAnalyseZug zuege[64];  // more than 32 moves are possible
  const int n = TAnalyseZugOrdnung::ZuegeOrdnen(tabelle_, muster_, eigen, gegner, legal, t.zug, zuege);
  // 6. Enhanced transposition cut-off: a child whose table bound already refutes it.
  if (anzahl >= kEtcAb) {
    for (int i = 0; i < n; ++i) {
      const TAnalyseZug& z = zuege[i];
      const TAnalyseTabellenWert k =
          tabelle_.template Nachsehen<kGeteilt>(gegner & ~z.umgedreht, eigen | z.umgedreht | Bit(z.feld));
      if (k.gefunden && -k.oben >= beta) return -k.oben;
    }
  }
  // 7. Principal variation: the first move with the whole window, the others with a null
  // window and again with the rest of the window when they beat alpha.
  int bester = kUnterAllem, besterZug = kKeinZug;
  for (int i = 0; i < n; ++i) {
    if constexpr (kGeteilt) {
      // The later moves to idle threads, if any: at an expected cut-off node only once a
      // few moves failed to cut, and not far above the leaves, where a split costs more
      // than it gives. A node that found no idle thread asks again before each later move.
      if (i >= (art == TKnotenArt::Schnitt ? kSchnittTeilenNach : 1) && anzahl >= kTeilenAb) {
        const int geteilt =
            TAnalyseTeilung::Teilen(*this, eigen, gegner, zuege, i, n, anzahl, alpha, beta, bester, besterZug);
        if (abgebrochen) return 0;
        if (geteilt != TAnalyseTeilung::kNichtGeteilt) {
          bester = std::max(bester, geteilt);
          break;
        }
      }
    }
    const TAnalyseZug& z = zuege[i];
    const uint64_t kindEigen = gegner & ~z.umgedreht, kindGegner = eigen | z.umgedreht | Bit(z.feld);
    int v;
    if (i == 0) {
      if constexpr (kGeteilt) art_ = ErstesKind(art);
      v = -Kind(kindEigen, kindGegner, -beta, -alpha, anzahl - 1);
    } else {
      if constexpr (kGeteilt) art_ = SpaeteresKind(art);
      v = -Kind(kindEigen, kindGegner, -alpha - 1, -alpha, anzahl - 1);
      if (v > alpha && v < beta && !abgebrochen) {
        if constexpr (kGeteilt) art_ = TKnotenArt::Haupt;
        v = -Kind(kindEigen, kindGegner, -beta, -v, anzahl - 1);
      }
    }
    if (abgebrochen) return 0;
    if (v > bester) {
      bester = v;
      besterZug = z.feld;
      if (v > alpha) {
        alpha = v;
        if (alpha >= beta) break;
      }
    }
  }
  // 8. Store the bound the window gives.
  tabelle_.template Speichern<kGeteilt>(eigen, gegner, alphaAnfang, betaAnfang, bester, besterZug,
                                        knoten - knotenVorher);
  return bester;
}

template <bool kGeteilt>
int TAnalyseSuche<kGeteilt>::WurzelZuege(uint64_t eigen, uint64_t gegner, uint64_t legal, TAnalyseZug* zuege) {
  const TAnalyseTabellenWert t = tabelle_.template Nachsehen<kGeteilt>(eigen, gegner);
  return TAnalyseZugOrdnung::ZuegeOrdnen(tabelle_, muster_, eigen, gegner, legal, t.zug, zuege);
}

template <bool kGeteilt>
int TAnalyseSuche<kGeteilt>::Wurzel(uint64_t eigen, uint64_t gegner, uint64_t legal, int& zug) {
  TAnalyseZug zuege[64];
  const int n = WurzelZuege(eigen, gegner, legal, zuege);
  const int anzahl = Anzahl(~(eigen | gegner));
  int alpha = kUnterAllem;
  for (int i = 0; i < n && !abgebrochen; ++i) {
    if constexpr (kGeteilt) {
      // Once the first move is solved, the others go to idle threads as at any node.
      if (i >= 1 && anzahl >= kTeilenAb) {
        int besterZug = zug;
        const int geteilt = TAnalyseTeilung::Teilen(*this, eigen, gegner, zuege, i, n, anzahl, alpha, 64, alpha, besterZug);
        if (abgebrochen) return 0;
        if (geteilt != TAnalyseTeilung::kNichtGeteilt) {
          if (geteilt > alpha) {
            alpha = geteilt;
            zug = besterZug;
          }
          break;
        }
      }
    }
    const uint64_t kindEigen = gegner & ~zuege[i].umgedreht, kindGegner = eigen | zuege[i].umgedreht | Bit(zuege[i].feld);
    int v;
    if (i == 0) {
      art_ = TKnotenArt::Haupt;
      v = -Kind(kindEigen, kindGegner, -64, 64, anzahl - 1);
    } else {
      art_ = TKnotenArt::Schnitt;
      v = -Kind(kindEigen, kindGegner, -alpha - 1, -alpha, anzahl - 1);
      if (v > alpha && !abgebrochen) {
        art_ = TKnotenArt::Haupt;
        v = -Kind(kindEigen, kindGegner, -64, -v, anzahl - 1);
      }
    }
    if (!abgebrochen && v > alpha) {
      alpha = v;
      zug = zuege[i].feld;
    }
  }
  return alpha;
}

template <bool kGeteilt>
int TAnalyseSuche<kGeteilt>::WurzelImFenster(uint64_t eigen, uint64_t gegner, uint64_t legal, int alpha, int beta,
                                             int& zug) {
  TAnalyseZug zuege[64];
  const int n = WurzelZuege(eigen, gegner, legal, zuege);
  const int anzahl = Anzahl(~(eigen | gegner));
  int bester = kUnterAllem;
  for (int i = 0; i < n && !abgebrochen; ++i) {
    const int a = std::max(alpha, bester);
    if constexpr (kGeteilt) {
      // As in Wurzel: once the first move is solved, the others go to idle threads.
      if (i >= 1 && anzahl >= kTeilenAb) {
        int besterZug = zug;
        const int geteilt = TAnalyseTeilung::Teilen(*this, eigen, gegner, zuege, i, n, anzahl, a, beta, bester, besterZug);
        if (abgebrochen) return 0;
        if (geteilt != TAnalyseTeilung::kNichtGeteilt) {
          if (geteilt > bester) {
            bester = geteilt;
            if (geteilt > alpha) zug = besterZug;
          }
          break;
        }
      }
    }
    const uint64_t kindEigen = gegner & ~zuege[i].umgedreht, kindGegner = eigen | zuege[i].umgedreht | Bit(zuege[i].feld);
    int v;
    if (i == 0) {
      art_ = TKnotenArt::Haupt;
      v = -Kind(kindEigen, kindGegner, -beta, -a, anzahl - 1);
    } else {
      art_ = TKnotenArt::Schnitt;
      v = -Kind(kindEigen, kindGegner, -a - 1, -a, anzahl - 1);
      if (v > a && v < beta && !abgebrochen) {
        art_ = TKnotenArt::Haupt;
        v = -Kind(kindEigen, kindGegner, -beta, -v, anzahl - 1);
      }
    }
    if (abgebrochen) break;
    if (v > bester) {
      bester = v;
      if (v > alpha) zug = zuege[i].feld;
      if (v >= beta) break;
    }
  }
  return bester;
}

template class TAnalyseSuche<false>;
template class TAnalyseSuche<true>;
