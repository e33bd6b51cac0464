// The values of the legal moves of one position as the analysis publishes them: per
// square the value in evaluation units from the mover's view, which squares have one and
// which of those are exact (final disc difference x 100, empties to the winner). A plain
// record, copied whole; a square without its bit in `bewertet` has no value.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "board/Konstanten.h"
#include "search/SuchKonstanten.h"

// Midgame scores of a finished game lie beyond these bounds; the excess is the disc
// difference.
constexpr int32_t kGewonnenAb = 32701;
constexpr int32_t kSpielEndeBasis = 32700;

// A value in discs as a real number: a midgame game-end score gives its disc difference,
// every other value (midgame or exact) is divided by the unit.
constexpr double WertAlsSteine(int32_t wert) {
  if (wert >= kGewonnenAb) return wert - kSpielEndeBasis;
  if (wert <= -kGewonnenAb) return wert + kSpielEndeBasis;
  return static_cast<double>(wert) / kEinheit;
}

// The same rounded to whole discs, halves away from zero.
constexpr int32_t WertInSteinen(int32_t wert) {
  if (wert >= kGewonnenAb) return wert - kSpielEndeBasis;
  if (wert <= -kGewonnenAb) return wert + kSpielEndeBasis;
  return wert >= 0 ? (wert + kEinheit / 2) / kEinheit : -((-wert + kEinheit / 2) / kEinheit);
}

struct TZugWerte {
  std::array<int32_t, kAnzahlFelder> wert{};
  uint64_t legal = 0;     // the mover's legal squares
  uint64_t bewertet = 0;  // squares with a value (a subset of legal)
  uint64_t exakt = 0;     // squares whose value is exact (a subset of bewertet)
  int farbe = 0;          // the mover; 0: no position
  int tiefe = 0;          // depth of the last complete midgame iteration; 0: none yet
  bool fertig = false;    // nothing more will come for this position

  bool Bewertet(int feld) const { return ((bewertet >> feld) & 1) != 0; }
  bool Exakt(int feld) const { return ((exakt >> feld) & 1) != 0; }
  bool AlleBewertet() const { return legal != 0 && bewertet == legal; }
  bool AlleExakt() const { return legal != 0 && exakt == legal; }
  int Anzahl() const { return std::popcount(bewertet); }

  // The best value among the valued squares, -kUnendlich when there is none.
  int32_t BesterWert() const {
    int32_t bester = -kUnendlich;
    for (uint64_t rest = bewertet; rest != 0; rest &= rest - 1) {
      const int feld = std::countr_zero(rest);
      if (wert[feld] > bester) bester = wert[feld];
    }
    return bester;
  }
  // The squares whose shown value (whole discs) is the best shown value: the moves that
  // stand out on the board.
  uint64_t BesteFelder() const {
    if (bewertet == 0) return 0;
    const int32_t bester = WertInSteinen(BesterWert());
    uint64_t felder = 0;
    for (uint64_t rest = bewertet; rest != 0; rest &= rest - 1) {
      const int feld = std::countr_zero(rest);
      if (WertInSteinen(wert[feld]) == bester) felder |= uint64_t{1} << feld;
    }
    return felder;
  }
};
