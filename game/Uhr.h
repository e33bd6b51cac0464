// The game clock: milliseconds used by each colour in ended periods, and at most one
// running period. A running period counts towards a total only when it ends. The
// running colour (0 when idle) alone tells whether a period runs: a tick count of 0 is
// a valid start. Switched off, the clock keeps its totals and ignores Starten.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "game/Zeit.h"
#include "platform/TickZaehler.h"

class TUhr {
 public:
  // `aktiveFarbe` answers the colour currently asked to move (0 while nobody is);
  // without it nobody is. `ticks` must outlive the clock.
  explicit TUhr(const TTickZaehler& ticks = SystemTicks(), std::function<int()> aktiveFarbe = {});

  // Totals = the two times; nothing runs.
  void SetzeGesamtzeiten(TZeit zeit1, TZeit zeit2);
  // Ends the running period, if any, into its colour's total; on or off.
  void Anhalten();
  // Only when switched on and `farbe` does not run already: Anhalten, then `farbe` runs.
  void Starten(int farbe);
  // Off: Anhalten. On: the active colour, if any, starts running now.
  void Einschalten(bool ein);
  bool IstEingeschaltet() const;

  // Milliseconds of the running period of `farbe`, 0 if it does not run.
  uint32_t Laufzeit(int farbe) const;
  // Whole seconds of the running period.
  TZeit Zugzeit(int farbe) const;
  // Whole seconds of total and running period together (signed division).
  TZeit Gesamtzeit(int farbe) const;
  // 1 or 2 while a period runs, else 0.
  int LaufendeFarbe() const;

 private:
  void AnhaltenGesperrt();
  void StartenGesperrt(int farbe);
  uint32_t LaufzeitGesperrt(int farbe) const;

  const TTickZaehler* ticks;
  std::function<int()> aktiveFarbe;
  // The search thread reads Gesamtzeit while the interface thread drives the clock.
  mutable std::mutex sperre;

  uint32_t gesamt[2] = {0, 0};  // ms of ended periods, colours 1 and 2
  uint32_t startTicks = 0;      // tick count at the start of the running period, 0 when idle
  int32_t laufendeFarbe = 0;    // 1, 2, or 0 when nothing runs
  bool eingeschaltet = false;
};
