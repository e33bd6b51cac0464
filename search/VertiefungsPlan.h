// The deepening's schedule at a level: the depth of the first iteration, the step of two,
// the last depth, and what the iteration at a depth is: a midgame iteration, the win/loss
// solve once the depth plus 4 reaches the number of empty squares, the exact solve (the
// last) once the depth plus 2 does. The root search and the hint search both follow it;
// the time status, the windows and the choice among the moves are theirs.
#pragma once

#include <cstdint>

class TVertiefungsPlan {
 public:
  static constexpr int32_t kSchritt = 2;

  // Levels 0..5 deepen to their depth, all others to the number of empty squares; the
  // time levels start at depth 2, the others at the last depth reduced by steps of 2 while
  // more than 3 remain (2 or 3).
  TVertiefungsPlan(int stufe, int32_t leer);

  int32_t StartTiefe() const { return start_; }
  int32_t HoechstTiefe() const { return hoechst_; }
  bool Enthaelt(int32_t tiefe) const { return tiefe <= hoechst_; }
  bool IstLetzte(int32_t tiefe) const { return tiefe == hoechst_; }
  int32_t Naechste(int32_t tiefe) const { return tiefe + kSchritt; }

  // The report mode of the iteration at `tiefe` (search/Meldungen.h): kModusMittelspiel,
  // kModusSiegVerlust or kModusExakt.
  int Modus(int32_t tiefe) const;
  // Whether the deepening ends after an iteration of this mode: after the exact solve,
  // and on the win/loss levels after the win/loss solve.
  bool EndetNach(int modus) const;

 private:
  int stufe_;
  int32_t leer_;
  int32_t start_;
  int32_t hoechst_;
};
