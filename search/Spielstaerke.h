// The computer's levels (index 0..21) and variations (index 0..2) as the search reads
// them: fixed depths 0..5, seconds per move 6..11, minutes per game 12..17, solves
// 18..21; a variation is a tolerance for the random choice among near-equal moves.
#pragma once

#include <array>
#include <cstdint>

constexpr int kAnzahlSpielstaerken = 22;
constexpr int kStufeSiegVerlust = 18;              // "Win / loss"
constexpr int kStufeSiegVerlustVollstaendig = 19;  // "Win / loss complete"
constexpr int kStufeExakt = 20;                    // "Solving exakt"
constexpr int kStufeExaktVollstaendig = 21;        // "Solving exakt complete"

// Maximum depth of levels 0..5.
constexpr std::array<int32_t, 6> kStufenTiefen = {2, 5, 8, 11, 13, 15};
// Seconds per move of levels 6..11.
constexpr std::array<int32_t, 6> kSekundenProZug = {2, 5, 15, 60, 180, 900};
// Minutes per game of levels 12..17.
constexpr std::array<int32_t, 6> kMinutenProPartie = {2, 5, 15, 60, 180, 600};
// Tolerance of "No variation", "Low variation", "High variation" in evaluation points.
constexpr std::array<int32_t, 3> kVariationsToleranz = {0, 50, 100};

constexpr bool IstTiefenStufe(int stufe) { return stufe >= 0 && stufe <= 5; }
constexpr bool IstZugZeitStufe(int stufe) { return stufe >= 6 && stufe <= 11; }
constexpr bool IstPartieZeitStufe(int stufe) { return stufe >= 12 && stufe <= 17; }
// The win/loss levels end the deepening after the win/loss solve.
constexpr bool EndetNachSiegVerlust(int stufe) {
  return stufe == kStufeSiegVerlust || stufe == kStufeSiegVerlustVollstaendig;
}
// The complete levels solve every root move.
constexpr bool LoestVollstaendig(int stufe) {
  return stufe == kStufeSiegVerlustVollstaendig || stufe == kStufeExaktVollstaendig;
}

constexpr int32_t VariationsToleranz(int variation) {
  return variation >= 0 && variation < 3 ? kVariationsToleranz[variation] : 0;
}
