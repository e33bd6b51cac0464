// Transposition table: open addressing with a fixed probe step coprime with the entry
// count, at most 80 % of the slots used (so every probe sequence ends at an empty slot),
// and no replacement: once full, only positions already present are updated.
// Beside the slots a table keeps one byte per slot, the slot's mark: 0 for an empty slot,
// else a digest of the key stored there. The marks lie in probe order: slot i's mark is
// at place i * step^-1 (modulo the entry count), so that the slots of a probe sequence,
// i, i + step, i + 2 step, ..., have their marks one after the other, and a probe reads
// sixteen of them at once; it looks at a slot only when its mark matches. A table whose
// memory could not be allocated is not valid (Gueltig() false) and must not be probed;
// the pool hands out valid tables only.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/FeldSchluessel.h"
#include "search/HashEntry.h"

using TSchluessel = std::array<uint32_t, 4>;

// Result of NarrowWindow: the slot's current bounds and the narrowed window.
struct TFenster {
  int32_t unten;   // lower bound to pass back to Store
  int32_t oben;    // upper bound to pass back to Store
  int32_t alpha;   // alpha'
  int32_t beta;    // beta'
};

class THashTable {
 public:
  // A probe's result, kept by the searching node for its store.
  struct TSonde {
    uint32_t slot;     // the slot holding the position, or the empty slot where it would go
    uint32_t platz;    // the place of that slot's mark
    uint8_t marke;     // the position's mark
    bool gefunden;     // whether the slot holds the position
  };

  // At least 2 slots. Never throws: when the slots cannot be allocated, Gueltig() is false.
  explicit THashTable(uint32_t eintraege);

  // Whether the slot array exists; every other operation but Clear and Age requires it.
  bool Gueltig() const { return slots_ != nullptr; }

  // Every slot empty and unbounded; move squares are left as they are.
  void Clear();
  // Between iterations: the current bounds become the previous ones and are unbounded
  // again. With keepSign, occupied slots keep their previous bounds and only the current
  // bounds that state a sign (lower >= 0, upper <= 0).
  void Age(bool keepSign);
  // The probe: the slot that holds the position, or the empty slot where it would go;
  // remembered as last probed. Colour 2 to move compares the complement of the key.
  TSonde Sondieren(uint32_t hash, const TSchluessel& schluessel, int farbe);
  const THashEntry& Slot(uint32_t i) const { return slots_[i]; }
  // Starts loading the home slot of a hash and its marks, for a probe soon after.
  void Vorladen(uint32_t hash) const {
    __builtin_prefetch(&marken_[MarkenPlatz(hash & maske_)]);
    __builtin_prefetch(&slots_[hash & maske_]);
  }
  // Applies the last probed slot, which must hold the position, to (alpha, beta).
  TFenster NarrowWindow(int32_t alpha, int32_t beta) const;
  // Records a search result; `unten`/`oben` are NarrowWindow's bounds, or unbounded.
  void Store(uint32_t hash, const TSchluessel& schluessel, int farbe, int32_t zugFeld, int32_t wert,
             int32_t alpha, int32_t beta, int32_t unten, int32_t oben);
  // Store for a node that probed with Sondieren: its probe's slot, without a second probe.
  // Slots are never emptied and keys never change while a search runs, so a position
  // found is still there, and one not found goes to the empty slot found unless another
  // position took it meanwhile; the probe sequence then goes on from there, to the slot a
  // fresh probe would find.
  void StoreNachSonde(const TSonde& sonde, const TSchluessel& schluessel, int farbe, int32_t zugFeld, int32_t wert,
                      int32_t alpha, int32_t beta, int32_t unten, int32_t oben);

  uint32_t Eintraege() const { return anzahl_; }
  uint32_t Belegt() const { return belegt_; }
  uint32_t FuellGrenze() const { return fuellGrenze_; }
  uint32_t Schritt() const { return schritt_; }
  // -1 after Clear.
  int64_t ZuletztGeprueft() const { return zuletzt_; }

  // Widening of the previous iteration's bounds in NarrowWindow: 2 evaluation units.
  static constexpr int32_t kMarge = 200;
  // Marks a probe reads at once.
  static constexpr uint32_t kMarkenWortLaenge = 16;
  // Share of the slots that may be used, held in single precision.
  static constexpr float kFuellFaktor = 0.8f;

 private:
  // A key folded with the side to move, as two halves of 64 bits, and its mark.
  struct TGefaltet {
    uint64_t unten;  // words 0 and 1
    uint64_t oben;   // words 2 and 3
    uint8_t marke;
  };
  // Colour 2 to move is folded into the key by complementing every word.
  static TGefaltet Falten(const TSchluessel& schluessel, int farbe);
  // Mark of a stored key (already folded with the side): a digest in 1..255; 0 marks an
  // empty slot. The top byte of a product depends on every bit of the factor.
  static uint8_t Marke(uint64_t unten, uint64_t oben) {
    const uint64_t x = unten * 0x9E3779B97F4A7C15ULL ^ oben * 0xC2B2AE3D27D4EB4FULL;
    const uint8_t m = static_cast<uint8_t>(x >> 56);
    return m != 0 ? m : 1;
  }
  // Whether a slot holds the folded key.
  static bool SchluesselGleich(const THashEntry& e, const TGefaltet& g) {
    uint64_t unten, oben;
    std::memcpy(&unten, &e.schluessel[0], sizeof unten);
    std::memcpy(&oben, &e.schluessel[2], sizeof oben);
    return ((unten ^ g.unten) | (oben ^ g.oben)) == 0;
  }
  // Sixteen marks from `p` on: bit j of `leer` for an empty slot at p + j, bit j of
  // `gleich` for a mark equal to `marke`. One compare of sixteen bytes each on x86-64.
  struct TMarkenBits {
    uint32_t leer;
    uint32_t gleich;
  };
  static TMarkenBits MarkenVergleichen(const uint8_t* p, uint8_t marke);
  // One step of the probe sequence: the sixteen marks from place p. True when it ends the
  // sequence, with the result in `sonde`.
  bool SucheSchritt(uint32_t p, const TGefaltet& g, TSonde& sonde);
  // The probe sequence from the slot whose mark is at `platz` on: the slot holding the key,
  // or the first empty one; remembered as last probed.
  TSonde SuchenAb(uint32_t platz, const TGefaltet& g);
  // Store's steps after the probe (2), into the slot of `sonde`: a new position takes the
  // slot unless the table is full (3); new or present, the slot takes the move and the
  // result's new current bounds (1, worked out only when they are written, and 4).
  void Schreiben(const TSonde& sonde, const TSchluessel& schluessel, int farbe, int32_t zugFeld, int32_t wert,
                 int32_t alpha, int32_t beta, int32_t unten, int32_t oben);
  // Place of slot i's mark, and the slot whose mark is at place p.
  uint32_t MarkenPlatz(uint32_t i) const { return Modulo(uint64_t{i} * inverserSchritt_); }
  uint32_t SlotAmPlatz(uint32_t p) const { return Modulo(uint64_t{p} * schritt_); }
  uint32_t Modulo(uint64_t x) const {
    return zweierPotenz_ ? static_cast<uint32_t>(x & maske_) : static_cast<uint32_t>(x % anzahl_);
  }
  // Sets the mark at place p, and its copies past the end.
  void MarkeSetzen(uint32_t p, uint8_t marke);
  // Few enough used slots that walking the marks beats walking the slots: an eighth.
  bool WenigBelegt(uint32_t belegt) const { return belegt <= anzahl_ / 8; }
  // Calls aktion on every used slot, found through the marks.
  template <typename TAktion>
  void BelegteSlots(TAktion aktion);

  uint32_t maske_;
  uint32_t schritt_;
  uint32_t anzahl_;
  uint32_t fuellGrenze_;
  uint32_t belegt_;
  int64_t zuletzt_;
  uint32_t inverserSchritt_ = 1;  // step^-1 modulo the entry count
  bool zweierPotenz_ = false;     // entry count a power of two: modulo is the mask
  std::unique_ptr<std::byte[]> speicher_;  // slots, then marks
  THashEntry* slots_ = nullptr;
  // anzahl_ marks in probe order, then copies of places 0, 1, ... (modulo the entry count)
  // that let sixteen marks be read from any place.
  uint8_t* marken_ = nullptr;
};

inline THashTable::TMarkenBits THashTable::MarkenVergleichen(const uint8_t* p, uint8_t marke) {
#if defined(__SSE2__)
  const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return TMarkenBits{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, _mm_setzero_si128()))),
                     static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, _mm_set1_epi8(static_cast<char>(marke)))))};
#else
  TMarkenBits b{0, 0};
  for (uint32_t j = 0; j < kMarkenWortLaenge; ++j) {
    b.leer |= static_cast<uint32_t>(p[j] == 0) << j;
    b.gleich |= static_cast<uint32_t>(p[j] == marke) << j;
  }
  return b;
#endif
}

inline THashTable::TGefaltet THashTable::Falten(const TSchluessel& schluessel, int farbe) {
  const uint64_t m = farbe == 2 ? ~uint64_t{0} : uint64_t{0};
  uint64_t unten, oben;
  std::memcpy(&unten, &schluessel[0], sizeof unten);
  std::memcpy(&oben, &schluessel[2], sizeof oben);
  TGefaltet g{unten ^ m, oben ^ m, 0};
  g.marke = Marke(g.unten, g.oben);
  return g;
}

inline bool THashTable::SucheSchritt(uint32_t p, const TGefaltet& g, TSonde& sonde) {
  const TMarkenBits bits = MarkenVergleichen(marken_ + p, g.marke);
  // 2. The first empty slot ends the sequence (the 20 % kept empty end every sequence).
  const uint32_t leer = bits.leer;
  const uint32_t ende = leer != 0 ? (leer & (0 - leer)) - 1 : ~uint32_t{0};
  // 3. Before it, the slots whose mark matches may hold the position.
  for (uint32_t treffer = bits.gleich & ende; treffer != 0; treffer &= treffer - 1) {
    uint32_t q = p + static_cast<uint32_t>(__builtin_ctz(treffer));
    if (q >= anzahl_) q = Modulo(q);
    const uint32_t slot = SlotAmPlatz(q);
    const THashEntry& e = slots_[slot];
    if (SchluesselGleich(e, g)) {
      zuletzt_ = slot;
      sonde = TSonde{slot, q, g.marke, true};
      return true;
    }
  }
  if (leer == 0) return false;
  uint32_t q = p + static_cast<uint32_t>(__builtin_ctz(leer));
  if (q >= anzahl_) q = Modulo(q);
  const uint32_t slot = SlotAmPlatz(q);
  zuletzt_ = slot;
  sonde = TSonde{slot, q, g.marke, false};
  return true;
}

inline THashTable::TSonde THashTable::Sondieren(uint32_t hash, const TSchluessel& schluessel, int farbe) {
  // 1. Home slot; its sixteen marks end most probes, the rest go on out of line.
  const TGefaltet g = Falten(schluessel, farbe);
  const uint32_t p = MarkenPlatz(hash & maske_);
  TSonde sonde{};
  if (SucheSchritt(p, g, sonde)) return sonde;
  const uint32_t weiter = p + kMarkenWortLaenge;
  return SuchenAb(weiter >= anzahl_ ? Modulo(weiter) : weiter, g);
}

inline TFenster THashTable::NarrowWindow(int32_t alpha, int32_t beta) const {
  assert(zuletzt_ >= 0);
  const THashEntry& e = slots_[zuletzt_];
  const int32_t unten = e.untenGrenze;
  const int32_t oben = e.obenGrenze;
  // 1. The current bounds go back to the caller for Store.
  TFenster f{unten, oben, alpha, beta};
  if (unten >= beta) {
    // 2. Known to fail high.
    f.alpha = f.beta = beta;
  } else if (oben <= alpha) {
    // 3. Known to fail low.
    f.alpha = f.beta = alpha;
  } else {
    // 4. Clip to the current bounds.
    const int32_t a = std::max(alpha, unten);
    const int32_t b = std::min(beta, oben);
    if (a == b) {
      f.alpha = f.beta = a;
    } else {
      // 5. Aim at the previous iteration's bounds, widened by the margin.
      const int32_t pu = e.vorherOben + kMarge;
      const int32_t pl = e.vorherUnten - kMarge;
      if (pu <= a) {
        f.alpha = a;
        f.beta = a + 1;
      } else if (pl < b) {
        f.alpha = std::max(a, pl);
        f.beta = std::min(pu, b);
      } else {
        f.alpha = b - 1;
        f.beta = b;
      }
    }
  }
  return f;
}

inline void THashTable::StoreNachSonde(const TSonde& sonde, const TSchluessel& schluessel, int farbe, int32_t zugFeld,
                                       int32_t wert, int32_t alpha, int32_t beta, int32_t unten, int32_t oben) {
  // 2. The probe's slot, unless its empty slot was taken meanwhile (1., 3. and 4. in
  //    Schreiben).
  const TSonde ziel =
      sonde.gefunden || marken_[sonde.platz] == 0 ? sonde : SuchenAb(sonde.platz, Falten(schluessel, farbe));
  Schreiben(ziel, schluessel, farbe, zugFeld, wert, alpha, beta, unten, oben);
}

inline void THashTable::Schreiben(const TSonde& sonde, const TSchluessel& schluessel, int farbe, int32_t zugFeld,
                                  int32_t wert, int32_t alpha, int32_t beta, int32_t unten, int32_t oben) {
  zuletzt_ = sonde.slot;
  THashEntry& e = slots_[sonde.slot];
  // 3. A new position, unless the table is full (told by the probe, without reading the
  //    slot); its previous bounds are those left by Clear or Age.
  if (!sonde.gefunden) {
    if (belegt_ >= fuellGrenze_) return;
    ++belegt_;
    const TGefaltet g = Falten(schluessel, farbe);
    std::memcpy(&e.schluessel[0], &g.unten, sizeof g.unten);
    std::memcpy(&e.schluessel[2], &g.oben, sizeof g.oben);
    MarkeSetzen(sonde.platz, sonde.marke);
  }
  // 1. The new current bounds: exact inside the window; a fail high is a lower bound and
  //    keeps the upper bound passed in, a fail low an upper bound keeping the lower one.
  if (alpha < wert && wert < beta) {
    oben = unten = wert;
  } else if (wert >= beta) {
    unten = beta;
  } else {
    oben = alpha;
  }
  // 4. New or present: move square and current bounds, in the slot's 16 bits; the
  //    previous bounds stay. Windows may reach beyond +-32767 (a ProbCut test above a won
  //    score, an aspiration window below a lost one): a clamped bound still holds.
  e.zugFeld = zugFeld;
  e.obenGrenze = static_cast<int16_t>(std::clamp<int32_t>(oben, kUnbegrenztUnten, kUnbegrenztOben));
  e.untenGrenze = static_cast<int16_t>(std::clamp<int32_t>(unten, kUnbegrenztUnten, kUnbegrenztOben));
}

// Greatest common divisor by Euclid's remainders; Ggt(a, 0) = a.
uint32_t Ggt(uint32_t a, uint32_t b);

// Probe step for an entry count: count div 5, lowered until coprime with the count; 1 below 10.
uint32_t ProbeSchritt(uint32_t anzahl);

// The inverse of a number coprime with the modulus: (zahl * inverse) mod modul = 1.
uint32_t InversModulo(uint32_t zahl, uint32_t modul);

// key[s][1] XOR key[s][2]: turning the disc on s changes a hash by this value.
constexpr std::array<uint32_t, 64> FlipWerteBauen() {
  std::array<uint32_t, 64> w{};
  for (int s = 0; s < 64; ++s) w[s] = kFeldSchluessel[s][1] ^ kFeldSchluessel[s][2];
  return w;
}
inline constexpr std::array<uint32_t, 64> kFlipWerte = FlipWerteBauen();
