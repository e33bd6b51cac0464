// Bridges the reference board and the board model for the tests: a TStellung built disc by
// disc from a reference board, and the region indices, hash and key computed straight from
// the squares. Only the definition table's geometry (which squares, in which digit order)
// and the square key table are taken from the board model.
// Header only, so that test programs which never use it need not link the board library.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include "board/Definition.h"
#include "board/FeldSchluessel.h"
#include "board/Gebiet.h"
#include "board/Stellung.h"
#include "reference/ReferenzBrett.h"

constexpr int kReferenzGebiete = 58;
constexpr int kReferenzLinien = 38;

// Squares of each region in digit order, read from the definition table alone.
struct TDefinitionsGebiete {
  int anzahl[kReferenzGebiete] = {};
  int felder[kReferenzGebiete][10] = {};
};

inline const TDefinitionsGebiete& DefinitionsGebiete() {
  static const TDefinitionsGebiete tabelle = [] {
    TDefinitionsGebiete t;
    for (const TDefinitionsPaar& p : kGebietsDefinition) t.felder[p.gebiet][t.anzahl[p.gebiet]++] = p.feld;
    return t;
  }();
  return tabelle;
}

// Signed configuration index of region `gebiet` on the board: sum of digit * 3^k with
// digit +1 for colour 1, -1 for colour 2, 0 for empty.
inline int32_t GebietsIndexDirekt(const TReferenzBrett& brett, int gebiet) {
  const TDefinitionsGebiete& d = DefinitionsGebiete();
  int32_t index = 0, gewicht = 1;
  for (int k = 0; k < d.anzahl[gebiet]; ++k) {
    const int inhalt = brett.Inhalt(d.felder[gebiet][k]);
    index += inhalt == 1 ? gewicht : (inhalt == 2 ? -gewicht : 0);
    gewicht *= 3;
  }
  return index;
}

inline std::array<int32_t, kReferenzGebiete> GebietsIndizesDirekt(const TReferenzBrett& brett) {
  std::array<int32_t, kReferenzGebiete> indizes{};
  for (int r = 0; r < kReferenzGebiete; ++r) indizes[r] = GebietsIndexDirekt(brett, r);
  return indizes;
}

// The record of configuration `index` in region `gebiet`'s table (offset (3^n - 1) / 2).
inline const TStatusInfo* KonfigurationsEintrag(int gebiet, int32_t index) {
  const TGebiet& g = gGebiete[gebiet];
  return g.konfigurationen.get() + index + (g.anzahlKonfigurationen - 1) / 2;
}

// A position built without Grundstellung: every region at its empty configuration,
// 64 empties, then one SteinSetzen per disc of the board.
inline TStellung StellungAusBrett(const TReferenzBrett& brett) {
  TStellung s;
  s.leer = 64;
  s.steine1 = 0;
  s.gebiete.fill(0);
  for (int feld = 0; feld < 64; ++feld) {
    if (brett.Inhalt(feld) != 0) s.SteinSetzen(feld, brett.Inhalt(feld));
  }
  return s;
}

// The board as the position reads it, square by square.
inline TReferenzBrett BrettAusStellung(const TStellung& stellung) {
  TReferenzBrett b;
  for (int feld = 0; feld < 64; ++feld) b.Setzen(feld, stellung.FeldInhalt(feld));
  return b;
}

// XOR of the square keys of every occupied square.
inline uint32_t HashDirekt(const TReferenzBrett& brett) {
  uint32_t h = 0;
  for (int feld = 0; feld < 64; ++feld) h ^= kFeldSchluessel[feld][brett.Inhalt(feld)];
  return h;
}

// Square s at bits 2 * (s mod 16) of word s / 16: 0 empty, 1 colour 1, 2 colour 2.
inline std::array<uint32_t, 4> SchluesselDirekt(const TReferenzBrett& brett) {
  std::array<uint32_t, 4> k{};
  for (int feld = 0; feld < 64; ++feld) {
    k[feld / 16] |= static_cast<uint32_t>(brett.Inhalt(feld)) << (2 * (feld % 16));
  }
  return k;
}

// Whether the position shows the board: empties, discs of both colours, every square's
// content and every region's reference (the table entry of the board's configuration).
inline ::testing::AssertionResult StellungGleich(const TStellung& stellung, const TReferenzBrett& brett) {
  std::ostringstream fehler;
  if (stellung.Leer() != brett.LeereFelder()) {
    fehler << "empties " << stellung.Leer() << " != " << brett.LeereFelder() << "; ";
  }
  if (stellung.Steine1() != brett.Steine(1)) {
    fehler << "colour-1 discs " << stellung.Steine1() << " != " << brett.Steine(1) << "; ";
  }
  if (stellung.Steine2() != brett.Steine(2)) {
    fehler << "colour-2 discs " << stellung.Steine2() << " != " << brett.Steine(2) << "; ";
  }
  for (int feld = 0; feld < 64; ++feld) {
    if (stellung.FeldInhalt(feld) != brett.Inhalt(feld)) {
      fehler << "square " << feld << " holds " << stellung.FeldInhalt(feld) << ", expected "
             << brett.Inhalt(feld) << "; ";
    }
  }
  for (int r = 0; r < kReferenzGebiete; ++r) {
    const int32_t erwartet = GebietsIndexDirekt(brett, r);
    if (stellung.gebiete[r] != erwartet) {
      const bool innen = std::abs(stellung.gebiete[r]) <= (gGebiete[r].anzahlKonfigurationen - 1) / 2;
      fehler << "region " << r << " refers to index " << stellung.gebiete[r]
             << (innen ? std::string() : std::string(", outside its table")) << ", expected " << erwartet << "; ";
    } else if (stellung.Status(r).index != erwartet) {
      fehler << "region " << r << ": the record of index " << erwartet << " holds index " << stellung.Status(r).index
             << "; ";
    }
  }
  const std::string text = fehler.str();
  if (text.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text << "\nexpected board:\n" << brett.Text();
}
