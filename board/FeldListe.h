// A list of up to 64 squares with a leading group (the corners in the fixed order).
// Move generation walks it in order; the fixed order tries corners first, X-squares last.
// The fixed order holds the 60 squares outside the centre; the lists of a position's
// moves take the four centre squares after them, which are empty only off the standard
// start.
#pragma once

#include <cstdint>

class TFeldListe {
 public:
  static constexpr int kKapazitaet = 64;

  constexpr void Leeren() {
    laenge = 0;
    gruppe = 0;
  }
  constexpr void Fuellen(const int32_t* quelle, int n, int gruppenGroesse) {
    for (int i = 0; i < n; ++i) felder[i] = quelle[i];
    laenge = n;
    gruppe = gruppenGroesse;
  }
  constexpr int32_t operator[](int i) const { return felder[i]; }

  int32_t felder[kKapazitaet] = {};
  int32_t laenge = 0;
  int32_t gruppe = 0;  // size of the leading group
};

// Corners, then the classes 18, 19, 10, 11, 2, 3, 1 and 9, each class in a fixed order.
constexpr int32_t kFesteReihenfolgeFelder[60] = {
    0,  7,  56, 63, 18, 42, 45, 21, 26, 34, 43, 44, 37, 29, 20, 19, 17, 41, 50, 53,
    46, 22, 13, 10, 25, 33, 51, 52, 38, 30, 12, 11, 16, 40, 58, 61, 47, 23, 5,  2,
    24, 32, 59, 60, 39, 31, 4,  3,  8,  48, 57, 62, 55, 15, 6,  1,  9,  49, 54, 14};

constexpr TFeldListe FesteReihenfolgeBauen() {
  TFeldListe liste;
  liste.Fuellen(kFesteReihenfolgeFelder, 60, 4);
  return liste;
}

inline constexpr TFeldListe kFesteReihenfolge = FesteReihenfolgeBauen();

// The centre squares, in the order they follow the fixed order.
constexpr int32_t kMittelfelder[4] = {27, 28, 35, 36};

// Every square: the fixed order, then the centre squares (the leading group the corners).
constexpr TFeldListe AlleFelderBauen() {
  int32_t felder[64] = {};
  for (int i = 0; i < 60; ++i) felder[i] = kFesteReihenfolgeFelder[i];
  for (int i = 0; i < 4; ++i) felder[60 + i] = kMittelfelder[i];
  TFeldListe liste;
  liste.Fuellen(felder, 64, 4);
  return liste;
}

inline constexpr TFeldListe kAlleFelder = AlleFelderBauen();
