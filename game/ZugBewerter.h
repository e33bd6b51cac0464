// Values of the legal moves of one root position, for the analysis and the game review:
// a search context and a transposition table of its own (never the pool's that the
// players use), the engine's midgame search of each move to a root depth (or the Expert
// search, with the opening book's values where it knows the position), and exact values
// from the analysis solver (its own table, kept from solve to solve). Deterministic
// for a position, a depth and the table sizes. One thread uses it at a time; only
// Abbrechen may come from another.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "board/Stellung.h"
#include "board/Zug.h"
#include "game/ZugWerte.h"
#include "eval/MusterBewertung.h"
#include "game/Eroeffnungsbuch.h"
#include "search/AnalyseLoeser.h"
#include "search/ExpertSuche.h"
#include "search/HashTable.h"
#include "search/SuchKontext.h"
#include "search/ZugListe.h"

// From this many empty squares down the move values on the board are exact: about where
// the exact solver gives every legal move its value within a second (1.5 s for the hardest
// public 20-empty position, 0.5 s at 18, 4.5 s at 22).
constexpr int kExaktAbLeer = 20;
// From this many empty squares down the review solves exactly: about where one position
// (its value and the move played) takes a second.
constexpr int kPruefungExaktAbLeer = 20;
// The midgame depth that orders (and on the board first shows) the moves of a position
// that is then solved exactly.
constexpr int kVorlaufTiefe = 6;
// A few empties beyond kExaktAbLeer the board's values still turn exact, move by move and
// in seconds, which is worth more than deeper midgame values: up to this many empties
// beyond it, after the midgame to kSpaetVorlaufTiefe.
constexpr int kSpaetExaktSpanne = 2;
constexpr int kSpaetVorlaufTiefe = 10;
// Further on, up to this many empties beyond kExaktAbLeer, a position left on the board
// still gets exact values, after the midgame to kFernVorlaufTiefe (about a second): move by
// move in seconds at 23 empties, in a few minutes at 26 (one core).
constexpr int kFernExaktSpanne = 6;
constexpr int kFernVorlaufTiefe = 14;
// The depth marker of Bewerten for an exact value.
constexpr int kBisZumEnde = -1;
// Table sizes: the midgame table as one of the pool's size indexes and the solver's in
// bits; the analysis on the board, and each worker of the review.
constexpr int kAnalyseHashIndex = 5;      // 28 MB
constexpr int kAnalyseLoeserBits = 20;    // 32 MiB
constexpr int kPruefungHashIndex = 3;     // 7 MB
constexpr int kPruefungLoeserBits = 18;   // 8 MiB
constexpr int kAnalyseExpertBits = 21;    // 32 MiB
constexpr int kPruefungExpertBits = 19;   // 8 MiB

class TZugBewerter {
 public:
  // A midgame table of the pool's size index (1..8; Gueltig() is false when it could not
  // be had) and a solver table of 2^loeserBits entries.
  explicit TZugBewerter(int hashIndex = kAnalyseHashIndex, int loeserBits = kAnalyseLoeserBits);
  TZugBewerter(const TZugBewerter&) = delete;
  TZugBewerter& operator=(const TZugBewerter&) = delete;

  bool Gueltig() const { return tabelle_ != nullptr && tabelle_->Gueltig(); }

  // A new root: table cleared, counters reset, the legal moves of `farbe` in the fixed
  // square order, each with an empty reply record.
  void Beginnen(const TStellung& stellung, int farbe);
  const TStellung& Wurzel() const { return kontext_.wurzel; }
  int Farbe() const { return kontext_.farbe; }
  uint64_t Legal() const { return legal_; }
  int Anzahl() const { return liste_.Anzahl(); }
  // Root move i, 1 .. Anzahl().
  TZug Zug(int i) const { return liste_.Eintrag(i).zug; }
  // The list index of a square's move; 0 when it is not legal.
  int Index(int feld) const;

  // A new iteration of a deepening starts: the table's bounds become the previous ones.
  void Altern();
  // The value of root move i from the mover's view, searched in (alpha, beta): with
  // tiefe >= 1 by the midgame search to that root depth (the move's position to
  // tiefe - 1), with kBisZumEnde exactly (then always exact, whatever the window). A
  // midgame result <= alpha or >= beta is only a bound. The move's reply record carries
  // over to its next search. False when aborted: the value is then meaningless.
  bool Bewerten(int i, int tiefe, int32_t alpha, int32_t beta, int32_t& wert);
  // Every legal move in the full window (one iteration): true with all values set.
  bool AlleBewerten(int tiefe, TZugWerte& werte);
  // The root's exact value and a best move. False when aborted.
  bool WurzelExakt(int32_t& wert, TZug& zug);

  // The analysis of the root (after Beginnen) as the board shows it: midgame depths
  // 1, 2, ... up to `hoechstTiefe` (and the empties), each handed to `melden` whole; with
  // at most `exaktAb` empties only up to kVorlaufTiefe, with at most kSpaetExaktSpanne
  // more only up to kSpaetVorlaufTiefe, with at most kFernExaktSpanne more only up to
  // kFernVorlaufTiefe, and then each move's exact value, the most promising move first,
  // handed on one by one. `melden` returns false to stop. True when
  // it ran to its end.
  using TMeldung = std::function<bool(const TZugWerte& werte)>;
  bool Vertiefen(int exaktAb, int hoechstTiefe, const TMeldung& melden);

  // The Expert search for the midgame values (with a table of its own, 2^tabellenBits
  // entries, and the pattern evaluation `muster`, which must be loaded and outlive this),
  // and the opening book for the positions it knows; without them the levels' midgame
  // search plays that part. Before Beginnen.
  void ExpertSetzen(const TMusterBewertung* muster, int tabellenBits);
  // The exact solver orders its moves by the pattern evaluation `muster` (loaded; it must
  // outlive this); null: by its own order. The values are the same either way.
  void LoeserMusterSetzen(const TMusterBewertung* muster) { loeser_->MusterSetzen(muster); }
  void BuchSetzen(const TEroeffnungsbuch* buch);
  bool MitExpert() const { return expert_ != nullptr; }
  // Every legal move's book value from the mover's view when the book knows the position
  // after each of them: the book's values measured from the start position's (a draw with
  // perfect play), so that equal moves show equal values and the start shows 0.
  bool BuchWerte(TZugWerte& werte) const;
  // The Expert search of the root to `tiefe`: the best move and value, and the value of
  // root move `gespielt` (1 .. Anzahl(), 0 for none; the best one's when it is that). False
  // when aborted.
  bool ExpertWurzel(int tiefe, int gespielt, int32_t& besterWert, TZug& bester, int32_t& gespielterWert);

  // The widest window of a depth: the midgame's or the exact solver's.
  static int32_t FensterGrenze(int tiefe);

  // The solver's table emptied, so that what the solver finds (a best move among equal
  // ones too) depends on the position alone and not on the solves before. Not while a
  // solve runs.
  void LoeserErneuern();

  // Any thread: the running search ends after its current move.
  void Abbrechen() {
    kontext_.abbruch.store(true, std::memory_order_release);
    loeser_->Abbrechen();
    if (expert_ != nullptr) expert_->Abbrechen();
  }
  // The owning thread, before the next search.
  void AbbruchZuruecksetzen() {
    kontext_.abbruch.store(false, std::memory_order_release);
    loeser_->AbbruchAufheben();
    if (expert_ != nullptr) expert_->AbbruchAufheben();
  }
  bool Abgebrochen() const { return kontext_.abbruch.load(std::memory_order_acquire); }

  // Positions visited since Beginnen: the midgame search's nodes and leaves and the solver's.
  uint64_t Besuche() const {
    return kontext_.knoten + kontext_.blaetter + loeser_->Knoten() - loeserAnfang_ + expertKnoten_;
  }

 private:
  TSuchKontext kontext_;
  std::unique_ptr<THashTable> tabelle_;
  std::unique_ptr<TAnalyseLoeser> loeser_;
  uint64_t loeserAnfang_ = 0;
  std::unique_ptr<TExpertSuche> expert_;
  uint64_t expertKnoten_ = 0;  // the Expert search's positions since Beginnen
  const TEroeffnungsbuch* buch_ = nullptr;
  int32_t buchStartWert_ = 0;  // the book's value of the start position for its mover
  // The midgame part of Vertiefen by the Expert search: every move's value at each depth
  // up to `letzte`, handed to `melden`.
  bool ExpertVertiefen(int letzte, bool exaktFolgt, TZugWerte& werte, const TMeldung& melden);

  TZugListe liste_;
  uint64_t legal_ = 0;
};
