// What the Expert search needs of an evaluation, and a simple one of its own. The search
// is a template on its evaluation, a small value type with
//   int Wert(uint64_t eigen, uint64_t gegner) const;
// the value of the position for the side to move (`eigen`: its discs, `gegner`: the
// opponent's) in evaluation points, 100 per disc, an estimate of the final disc
// difference within ±kExpertBewertungsGrenze; so no call goes through a pointer per node.
#pragma once

#include <algorithm>
#include <cstdint>

#include "board/BitBrett.h"
#include "board/Konstanten.h"
#include "board/Stellung.h"
#include "eval/MusterBewertung.h"
#include "search/MittelspielSuche.h"

// Evaluations stay inside this, clear of the exact values of a won or lost game's end.
constexpr int kExpertBewertungsGrenze = 6300;

namespace expert {

constexpr uint64_t kEcken = 0x8100000000000081ULL;

// The empty squares next to at least one disc of `steine`.
inline uint64_t Nachbarfelder(uint64_t steine, uint64_t leer) {
  constexpr uint64_t kNichtSpalte0 = 0xFEFEFEFEFEFEFEFEULL, kNichtSpalte7 = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t links = (steine >> 1) & kNichtSpalte7, rechts = (steine << 1) & kNichtSpalte0;
  const uint64_t waagrecht = steine | links | rechts;
  return (links | rechts | (waagrecht << 8) | (waagrecht >> 8)) & leer;
}

}  // namespace expert

// Mobility, potential mobility, corners and X-squares: a stand-in for the tests, and the
// evaluation when nothing better is there.
struct TEinfacheBewertung {
  int Wert(uint64_t eigen, uint64_t gegner) const {
    const uint64_t leer = ~(eigen | gegner);
    const int mobilitaet = BitAnzahl(TBitBrett::LegaleFelder(eigen, gegner)) -
                           BitAnzahl(TBitBrett::LegaleFelder(gegner, eigen));
    const int potentiell = BitAnzahl(expert::Nachbarfelder(gegner, leer)) -
                           BitAnzahl(expert::Nachbarfelder(eigen, leer));
    const int ecken = BitAnzahl(eigen & expert::kEcken) - BitAnzahl(gegner & expert::kEcken);
    // An X-square next to an empty corner is a liability.
    const uint64_t freiX = FreieXFelder(leer);
    const int x = BitAnzahl(gegner & freiX) - BitAnzahl(eigen & freiX);
    const int wert = 60 * mobilitaet + 25 * potentiell + 300 * ecken + 150 * x;
    return std::clamp(wert, -kExpertBewertungsGrenze, kExpertBewertungsGrenze);
  }

 private:
  // The X-squares whose corner is empty.
  static uint64_t FreieXFelder(uint64_t leer) {
    uint64_t x = 0;
    if (leer & (uint64_t{1} << 0)) x |= uint64_t{1} << 9;
    if (leer & (uint64_t{1} << 7)) x |= uint64_t{1} << 14;
    if (leer & (uint64_t{1} << 56)) x |= uint64_t{1} << 49;
    if (leer & (uint64_t{1} << 63)) x |= uint64_t{1} << 54;
    return x;
  }
};

// The pattern evaluation (a loaded instance, shared by every thread).
struct TMusterAnpassung {
  const TMusterBewertung* muster = nullptr;
  int Wert(uint64_t eigen, uint64_t gegner) const {
    return std::clamp(muster->Bewerten(eigen, gegner), -kExpertBewertungsGrenze, kExpertBewertungsGrenze);
  }
};

// The levels' evaluation, the position rebuilt disc by disc (slow; where there are no
// pattern weights).
struct TStufenAnpassung {
  int Wert(uint64_t eigen, uint64_t gegner) const {
    TStellung s;
    s.Leeren();
    for (uint64_t m = eigen; m != 0; m &= m - 1) s.SteinSetzen(__builtin_ctzll(m), kFarbe1);
    for (uint64_t m = gegner; m != 0; m &= m - 1) s.SteinSetzen(__builtin_ctzll(m), kFarbe2);
    return std::clamp(StatischeBewertung(s, kFarbe1), -kExpertBewertungsGrenze, kExpertBewertungsGrenze);
  }
};
