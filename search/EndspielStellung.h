// Compact board of the end-game solver: colour-1 discs, empties, 2 bits per square in
// four words (the layout of the transposition key) and the incrementally kept hash. A
// move is played from its turned discs, found on the bit masks of both sides.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "board/BitBrett.h"
#include "board/FeldSchluessel.h"
#include "board/Konstanten.h"
#include "board/Stellung.h"
#include "board/Zug.h"
#include "search/HashTable.h"

// For each byte b of a square mask and each value of it: the XOR of the flip values of
// the squares 8b + k whose bit k is set.
struct TFlipHashBytes {
  uint32_t werte[8][256];
};

constexpr TFlipHashBytes FlipHashBytesBauen() {
  TFlipHashBytes t{};
  for (int b = 0; b < 8; ++b) {
    for (int wert = 0; wert < 256; ++wert) {
      uint32_t h = 0;
      for (int k = 0; k < 8; ++k) {
        if ((wert >> k) & 1) h ^= kFlipWerte[8 * b + k];
      }
      t.werte[b][wert] = h;
    }
  }
  return t;
}

inline constexpr TFlipHashBytes kFlipHashBytes = FlipHashBytesBauen();

// Colour 1's code on each square in the four words of the compact board, as two 64-bit
// halves: squares 0..31 in the low half, the others in the high half.
struct alignas(16) TFeldCodes {
  uint64_t haelften[64][2];
};

constexpr TFeldCodes FeldCodesBauen() {
  TFeldCodes t{};
  for (int s = 0; s < 64; ++s) t.haelften[s][s < 32 ? 0 : 1] = uint64_t{1} << (2 * (s & 31));
  return t;
}

inline constexpr TFeldCodes kFeldCodes = FeldCodesBauen();

class TEndspielStellung {
 public:
  TEndspielStellung() = default;
  explicit TEndspielStellung(const TStellung& stellung);

  int Inhalt(int feld) const { return (brett[feld >> 4] >> (2 * (feld & 15))) & 3; }
  // Discs of a colour as a bit mask (bit s for square s): the move loops work on the
  // discs of both sides (board/BitBrett.h) and set a child up from them.
  uint64_t Steine(int farbe) const;
  // The squares where `farbe` may move.
  uint64_t LegaleFelder(int farbe) const { return TBitBrett::LegaleFelder(Steine(farbe), Steine(Gegner(farbe))); }
  // Places the disc and turns the bracketed ones; the move must be legal.
  void Spielen(const TZug& zug) {
    const TBitBrett::TDrehung d = TBitBrett::Drehung(zug.feld, Steine(zug.farbe), Steine(Gegner(zug.farbe)));
    *this = NachZug(zug, d.felder, d.anzahl);
  }
  // The board after a legal move whose `anzahl` turned discs `umgedreht` are known, each
  // field written once from this board's (a field copied first and changed after would
  // be read back before the copy is done).
  TEndspielStellung NachZug(const TZug& zug, uint64_t umgedreht, int32_t anzahl) const {
    const int s = zug.feld, c = zug.farbe;
    // The four words change by one XOR of 128 bits. Squares 0..31 are bits 2s of the low
    // half, the others of the high half. Both colours' codes are 1 and 2: XOR with 3
    // turns a disc, so the turned discs spread to every other bit times 3 turn their
    // pairs; the empty square takes the mover's code by XOR as well.
    T128 gespreizt = {static_cast<uint32_t>(umgedreht), umgedreht >> 32};
    gespreizt = (gespreizt | (gespreizt << 16)) & 0x0000FFFF0000FFFFULL;
    gespreizt = (gespreizt | (gespreizt << 8)) & 0x00FF00FF00FF00FFULL;
    gespreizt = (gespreizt | (gespreizt << 4)) & 0x0F0F0F0F0F0F0F0FULL;
    gespreizt = (gespreizt | (gespreizt << 2)) & 0x3333333333333333ULL;
    gespreizt = (gespreizt | (gespreizt << 1)) & 0x5555555555555555ULL;
    T128 gesetzt;
    std::memcpy(&gesetzt, kFeldCodes.haelften[s], sizeof gesetzt);
    const T128 aenderung = (gespreizt | (gespreizt << 1)) ^ (gesetzt << (c - 1));
    T128 woerter;
    std::memcpy(&woerter, brett.data(), sizeof woerter);
    woerter ^= aenderung;
    TEndspielStellung nach;
    nach.steine1 = steine1 + (c == kFarbe1 ? anzahl + 1 : -anzahl);
    nach.leer = leer - 1;
    std::memcpy(nach.brett.data(), &woerter, sizeof woerter);
    nach.hash = hash ^ kFeldSchluessel[s][c] ^ FlipHash(umgedreht);
    return nach;
  }

  int32_t steine1 = 0;
  int32_t leer = 64;
  std::array<uint32_t, 4> brett{};
  uint32_t hash = 0;

 private:
  // Two 64-bit halves in one register (the compiler's vector extension).
  using T128 = uint64_t __attribute__((vector_size(16)));
  // XOR of the flip values of the squares in `felder`, a byte of squares at a time.
  static uint32_t FlipHash(uint64_t felder) {
    uint32_t h = 0;
    for (int b = 0; b < 8; ++b) h ^= kFlipHashBytes.werte[b][(felder >> (8 * b)) & 0xFF];
    return h;
  }
};
