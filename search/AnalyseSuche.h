// The analysis solver's search with the table, on one thread: null windows (principal
// variation on the first move) over the moves in the order of TAnalyseZugOrdnung, the table's
// bounds and move, enhanced transposition and stability cut-offs; below kTabelleAb empties
// it hands over to the exact layer (TAnalyseWenige), whose node count it shares. It stops at
// the solver's abort request or at the halt of the split it works for, and from then on
// stores nothing and returns 0 with `abgebrochen` set. With kGeteilt the table is shared
// and a node of kTeilenAb or more empties offers its later moves to idle helpers
// (TAnalyseTeilung).
#pragma once

#include <atomic>
#include <cstdint>

#include "search/AnalyseTabelle.h"
#include "search/AnalyseWenige.h"
#include "search/AnalyseZugOrdnung.h"

class TSuchArbeiter;
class TSuchTeilung;
class TAnalyseTeilung;

// What a node is expected to be (Knuth and Moore): on the principal variation, a node
// where one move cuts off, or one where every move must be searched. The first child of a
// main node is one too, the later ones are expected cut-offs; the children of a cut-off
// node are all-moves nodes and theirs cut-off nodes again.
enum class TKnotenArt : uint8_t { Haupt, Schnitt, Alle };

constexpr TKnotenArt ErstesKind(TKnotenArt a) {
  return a == TKnotenArt::Haupt ? TKnotenArt::Haupt : (a == TKnotenArt::Schnitt ? TKnotenArt::Alle : TKnotenArt::Schnitt);
}
constexpr TKnotenArt SpaeteresKind(TKnotenArt a) { return a == TKnotenArt::Schnitt ? TKnotenArt::Alle : TKnotenArt::Schnitt; }
constexpr TKnotenArt NachPass(TKnotenArt a) { return ErstesKind(a); }

// An expected cut-off node is split only after this many moves failed to cut.
constexpr int kSchnittTeilenNach = 2;

template <bool kGeteilt>
class TAnalyseSuche : public TAnalyseWenige {
 public:
  // `arbeiter`: the helpers the splits offer their moves to (kGeteilt); `knotenGrenze`: at
  // that many nodes the search sets the abort request itself; `muster`: the pattern
  // evaluation for the move order, or null; `halt`: the split this search works for.
  TAnalyseSuche(TAnalyseTabelle& tabelle, std::atomic<bool>& abbruch, TSuchArbeiter* arbeiter,
                uint64_t knotenGrenze, const TMusterBewertung* muster, const TAnalyseTeilung* halt = nullptr)
      : tabelle_(tabelle),
        abbruch_(abbruch),
        arbeiter_(arbeiter),
        knotenGrenze_(knotenGrenze),
        muster_(muster),
        halt_(halt) {}

  // Any window and any number of empties.
  int Loesen(uint64_t eigen, uint64_t gegner, int alpha, int beta) {
    return Kind(eigen, gegner, alpha, beta, analyse::Anzahl(~(eigen | gegner)));
  }
  // A position with `anzahl` empties.
  int Kind(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl) {
    if (anzahl >= analyse::kTabelleAb) return Tief(eigen, gegner, alpha, beta, anzahl);
    return TAnalyseWenige::Loesen(eigen, gegner, alpha, beta, anzahl);
  }

  // The legal moves `legal` of a root in the search's order.
  int WurzelZuege(uint64_t eigen, uint64_t gegner, uint64_t legal, TAnalyseZug* zuege);
  // The value of a root with legal moves `legal`, and a best move in `zug`: its own loop,
  // for the table cuts nothing here.
  int Wurzel(uint64_t eigen, uint64_t gegner, uint64_t legal, int& zug);
  // The same in the window (alpha, beta), fail-soft; `zug` only where a move rises above
  // alpha (else it stays as it was).
  int WurzelImFenster(uint64_t eigen, uint64_t gegner, uint64_t legal, int alpha, int beta, int& zug);

  // Notes an abort request (also one of its own at the node limit) or a halt; `abgebrochen`.
  bool AbbruchSehen();

  bool abgebrochen = false;
  // The kind of the next node this search enters (with kGeteilt: for the split rule).
  TKnotenArt art_ = TKnotenArt::Haupt;

 private:
  friend class TAnalyseTeilung;

  // With the table: the window (alpha, beta), fail-soft.
  int Tief(uint64_t eigen, uint64_t gegner, int alpha, int beta, int anzahl);

  TAnalyseTabelle& tabelle_;
  std::atomic<bool>& abbruch_;
  TSuchArbeiter* arbeiter_;
  uint64_t knotenGrenze_;
  const TMusterBewertung* muster_;
  const TAnalyseTeilung* halt_;  // the split this thread works for, or null
  int haltZug_ = 0;              // the move of halt_ it works on
};
