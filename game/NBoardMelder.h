// Follows the report lines of one search on the search's own thread and turns them into
// protocol lines: every iteration header becomes a status line, and node counts go out
// as nodestats lines at every header and at most once a second in between. It also
// keeps the root list's leader at the start of every iteration, so that the value of
// the last finished work is known after the search, even when the search was cut off
// inside an iteration's first move (the list then holds only "not searched" marks).
#pragma once

#include <cstdint>
#include <string>

#include "board/Zug.h"
#include "game/NBoardAusgabe.h"
#include "search/MeldungsZiel.h"
#include "search/SuchKontext.h"
#include "search/ZugListe.h"

class TNBoardMelder : public TMeldungsZiel {
 public:
  // The context and the root list of the search; both outlive the melder's use.
  TNBoardMelder(TNBoardAusgabe& ausgabe, const TSuchKontext& k, const TZugListe& liste);

  void ZeileHinzufuegen(const std::string& zeile) override;

  // "nodestats <nodes> <seconds>": leaves and inner nodes since the search started.
  void KnotenMelden();

  // After a deepening: the value of entry 1 and the report mode that produced it. False
  // when no iteration started, or when none finished work on entry 1's move.
  bool Ergebnis(int32_t& wert, int& modus) const;

  // Iterations started so far.
  int Iterationen() const { return iterationen_; }

 private:
  TNBoardAusgabe& ausgabe_;
  const TSuchKontext& k_;
  const TZugListe& liste_;
  std::string mittelspielKopf_;
  std::string endspielKopf_;
  uint32_t letzteKnotenMeldung_ = 0;

  // The deepening's depth of the next iteration and the mode of the running one (-1 none).
  int32_t naechsteTiefe_ = 0;
  int modus_ = -1;
  int iterationen_ = 0;
  // Entry 1 at the start of the running iteration: the previous iteration's choice.
  bool gesichert_ = false;
  TZug gesicherterZug_ = kNullZug;
  int32_t gesicherterWert_ = 0;
  int gesicherterModus_ = 0;
};
