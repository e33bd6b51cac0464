// Squares, colours and the balanced-ternary digit arithmetic of the board model.
// A square is 8 * row + column; a colour is 1, 2 or 0 (empty); the opponent of c is 3 - c.
#pragma once

#include <array>
#include <cstdint>

constexpr int kAnzahlFelder = 64;
constexpr int kAnzahlGebiete = 58;
constexpr int kAnzahlLinien = 38;   // regions 0..37 are the lines
constexpr int kAnzahlReihen = 8;    // regions 0..7 are the rows
constexpr int kMaxGebietsFelder = 10;
constexpr int kMaxLinienJeFeld = 4;  // a row, a column and two diagonals

constexpr int kLeer = 0;
constexpr int kFarbe1 = 1;
constexpr int kFarbe2 = 2;

constexpr int Gegner(int farbe) { return 3 - farbe; }

// 3^0 .. 3^11.
constexpr std::array<int32_t, 12> kPotenz3 = {1,    3,     9,     27,     81,     243,
                                              729,  2187,  6561,  19683,  59049,  177147};

// (3^11 - 1) / 2: shifts every digit of a signed index from -1..+1 to 0..2.
constexpr int32_t kZiffernVersatz = 88573;

// Digit k of a signed configuration index: 0 colour 2, 1 empty, 2 colour 1.
constexpr int Ziffer(int32_t index, int k) { return ((index + kZiffernVersatz) / kPotenz3[k]) % 3; }

// Colour held by a digit value (0 -> 2, 1 -> empty, 2 -> 1).
constexpr int ZifferFarbe(int ziffer) { return ziffer == 1 ? kLeer : (ziffer == 2 ? kFarbe1 : kFarbe2); }

// Square class under the eight symmetries of the board: 0 corner, 1 C, 2 A, 3 B, 9 X, ...
constexpr int FeldKlasse(int feld) {
  int r = feld / 8, c = feld % 8;
  int r2 = r < 7 - r ? r : 7 - r;
  int c2 = c < 7 - c ? c : 7 - c;
  if (r2 > c2) {
    int t = r2;
    r2 = c2;
    c2 = t;
  }
  return 8 * r2 + c2;
}

constexpr bool IstEcke(int feld) { return feld == 0 || feld == 7 || feld == 56 || feld == 63; }

// Set bits of a square mask. Without the processor's instruction (the shipped build
// targets every x86-64) a few shifts and a multiplication, not a library call.
constexpr int BitAnzahl(uint64_t x) {
#if defined(__POPCNT__)
  return __builtin_popcountll(x);
#else
  x = x - ((x >> 1) & 0x5555555555555555ULL);
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
#endif
}
