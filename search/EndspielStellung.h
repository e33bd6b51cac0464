// Compact board of the end-game solver: colour-1 discs, empties, 2 bits per square in
// four words (the layout of the transposition key) and the incrementally kept hash.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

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

// Direction tables, process-wide: steps +1, +9, +8, +7, -1, -9, -8, -7.
struct TRichtungsTabellen {
  int8_t reichweite[64][8];   // squares beyond the square in that direction
  int8_t liste[64][8];        // directions by reach, longest first
  int8_t nuetzlich[64];       // leading directions of the list with reach >= 2
};

// Built once on first use (thread-safe); constructing a board builds them.
const TRichtungsTabellen& RichtungsTabellen();

constexpr int kRichtungsSchritt[8] = {1, 9, 8, 7, -1, -9, -8, -7};

class TEndspielStellung {
 public:
  TEndspielStellung() = default;
  explicit TEndspielStellung(const TStellung& stellung);

  int Inhalt(int feld) const { return (brett[feld >> 4] >> (2 * (feld & 15))) & 3; }
  // Opponent discs bracketed from `feld` along direction `richtung` (0..7), 0 if none.
  int Umdrehbar(int feld, int farbe, int richtung) const;
  // False for the null move and occupied squares.
  bool IstLegal(const TZug& zug) const;
  // Places the disc and turns the bracketed ones; the move must be legal.
  void Spielen(const TZug& zug);

  // The same on bit masks (bit s for square s), for the move loop: a node computes its
  // legal squares at once and hands the discs of both sides on to its children.
  // Discs of a colour.
  uint64_t Steine(int farbe) const;
  // The squares where IstLegal holds, for the mover's discs `eigen` and the opponent's.
  static uint64_t LegaleFelder(uint64_t eigen, uint64_t gegner);
  uint64_t LegaleFelder(int farbe) const { return LegaleFelder(Steine(farbe), Steine(Gegner(farbe))); }
  // The discs a move on `feld` turns: the bracketed runs of all directions.
  static uint64_t Umdrehungen(int feld, uint64_t eigen, uint64_t gegner);
  // Spielen with the turned discs already known: the same board, counts and hash.
  void SpielenMit(const TZug& zug, uint64_t umgedreht) { *this = NachZug(zug, umgedreht); }
  // The board after SpielenMit, each field written once from this board's (a field
  // copied first and changed after would be read back before the copy is done).
  TEndspielStellung NachZug(const TZug& zug, uint64_t umgedreht) const {
    return NachZug(zug, umgedreht, BitAnzahl(umgedreht));
  }
  // NachZug with the number of turned discs already known.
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

  int UmdrehbarIn(const TRichtungsTabellen& t, int feld, int farbe, int richtung) const {
    const int schritt = kRichtungsSchritt[richtung];
    const int gegner = 3 - farbe;
    int anzahl = 0;
    for (int n = t.reichweite[feld][richtung]; n > 0; --n) {
      feld += schritt;
      const int c = Inhalt(feld);
      if (c != gegner) return c == farbe ? anzahl : 0;
      ++anzahl;
    }
    return 0;
  }
};
