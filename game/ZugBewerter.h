// Values of the legal moves of one root position, for the analysis and the game review:
// a search context and a transposition table of its own (never the pool's that the
// players use), the engine's midgame search of each move to a root depth, and exact
// values from the exact solver. Deterministic for a position, a depth and a table size.
// One thread uses it at a time; only Abbrechen may come from another.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "board/Stellung.h"
#include "board/Zug.h"
#include "game/ZugWerte.h"
#include "search/HashTable.h"
#include "search/SuchKontext.h"
#include "search/ZugListe.h"

// From this many empty squares down the analysis gives exact values: about what the
// exact solver finishes within a second, every legal move solved.
constexpr int kExaktAbLeer = 18;
// The midgame depth that orders (and on the board first shows) the moves of a position
// that is then solved exactly.
constexpr int kVorlaufTiefe = 6;
// The depth marker of Bewerten for an exact value.
constexpr int kBisZumEnde = -1;
// Table sizes (the pool's size indexes): the analysis on the board, one review worker.
constexpr int kAnalyseHashIndex = 5;  // 28 MB
constexpr int kPruefungHashIndex = 3;  // 7 MB

class TZugBewerter {
 public:
  // A table of the pool's size index (1..8). Gueltig() is false when it could not be had.
  explicit TZugBewerter(int hashIndex = kAnalyseHashIndex);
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
  // tiefe - 1), with kBisZumEnde exactly. A result <= alpha or >= beta is only a bound.
  // The move's reply record carries over to its next search. False when aborted: the
  // value is then meaningless.
  bool Bewerten(int i, int tiefe, int32_t alpha, int32_t beta, int32_t& wert);
  // Every legal move in the full window (one iteration): true with all values set.
  bool AlleBewerten(int tiefe, TZugWerte& werte);

  // The widest window of a depth: the midgame's or the exact solver's.
  static int32_t FensterGrenze(int tiefe);

  // Any thread: the running search ends after its current move.
  void Abbrechen() { kontext_.abbruch.store(true, std::memory_order_release); }
  // The owning thread, before the next search.
  void AbbruchZuruecksetzen() { kontext_.abbruch.store(false, std::memory_order_release); }
  bool Abgebrochen() const { return kontext_.abbruch.load(std::memory_order_acquire); }

  // Positions visited (nodes and leaves) since Beginnen.
  uint64_t Besuche() const { return kontext_.knoten + kontext_.blaetter; }

 private:
  TSuchKontext kontext_;
  std::unique_ptr<THashTable> tabelle_;
  TZugListe liste_;
  uint64_t legal_ = 0;
};
