// The pattern evaluation: instance tables, index computation from the masks and along
// moves, the tied columns of the fitter, and the weights file.
#include "eval/MusterBewertung.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <emmintrin.h>

#include "board/BitBrett.h"


namespace {

// A kind: its squares in digit order on the base instance (8 * row + column, near a1).
struct TArt {
  int felder;
  std::array<int, 10> feld;
};

constexpr std::array<TArt, TMusterBewertung::kArten> kArtenTabelle = {{
    {8, {8, 9, 10, 11, 12, 13, 14, 15}},         // 0 row 2
    {8, {16, 17, 18, 19, 20, 21, 22, 23}},       // 1 row 3
    {8, {24, 25, 26, 27, 28, 29, 30, 31}},       // 2 row 4
    {8, {0, 9, 18, 27, 36, 45, 54, 63}},         // 3 diagonal of 8
    {7, {1, 10, 19, 28, 37, 46, 55}},            // 4 diagonal of 7
    {6, {2, 11, 20, 29, 38, 47}},                // 5 diagonal of 6
    {5, {3, 12, 21, 30, 39}},                    // 6 diagonal of 5
    {4, {4, 13, 22, 31}},                        // 7 diagonal of 4
    {10, {0, 1, 2, 3, 4, 5, 6, 7, 9, 14}},       // 8 edge with both X-squares
    {10, {0, 1, 2, 3, 4, 8, 9, 10, 11, 12}},     // 9 corner block 2x5
    {9, {0, 1, 2, 8, 9, 10, 16, 17, 18}},        // 10 corner block 3x3
}};

constexpr int Potenz3(int n) { return n == 0 ? 1 : 3 * Potenz3(n - 1); }

// An instance: its kind, the mirror of the board it reads (bit 0 columns, bit 1 rows) and
// whether it reads the base squares transposed.
struct TInstanz {
  int art, spiegel, transponiert;
};

constexpr std::array<TInstanz, TMusterBewertung::kInstanzen> kInstanzTabelle = {{
    {0, 0, 0}, {0, 2, 0}, {0, 0, 1}, {0, 1, 1},                                    // rows/columns 2, 7
    {1, 0, 0}, {1, 2, 0}, {1, 0, 1}, {1, 1, 1},                                    // 3, 6
    {2, 0, 0}, {2, 2, 0}, {2, 0, 1}, {2, 1, 1},                                    // 4, 5
    {3, 0, 0}, {3, 1, 0},                                                          // both long diagonals
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},                                    //
    {5, 0, 0}, {5, 1, 0}, {5, 2, 0}, {5, 3, 0},                                    //
    {6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {6, 3, 0},                                    //
    {7, 0, 0}, {7, 1, 0}, {7, 2, 0}, {7, 3, 0},                                    //
    {8, 0, 0}, {8, 2, 0}, {8, 0, 1}, {8, 1, 1},                                    // the four edges
    {9, 0, 0}, {9, 1, 0}, {9, 2, 0}, {9, 3, 0}, {9, 0, 1}, {9, 1, 1}, {9, 2, 1}, {9, 3, 1},  // corners, both ways
    {10, 0, 0}, {10, 1, 0}, {10, 2, 0}, {10, 3, 0},                                // corners
}};

// Square of digit i of an instance: the base square transposed, then mirrored.
constexpr int InstanzFeld(const TInstanz& in, int i) {
  const int s = kArtenTabelle[static_cast<size_t>(in.art)].feld[static_cast<size_t>(i)];
  int r = s >> 3, c = s & 7;
  if (in.transponiert) std::swap(r, c);
  if (in.spiegel & 1) c = 7 - c;
  if (in.spiegel & 2) r = 7 - r;
  return 8 * r + c;
}

// Offsets of each kind's configurations in a phase's block of the expanded table.
struct TArtOffsets {
  std::array<int, TMusterBewertung::kArten + 1> anfang{};
};
constexpr TArtOffsets ArtOffsetsBauen() {
  TArtOffsets o{};
  for (int a = 0; a < TMusterBewertung::kArten; ++a) o.anfang[a + 1] = o.anfang[a] + Potenz3(kArtenTabelle[a].felder);
  return o;
}
constexpr TArtOffsets kArtOffsets = ArtOffsetsBauen();
constexpr int kMusterWerte = kArtOffsets.anfang[TMusterBewertung::kArten];
// The features behind the patterns, in both layouts.
constexpr int kMerkmalBias = 0;
constexpr int kMerkmalParitaet = 1;  // + (empties & 1)
constexpr int kMerkmalMobEigen = 3;
constexpr int kMerkmalMobGegner = kMerkmalMobEigen + TMusterBewertung::kMaxMobilitaet + 1;
constexpr int kMerkmalWerte = kMerkmalMobGegner + TMusterBewertung::kMaxMobilitaet + 1;
constexpr int kWerteProPhase = kMusterWerte + kMerkmalWerte;

// For each square, 3^digit in each instance holding it (0 elsewhere).
struct TFeldDeltas {
  alignas(32) std::array<std::array<uint16_t, TMusterIndizes::kPlaetze>, 64> delta{};
};
constexpr TFeldDeltas FeldDeltasBauen() {
  TFeldDeltas d{};
  for (int j = 0; j < TMusterBewertung::kInstanzen; ++j) {
    const TInstanz& in = kInstanzTabelle[static_cast<size_t>(j)];
    for (int i = 0; i < kArtenTabelle[static_cast<size_t>(in.art)].felder; ++i) {
      d.delta[static_cast<size_t>(InstanzFeld(in, i))][static_cast<size_t>(j)] = static_cast<uint16_t>(Potenz3(i));
    }
  }
  return d;
}
constinit const TFeldDeltas kFeldDeltas = FeldDeltasBauen();

// Every instance's index as the sum of the parts of the 16 half rows (four squares each):
// for half row h and the ternary code of its squares, the indices that part contributes.
struct THalbReihen {
  alignas(16) std::array<std::array<std::array<uint16_t, TMusterIndizes::kPlaetze>, 81>, 16> teil{};
  std::array<uint8_t, 256> code{};  // own squares (low nibble) and the opponent's (high) to the code
};
// Built once at first use (too large a work for the compiler's constant evaluation).
const THalbReihen& HalbReihen() {
  static const THalbReihen tabellen = [] {
  THalbReihen t{};
  for (int b = 0; b < 256; ++b) {
    int c = 0;
    for (int j = 0; j < 4; ++j) c += (((b >> j) & 1) + 2 * ((b >> (4 + j)) & 1)) * Potenz3(j);
    t.code[static_cast<size_t>(b)] = static_cast<uint8_t>((b & (b >> 4) & 15) != 0 ? 0 : c);
  }
  for (int h = 0; h < 16; ++h) {
    for (int c = 0; c < 81; ++c) {
      int x = c;
      for (int j = 0; j < 4; ++j, x /= 3) {
        const int feld = 4 * h + j;
        for (int k = 0; k < TMusterIndizes::kPlaetze; ++k) {
          t.teil[static_cast<size_t>(h)][static_cast<size_t>(c)][static_cast<size_t>(k)] = static_cast<uint16_t>(
              t.teil[static_cast<size_t>(h)][static_cast<size_t>(c)][static_cast<size_t>(k)] +
              (x % 3) * kFeldDeltas.delta[static_cast<size_t>(feld)][static_cast<size_t>(k)]);
        }
      }
    }
  }
  return t;
  }();
  return tabellen;
}

// The indices of view 0 (the discs of `eigen` as digit 1) in six lanes of eight.
inline void HalbReihenSumme(uint64_t eigen, uint64_t gegner, __m128i* aus) {
  const THalbReihen& kHalbReihen = HalbReihen();
  for (int k = 0; k < 6; ++k) aus[k] = _mm_setzero_si128();
  for (int h = 0; h < 16; ++h) {
    const unsigned b = static_cast<unsigned>((eigen >> (4 * h)) & 15) | (static_cast<unsigned>((gegner >> (4 * h)) & 15) << 4);
    const uint16_t* t = kHalbReihen.teil[static_cast<size_t>(h)][kHalbReihen.code[b]].data();
    for (int k = 0; k < 6; ++k) aus[k] = _mm_add_epi16(aus[k], _mm_load_si128(reinterpret_cast<const __m128i*>(t + 8 * k)));
  }
}

// SWAR population count (the build targets every x86-64, without POPCNT).
inline int Anzahl(uint64_t b) {
  b = b - ((b >> 1) & 0x5555555555555555ULL);
  b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
  b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((b * 0x0101010101010101ULL) >> 56);
}

// The number of legal moves of both sides at once: lane 0 for the side with `eigen`,
// lane 1 for its opponent, the eight directions of the board's legal-square shifts.
template <int kSchritt>
inline __m128i Schieben(__m128i x) {
  if constexpr (kSchritt > 0) {
    return _mm_slli_epi64(x, kSchritt);
  } else {
    return _mm_srli_epi64(x, -kSchritt);
  }
}
template <int kSchritt>
inline __m128i Richtung(__m128i e, __m128i g) {
  __m128i lauf = _mm_and_si128(g, Schieben<kSchritt>(e));
  lauf = _mm_or_si128(lauf, _mm_and_si128(g, Schieben<kSchritt>(lauf)));
  const __m128i paare = _mm_and_si128(g, Schieben<kSchritt>(g));
  lauf = _mm_or_si128(lauf, _mm_and_si128(paare, Schieben<2 * kSchritt>(lauf)));
  lauf = _mm_or_si128(lauf, _mm_and_si128(paare, Schieben<2 * kSchritt>(lauf)));
  return Schieben<kSchritt>(lauf);
}
inline void Mobilitaeten(uint64_t eigen, uint64_t gegner, int& eigene, int& gegnerische) {
  const __m128i e = _mm_set_epi64x(static_cast<int64_t>(gegner), static_cast<int64_t>(eigen));
  const __m128i g = _mm_set_epi64x(static_cast<int64_t>(eigen), static_cast<int64_t>(gegner));
  const __m128i gi = _mm_and_si128(g, _mm_set1_epi64x(0x7E7E7E7E7E7E7E7ELL));
  __m128i z = _mm_or_si128(_mm_or_si128(Richtung<1>(e, gi), Richtung<-1>(e, gi)),
                           _mm_or_si128(Richtung<8>(e, g), Richtung<-8>(e, g)));
  z = _mm_or_si128(z, _mm_or_si128(_mm_or_si128(Richtung<7>(e, gi), Richtung<-7>(e, gi)),
                                   _mm_or_si128(Richtung<9>(e, gi), Richtung<-9>(e, gi))));
  z = _mm_andnot_si128(_mm_or_si128(e, g), z);
  // Bits per byte, then the bytes of each lane added.
  const __m128i m1 = _mm_set1_epi8(0x55), m2 = _mm_set1_epi8(0x33), m4 = _mm_set1_epi8(0x0F);
  z = _mm_sub_epi8(z, _mm_and_si128(_mm_srli_epi64(z, 1), m1));
  z = _mm_add_epi8(_mm_and_si128(z, m2), _mm_and_si128(_mm_srli_epi64(z, 2), m2));
  z = _mm_and_si128(_mm_add_epi8(z, _mm_srli_epi64(z, 4)), m4);
  z = _mm_sad_epu8(z, _mm_setzero_si128());
  eigene = _mm_cvtsi128_si32(z);
  gegnerische = _mm_cvtsi128_si32(_mm_unpackhi_epi64(z, z));
}

// Tied configurations: for each kind the column of every configuration within the
// kind's columns, and the number of columns.
struct TKanonisch {
  std::array<std::vector<uint32_t>, TMusterBewertung::kArten> spalte;
  std::array<int, TMusterBewertung::kArten + 1> anfang{};
};

// The permutations of a kind's digits by the symmetries that map its squares onto
// themselves.
std::vector<std::array<int, 10>> Stabilisator(int art) {
  const TArt& a = kArtenTabelle[static_cast<size_t>(art)];
  std::vector<std::array<int, 10>> gruppe;
  for (int t = 1; t < 8; ++t) {
    std::array<int, 10> perm{};
    bool passt = true;
    for (int i = 0; i < a.felder && passt; ++i) {
      int r = a.feld[static_cast<size_t>(i)] >> 3, c = a.feld[static_cast<size_t>(i)] & 7;
      if (t & 4) std::swap(r, c);
      if (t & 1) c = 7 - c;
      if (t & 2) r = 7 - r;
      const int ziel = 8 * r + c;
      int k = 0;
      while (k < a.felder && a.feld[static_cast<size_t>(k)] != ziel) ++k;
      if (k == a.felder) passt = false;
      perm[static_cast<size_t>(i)] = k;
    }
    if (passt) gruppe.push_back(perm);
  }
  return gruppe;
}

const TKanonisch& Kanonisch() {
  static const TKanonisch k = [] {
    TKanonisch t;
    for (int a = 0; a < TMusterBewertung::kArten; ++a) {
      const int n = kArtenTabelle[static_cast<size_t>(a)].felder;
      const int anzahl = Potenz3(n);
      const std::vector<std::array<int, 10>> gruppe = Stabilisator(a);
      std::vector<uint32_t>& spalte = t.spalte[static_cast<size_t>(a)];
      spalte.assign(static_cast<size_t>(anzahl), 0);
      int neu = 0;
      std::array<int, 10> ziffer{};
      for (int c = 0; c < anzahl; ++c) {
        int x = c;
        for (int i = 0; i < n; ++i, x /= 3) ziffer[static_cast<size_t>(i)] = x % 3;
        int kleinste = c;
        for (const std::array<int, 10>& perm : gruppe) {
          int bild = 0;
          for (int i = 0; i < n; ++i) bild += ziffer[static_cast<size_t>(i)] * Potenz3(perm[static_cast<size_t>(i)]);
          kleinste = std::min(kleinste, bild);
        }
        // The smallest image comes first, so its column is already there.
        spalte[static_cast<size_t>(c)] = kleinste == c ? static_cast<uint32_t>(neu++) : spalte[static_cast<size_t>(kleinste)];
      }
      t.anfang[static_cast<size_t>(a) + 1] = t.anfang[static_cast<size_t>(a)] + neu;
    }
    return t;
  }();
  return k;
}

constexpr char kMagie[8] = {'O', 'R', 'V', 'M', 'U', 'S', 'T', 'R'};
constexpr uint32_t kVersion = 1;
constexpr size_t kKopfBytes = 8 + 4 * 4 + 64 + 4;

uint64_t Pruefsumme(const unsigned char* daten, size_t n) {
  // FNV-1a over 64-bit words, the tail byte by byte.
  uint64_t h = 14695981039346656037ULL;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, daten + i, 8);
    h = (h ^ w) * 1099511628211ULL;
    h ^= h >> 32;
  }
  for (; i < n; ++i) h = (h ^ daten[i]) * 1099511628211ULL;
  return h;
}

// An identifier of the pattern set: the squares of every instance.
uint32_t MusterKennung() {
  uint32_t h = 2166136261u;
  for (int j = 0; j < TMusterBewertung::kInstanzen; ++j) {
    const TInstanz& in = kInstanzTabelle[static_cast<size_t>(j)];
    for (int i = 0; i < kArtenTabelle[static_cast<size_t>(in.art)].felder; ++i) {
      h = (h ^ static_cast<uint32_t>(InstanzFeld(in, i) + 64 * in.art)) * 16777619u;
    }
  }
  return h;
}

void Schreiben32(std::vector<unsigned char>& aus, uint32_t w) {
  for (int i = 0; i < 4; ++i) aus.push_back(static_cast<unsigned char>(w >> (8 * i)));
}
uint32_t Lesen32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

inline int32_t TMusterBewertung::Zusatz(uint64_t eigen, uint64_t gegner, int leer, int phase) const {
  const int16_t* w = gewichte_.data() + static_cast<size_t>(phase) * static_cast<size_t>(werteProPhase_) + kMusterWerte;
  int32_t s = w[kMerkmalBias] + w[kMerkmalParitaet + (leer & 1)];
  if (merkmale_ & kMitMobilitaet) {
    int eigene = 0, gegnerische = 0;
    Mobilitaeten(eigen, gegner, eigene, gegnerische);
    s += w[kMerkmalMobEigen + std::min(eigene, kMaxMobilitaet)] + w[kMerkmalMobGegner + std::min(gegnerische, kMaxMobilitaet)];
  }
  return s;
}

int32_t TMusterBewertung::Bewerten(uint64_t eigen, uint64_t gegner) const {
  assert(Geladen());
  const int leer = 64 - Anzahl(eigen | gegner);
  const int phase = phaseVonLeer_[static_cast<size_t>(leer)];
  alignas(16) std::array<uint16_t, TMusterIndizes::kPlaetze> ind;
  __m128i v[6];
  HalbReihenSumme(eigen, gegner, v);
  for (int k = 0; k < 6; ++k) _mm_store_si128(reinterpret_cast<__m128i*>(ind.data() + 8 * k), v[k]);
  const int32_t s = Summe(ind.data(), phase) + Zusatz(eigen, gegner, leer, phase);
  return std::clamp(s, -kGrenze, kGrenze);
}

int32_t TMusterBewertung::Summe(const uint16_t* indizes, int phase) const {
  const int16_t* w = gewichte_.data() + static_cast<size_t>(phase) * static_cast<size_t>(werteProPhase_);
  int32_t s = 0;
#pragma GCC unroll 48
  for (int j = 0; j < kInstanzen; ++j) s += w[kArtOffsets.anfang[kInstanzTabelle[j].art] + indizes[j]];
  return s;
}

int32_t TMusterBewertung::Bewerten(const TMusterIndizes& indizes, uint64_t eigen, uint64_t gegner) const {
  assert(Geladen());
  const int leer = 64 - Anzahl(eigen | gegner);
  const int phase = phaseVonLeer_[static_cast<size_t>(leer)];
  return std::clamp(Summe(indizes.ansicht[0].data(), phase) + Zusatz(eigen, gegner, leer, phase), -kGrenze, kGrenze);
}

void TMusterBewertung::IndizesBerechnen(uint64_t eigen, uint64_t gegner, TMusterIndizes& indizes) {
  __m128i v[6];
  HalbReihenSumme(eigen, gegner, v);
  for (int k = 0; k < 6; ++k) _mm_store_si128(reinterpret_cast<__m128i*>(indizes.ansicht[0].data() + 8 * k), v[k]);
  HalbReihenSumme(gegner, eigen, v);
  for (int k = 0; k < 6; ++k) _mm_store_si128(reinterpret_cast<__m128i*>(indizes.ansicht[1].data() + 8 * k), v[k]);
}

void TMusterBewertung::ZugAnwenden(const TMusterIndizes& vorher, int feld, uint64_t umgedreht,
                                   TMusterIndizes& nachher) {
  // The mover's digit is 1 in view 0 and 2 in view 1: its new disc adds 1 or 2 times the
  // square's power, each turned disc changes 2 to 1 (view 0) or 1 to 2 (view 1). The
  // views then change places for the new side to move. Six lanes of eight indices.
  constexpr int kLanes = TMusterIndizes::kPlaetze / 8;
  const auto laden = [](const uint16_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); };
  __m128i f[kLanes];
  for (int k = 0; k < kLanes; ++k) f[k] = _mm_setzero_si128();
  for (; umgedreht != 0; umgedreht &= umgedreht - 1) {
    const uint16_t* d = kFeldDeltas.delta[static_cast<size_t>(__builtin_ctzll(umgedreht))].data();
    for (int k = 0; k < kLanes; ++k) f[k] = _mm_add_epi16(f[k], laden(d + 8 * k));
  }
  const uint16_t* p = kFeldDeltas.delta[static_cast<size_t>(feld)].data();
  __m128i a[kLanes], b[kLanes];  // in registers first: `nachher` may be `vorher`
  for (int k = 0; k < kLanes; ++k) {
    const __m128i pk = laden(p + 8 * k);
    a[k] = _mm_add_epi16(_mm_add_epi16(laden(vorher.ansicht[1].data() + 8 * k), _mm_add_epi16(pk, pk)), f[k]);
    b[k] = _mm_sub_epi16(_mm_add_epi16(laden(vorher.ansicht[0].data() + 8 * k), pk), f[k]);
  }
  for (int k = 0; k < kLanes; ++k) {
    _mm_store_si128(reinterpret_cast<__m128i*>(nachher.ansicht[0].data() + 8 * k), a[k]);
    _mm_store_si128(reinterpret_cast<__m128i*>(nachher.ansicht[1].data() + 8 * k), b[k]);
  }
}

void TMusterBewertung::PassAnwenden(TMusterIndizes& indizes) { std::swap(indizes.ansicht[0], indizes.ansicht[1]); }

int TMusterBewertung::SpaltenProPhase() { return Kanonisch().anfang[kArten] + kMerkmalWerte; }

int TMusterBewertung::Spalten(uint64_t eigen, uint64_t gegner, uint32_t merkmale, uint32_t* spalten) {
  const TKanonisch& k = Kanonisch();
  TMusterIndizes ind;
  IndizesBerechnen(eigen, gegner, ind);
  int n = 0;
  for (int j = 0; j < kInstanzen; ++j) {
    const int art = kInstanzTabelle[static_cast<size_t>(j)].art;
    spalten[n++] = static_cast<uint32_t>(k.anfang[static_cast<size_t>(art)]) +
                   k.spalte[static_cast<size_t>(art)][ind.ansicht[0][static_cast<size_t>(j)]];
  }
  const uint32_t merkmal = static_cast<uint32_t>(k.anfang[kArten]);
  const int leer = 64 - Anzahl(eigen | gegner);
  spalten[n++] = merkmal + kMerkmalBias;
  spalten[n++] = merkmal + kMerkmalParitaet + static_cast<uint32_t>(leer & 1);
  if (merkmale & kMitMobilitaet) {
    spalten[n++] = merkmal + kMerkmalMobEigen + static_cast<uint32_t>(std::min(Anzahl(TBitBrett::LegaleFelder(eigen, gegner)), kMaxMobilitaet));
    spalten[n++] = merkmal + kMerkmalMobGegner + static_cast<uint32_t>(std::min(Anzahl(TBitBrett::LegaleFelder(gegner, eigen)), kMaxMobilitaet));
  }
  return n;
}

bool TMusterBewertung::Setzen(int phasen, const std::array<uint8_t, 61>& phaseVonLeer, uint32_t merkmale,
                              const std::vector<int16_t>& werte) {
  const int spaltenProPhase = SpaltenProPhase();
  if (phasen < 1 || phasen > 61 || werte.size() != static_cast<size_t>(phasen) * static_cast<size_t>(spaltenProPhase)) {
    return false;
  }
  for (uint8_t p : phaseVonLeer) {
    if (p >= phasen) return false;
  }
  const TKanonisch& k = Kanonisch();
  std::vector<int16_t> gewichte(static_cast<size_t>(phasen) * kWerteProPhase);
  for (int p = 0; p < phasen; ++p) {
    const int16_t* quelle = werte.data() + static_cast<size_t>(p) * static_cast<size_t>(spaltenProPhase);
    int16_t* ziel = gewichte.data() + static_cast<size_t>(p) * kWerteProPhase;
    for (int a = 0; a < kArten; ++a) {
      const std::vector<uint32_t>& spalte = k.spalte[static_cast<size_t>(a)];
      for (size_t c = 0; c < spalte.size(); ++c) {
        ziel[static_cast<size_t>(kArtOffsets.anfang[static_cast<size_t>(a)]) + c] =
            quelle[static_cast<size_t>(k.anfang[static_cast<size_t>(a)]) + spalte[c]];
      }
    }
    std::copy(quelle + k.anfang[kArten], quelle + spaltenProPhase, ziel + kMusterWerte);
  }
  phasen_ = phasen;
  phaseVonLeer_ = phaseVonLeer;
  merkmale_ = merkmale;
  werteProPhase_ = kWerteProPhase;
  gewichte_ = std::move(gewichte);
  spaltenWerte_ = werte;
  return true;
}

bool TMusterBewertung::Speichern(const std::string& datei, std::string& fehler) const {
  if (!Geladen()) {
    fehler = "no weights to write";
    return false;
  }
  std::vector<unsigned char> aus(kMagie, kMagie + 8);
  Schreiben32(aus, kVersion);
  Schreiben32(aus, MusterKennung());
  Schreiben32(aus, static_cast<uint32_t>(phasen_));
  Schreiben32(aus, merkmale_);
  for (int e = 0; e < 64; ++e) aus.push_back(e <= 60 ? phaseVonLeer_[static_cast<size_t>(e)] : 0);
  Schreiben32(aus, static_cast<uint32_t>(spaltenWerte_.size()));
  for (int16_t w : spaltenWerte_) {
    aus.push_back(static_cast<unsigned char>(static_cast<uint16_t>(w) & 0xFF));
    aus.push_back(static_cast<unsigned char>(static_cast<uint16_t>(w) >> 8));
  }
  const uint64_t summe = Pruefsumme(aus.data(), aus.size());
  for (int i = 0; i < 8; ++i) aus.push_back(static_cast<unsigned char>(summe >> (8 * i)));
  const std::string temp = datei + ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(aus.data()), static_cast<std::streamsize>(aus.size()));
    if (!f.flush()) {
      fehler = "cannot write '" + temp + "'";
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), datei.c_str()) != 0) {
    fehler = "cannot write '" + datei + "'";
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool TMusterBewertung::Laden(const std::string& datei, std::string& fehler) {
  // A pipe or a device is refused before it is opened (opening a pipe would wait for a writer).
  std::error_code fehlerCode;
  const std::filesystem::file_status art = std::filesystem::status(datei, fehlerCode);
  if (std::filesystem::exists(art) && !std::filesystem::is_regular_file(art)) {
    fehler = "the pattern weights '" + datei + "' are not a regular file";
    return false;
  }
  std::ifstream f(datei, std::ios::binary);
  if (!f) {
    fehler = "cannot open the pattern weights '" + datei + "'";
    return false;
  }
  f.seekg(0, std::ios::end);
  const std::streamoff groesse = f.tellg();
  f.seekg(0);
  const std::string kaputt = "the pattern weights '" + datei + "' are damaged";
  if (groesse < static_cast<std::streamoff>(kKopfBytes + 8) || groesse > (std::streamoff{1} << 28)) {
    fehler = groesse < 0 ? "cannot read the pattern weights '" + datei + "'" : kaputt + " (size)";
    return false;
  }
  std::vector<unsigned char> daten(static_cast<size_t>(groesse));
  if (!f.read(reinterpret_cast<char*>(daten.data()), groesse)) {
    fehler = "cannot read the pattern weights '" + datei + "'";
    return false;
  }
  if (std::memcmp(daten.data(), kMagie, 8) != 0) {
    fehler = "'" + datei + "' is not a pattern weights file";
    return false;
  }
  const unsigned char* p = daten.data() + 8;
  if (Lesen32(p) != kVersion) {
    fehler = "the pattern weights '" + datei + "' have version " + std::to_string(Lesen32(p)) + ", not " +
             std::to_string(kVersion);
    return false;
  }
  uint64_t summe = 0;
  for (int i = 0; i < 8; ++i) summe |= static_cast<uint64_t>(daten[daten.size() - 8 + static_cast<size_t>(i)]) << (8 * i);
  if (Pruefsumme(daten.data(), daten.size() - 8) != summe) {
    fehler = kaputt + " (checksum)";
    return false;
  }
  if (Lesen32(p + 4) != MusterKennung()) {
    fehler = "the pattern weights '" + datei + "' belong to another pattern set";
    return false;
  }
  const uint32_t phasen = Lesen32(p + 8), merkmale = Lesen32(p + 12);
  std::array<uint8_t, 61> phaseVonLeer{};
  std::copy(p + 16, p + 16 + 61, phaseVonLeer.begin());
  const uint32_t anzahl = Lesen32(p + 16 + 64);
  const size_t erwartet = static_cast<size_t>(phasen) * static_cast<size_t>(SpaltenProPhase());
  if (phasen < 1 || phasen > 61 || anzahl != erwartet || daten.size() != kKopfBytes + 2 * erwartet + 8 ||
      (merkmale & ~kMitMobilitaet) != 0) {
    fehler = kaputt + " (layout)";
    return false;
  }
  std::vector<int16_t> werte(erwartet);
  const unsigned char* w = daten.data() + kKopfBytes;
  for (size_t i = 0; i < erwartet; ++i) {
    werte[i] = static_cast<int16_t>(static_cast<uint16_t>(w[2 * i] | (w[2 * i + 1] << 8)));
  }
  if (!Setzen(static_cast<int>(phasen), phaseVonLeer, merkmale, werte)) {
    fehler = kaputt + " (phases)";
    return false;
  }
  return true;
}

std::vector<int> TMusterBewertung::InstanzFelder(int instanz) {
  const TInstanz& in = kInstanzTabelle[static_cast<size_t>(instanz)];
  std::vector<int> felder;
  for (int i = 0; i < kArtenTabelle[static_cast<size_t>(in.art)].felder; ++i) felder.push_back(InstanzFeld(in, i));
  return felder;
}

int TMusterBewertung::InstanzArt(int instanz) { return kInstanzTabelle[static_cast<size_t>(instanz)].art; }
