// Follows the typed progress of one search on the search's own thread and turns it into
// protocol lines: every iteration's beginning becomes a status line (the first line of
// its report header), and node counts go out as nodestats lines at every beginning and
// at most once a second in between. It also keeps the root list's leader at the start of
// every iteration, so that the value of the last finished work is known after the search,
// even when the search was cut off inside an iteration's first move (the list then holds
// only "not searched" marks).
#pragma once

#include <cstdint>

#include "board/Zug.h"
#include "nboard/NBoardAusgabe.h"
#include "search/SuchBeobachter.h"
#include "search/SuchKontext.h"
#include "search/ZugListe.h"

class TNBoardMelder : public TSuchBeobachter {
 public:
  // The context and the root list of the search; both outlive the melder's use.
  TNBoardMelder(TNBoardAusgabe& ausgabe, const TSuchKontext& k, const TZugListe& liste);

  void IterationBeginnt(const TSuchKontext& k, const TIterationsBeginn& beginn) override;
  void ZugFertig(const TSuchKontext& k, const TZugFertig& zug) override;
  void IterationFertig(const TSuchKontext& k, const TIterationsEnde& ende) override;

  // "nodestats <nodes> <seconds>": leaves and inner nodes since the search started.
  void KnotenMelden();

  // After a deepening: the value of entry 1 and the report mode that produced it. False
  // when no iteration started, or when none finished work on entry 1's move.
  bool Ergebnis(int32_t& wert, int& modus) const;

  // Iterations started so far.
  int Iterationen() const { return iterationen_; }

 private:
  // A nodestats line when the last one is a second old.
  void VielleichtMelden();

  TNBoardAusgabe& ausgabe_;
  const TSuchKontext& k_;
  const TZugListe& liste_;
  uint32_t letzteKnotenMeldung_ = 0;

  // The mode of the running iteration (-1 none).
  int modus_ = -1;
  int iterationen_ = 0;
  // Entry 1 at the start of the running iteration: the previous iteration's choice.
  bool gesichert_ = false;
  TZug gesicherterZug_ = kNullZug;
  int32_t gesicherterWert_ = 0;
  int gesicherterModus_ = 0;
};
