// Reference of the features every line counts, written from the discs' and the mover's
// point of view (the engine walks from the empty squares): frontier discs, moves per
// direction with their flips, the four move flags and, for rows and columns, discs by
// square class. Feature numbers come from the tables written out below.
#pragma once

#include <string_view>
#include <vector>

#include "eval/MerkmalZaehler.h"

namespace linien_referenz {

struct TKlassenZeile {
  int klasse;
  int zug[3];  // move with 1, 2, 3 or more flips
  int scheibe;
};

constexpr TKlassenZeile kKlassenTabelle[] = {
    {0, {66, 75, 84}, 124},  {1, {67, 76, 85}, 125},  {2, {68, 77, 86}, 126},
    {3, {69, 78, 87}, 127},  {9, {70, 79, 88}, 128},  {10, {71, 80, 89}, 129},
    {11, {72, 81, 90}, 130}, {18, {73, 82, 91}, 131}, {19, {74, 83, 92}, 132},
};

inline int ZugMerkmal(int klasse, int gedreht) {
  for (const TKlassenZeile& z : kKlassenTabelle) {
    if (z.klasse == klasse) return z.zug[gedreht >= 3 ? 2 : gedreht - 1];
  }
  return 84;
}

inline int ScheibenMerkmal(int klasse) {
  for (const TKlassenZeile& z : kKlassenTabelle) {
    if (z.klasse == klasse) return z.scheibe;
  }
  return 133;
}

inline int FrontMerkmal(int klasse) {
  if (klasse == 1) return 94;
  if (klasse == 9) return 95;
  return 93;
}

inline int FarbeVon(char c) { return c == 'X' ? 1 : (c == 'O' ? 2 : 0); }

inline void Zaehle(TMerkmalZaehler& z, int merkmal, int farbe) {
  z[merkmal] += farbe == 1 ? 1 : -1;
  ++z[140];
}

// Counters of the line features of `text` on a line with the given square classes;
// `reihe` adds the disc features of rows and columns.
inline TMerkmalZaehler LinienMerkmale(std::string_view text, const std::vector<int>& klassen, bool reihe) {
  TMerkmalZaehler z{};
  const int n = static_cast<int>(text.size());
  // Frontier: a disc off the line's ends next to an empty square.
  for (int p = 1; p <= n - 2; ++p) {
    const int farbe = FarbeVon(text[p]);
    if (farbe == 0) continue;
    for (int q : {p - 1, p + 1}) {
      if (FarbeVon(text[q]) == 0) Zaehle(z, FrontMerkmal(klassen[q]), farbe);
    }
  }
  // Moves: the mover walks over the opponent's discs to one of its own.
  bool frei[3] = {}, ecke[3] = {};
  for (int k = 0; k < n; ++k) {
    if (FarbeVon(text[k]) != 0) continue;
    for (int ziehender = 1; ziehender <= 2; ++ziehender) {
      for (int richtung : {1, -1}) {
        int j = k + richtung, gedreht = 0;
        while (j >= 0 && j < n && FarbeVon(text[j]) == 3 - ziehender) {
          ++gedreht;
          j += richtung;
        }
        if (gedreht == 0 || j < 0 || j >= n || FarbeVon(text[j]) != ziehender) continue;
        Zaehle(z, ZugMerkmal(klassen[k], gedreht), ziehender);
        if (klassen[k] == 0) ecke[ziehender] = true;
        if (klassen[k] != 1 && klassen[k] != 9) frei[ziehender] = true;
      }
    }
  }
  const bool flaggen[4] = {frei[1], ecke[1], frei[2], ecke[2]};
  for (int f = 0; f < 4; ++f) {
    if (flaggen[f]) {
      z[136 + f] = 1;
      ++z[140];
    }
  }
  if (reihe) {
    for (int k = 0; k < n; ++k) {
      const int farbe = FarbeVon(text[k]);
      if (farbe != 0) Zaehle(z, ScheibenMerkmal(klassen[k]), farbe);
    }
  }
  return z;
}

}  // namespace linien_referenz
