// The opening-book builder: explores the opening tree from the start position by
// canonical keys (one node for all symmetric images and transpositions), values every
// successor of an answering position by a deep search in worker processes, backs the
// values up by negamax and writes a sorted book file. Every answering position has all
// of its successors in the book. Finished searches go to a journal next to the book,
// so an interrupted run resumes where it stopped. With a time limit the main lines
// (smallest sum of distances to the best move) are worked first and the answering
// positions left unfinished at the limit become leaves; a budget of leaf searches cuts a
// run short the same way, and always at the same positions.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/Stellung.h"

struct TBuchOptionen {
  int32_t tiefe = 10;      // depth of every leaf search
  int32_t vollZuege = 6;   // every move is followed in the positions before this ply
  int32_t maxZuege = 14;   // no answering position at this ply or later
  int32_t marge = 100;     // beyond the full plies: moves at most this far below the best
  int32_t arbeiter = 6;    // worker processes
  int32_t hashIndex = 4;   // table size index of each worker
  int64_t sekunden = 0;    // time for the run, 0 none; answering positions left unfinished become leaves
  int64_t stellungen = 0;  // leaf searches for the run, 0 none; cut short the same way as by the time
  bool still = false;      // no progress lines
};

struct TBuchErgebnis {
  int64_t eintraege = 0;    // records written
  int64_t antwortend = 0;   // positions at which the book answers
  int64_t gesucht = 0;      // leaf searches run in this run
  int64_t ausJournal = 0;   // leaf values taken from the journal
  int32_t letztePly = -1;   // deepest ply with answering positions
  bool gekuerzt = false;    // the time or the leaf searches ran out before the ply limit
  bool budgetAus = false;   // it was the leaf searches
  double sekunden = 0.0;
};

// The journal of the leaf searches: OUT + ".journal", in the book's record format.
std::string JournalDatei(const std::string& ziel);

// The position of a canonical key with colour 1 to move (the key's mover). Its own key
// with colour 1 to move is the key again.
TStellung SchluesselStellung(const std::array<uint32_t, 4>& schluessel);

// Value of a position for `farbe` to move by an iterative deepening to `tiefe` with an
// empty table of the size index: the same for the same position, depth and table size.
int32_t BlattWert(const TStellung& stellung, int farbe, int32_t tiefe, int hashIndex);

// Builds the book into `ziel` (the tables must be built). False with a message when a
// file cannot be written or a worker fails.
bool BuchBauen(const std::string& ziel, const TBuchOptionen& optionen, TBuchErgebnis& ergebnis, std::string& fehler);
