// The players of an engine match: a level of the computer player (0..21, its whole root
// decision on the real clock, no book) or the Expert search at a time per move, a time per
// game or a fixed depth, on a number of threads. Named on the command line as
//   level:N            a level 0..21
//   expert:S[@T][%C]       the Expert search, S seconds per move (T threads, default 1;
//                          the selectivity of confidence C per cent, default 87)
//   expert-game:M[@T][%C]  the Expert search on a clock of M minutes per game
//   expert-depth:D[@T][%C] the Expert search to depth D
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "board/Stellung.h"

class TMatchSpieler {
 public:
  virtual ~TMatchSpieler() = default;
  // A new game: the clock starts afresh.
  virtual void NeuePartie() {}
  // The move of `farbe` (which has one) in `stellung`, having used `verbrauchtMs` of its
  // game clock so far.
  virtual int Zug(const TStellung& stellung, int farbe, int64_t verbrauchtMs) = 0;
  // Milliseconds per game of a player on a clock, else -1.
  virtual int64_t PartieZeit() const { return -1; }
};

class TMusterBewertung;

// The player a name describes (the Expert search with the pattern evaluation `muster`);
// null with a message for a name that describes none.
std::unique_ptr<TMatchSpieler> MatchSpielerErzeugen(const std::string& name, int hashIndex,
                                                    const TMusterBewertung* muster, std::string& fehler);

// The names' form, for messages.
constexpr const char* kMatchSpielerNamen =
    "level:N, expert:SECONDS, expert-game:MINUTES or expert-depth:D, the expert ones with [@THREADS][%CONFIDENCE]";
