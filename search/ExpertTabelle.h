// The Expert search's transposition table: buckets of four 16-byte entries in one cache
// line, each entry the position's 64-bit key folded with its data and the data itself, so
// that threads share the table without locks (a torn entry no longer matches its key and
// reads as absent). An entry holds bounds of the value, the best move, the depth and
// selectivity of the search that gave them and the generation of the root search that
// stored it. A full bucket gives way in this order: entries of earlier generations, then
// the shallowest.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

// What the table knows of a position.
struct TExpertTreffer {
  int unten = 0;   // lower bound of the value (kExpertMinWert when none)
  int oben = 0;    // upper bound (kExpertMaxWert when none)
  int zug = 64;    // best move, 64 for none
  int tiefe = 0;   // depth of the search that gave the bounds
  int selekt = 0;  // its selectivity (0 most selective .. kExpertSelektExakt)
};

// Bounds of every value the table stores: evaluations and exact values lie within
// ±6400 (100 per disc), and these mean "no bound".
constexpr int kExpertMinWert = -6500;
constexpr int kExpertMaxWert = 6500;

class TExpertTabelle {
 public:
  // 2^bits entries (bits clamped to kMinBits..kMaxBits); where that much memory cannot be
  // had, the largest smaller power of two that can.
  explicit TExpertTabelle(int bits);

  int Bits() const { return bits_; }
  uint64_t Bytes() const { return (faecherMaske_ + 1) * sizeof(TFach); }

  // A new root search: its entries are preferred to older ones.
  void NeueGeneration() { generation_ = static_cast<uint8_t>(generation_ + 1); }
  // Everything forgotten.
  void Leeren();

  // True when the position is in the table, with what it holds in `t`.
  bool Nachsehen(uint64_t eigen, uint64_t gegner, TExpertTreffer& t) const;
  // Stores the result `wert` of a search of the window (alpha, beta) at `tiefe` and
  // `selekt` with its best move (64 for none). A stored entry of the same position keeps
  // the better-founded bounds: deeper or more exact ones replace it, equal ones are merged.
  void Speichern(uint64_t eigen, uint64_t gegner, int tiefe, int selekt, int alpha, int beta, int wert, int zug);
  // The position's bucket on its way into the cache.
  void Vorladen(uint64_t eigen, uint64_t gegner) const { __builtin_prefetch(&Fach(Schluessel(eigen, gegner))); }

  // The key of a position: every bit of both masks reaches every bit of the key.
  static uint64_t Schluessel(uint64_t eigen, uint64_t gegner) {
    uint64_t h = eigen * 0x9E3779B97F4A7C15ULL ^ (gegner + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ULL;
    return h ^ (h >> 32);
  }

  static constexpr int kMinBits = 10;
  static constexpr int kMaxBits = 30;
  static constexpr int kEintraegeJeFach = 4;

 private:
  struct TEintrag {
    std::atomic<uint64_t> gefaltet;  // key ^ daten
    std::atomic<uint64_t> daten;
  };
  struct alignas(64) TFach {
    TEintrag eintrag[kEintraegeJeFach];
  };
  static_assert(sizeof(TFach) == 64);

  // The data word: lower and upper bound (16 bits each, offset by 32768), move, depth,
  // selectivity and generation (8 bits each).
  static uint64_t Packen(int unten, int oben, int zug, int tiefe, int selekt, uint8_t generation) {
    return static_cast<uint64_t>(static_cast<uint16_t>(unten + 32768)) |
           static_cast<uint64_t>(static_cast<uint16_t>(oben + 32768)) << 16 |
           static_cast<uint64_t>(static_cast<uint8_t>(zug)) << 32 |
           static_cast<uint64_t>(static_cast<uint8_t>(tiefe)) << 40 |
           static_cast<uint64_t>(static_cast<uint8_t>(selekt)) << 48 | static_cast<uint64_t>(generation) << 56;
  }
  static TExpertTreffer Entpacken(uint64_t d) {
    return TExpertTreffer{static_cast<int>(d & 0xFFFF) - 32768, static_cast<int>((d >> 16) & 0xFFFF) - 32768,
                          static_cast<int>((d >> 32) & 0xFF), static_cast<int>((d >> 40) & 0xFF),
                          static_cast<int>((d >> 48) & 0xFF)};
  }
  static uint8_t Generation(uint64_t d) { return static_cast<uint8_t>(d >> 56); }

  TFach& Fach(uint64_t schluessel) const { return faecher_.get()[schluessel & faecherMaske_]; }

  // The buckets lie on large pages; this gives them back with the alignment they had.
  struct TFreigabe {
    void operator()(TFach* faecher) const;
  };
  std::unique_ptr<TFach, TFreigabe> faecher_;
  uint64_t faecherMaske_ = 0;
  int bits_ = 0;
  uint8_t generation_ = 0;
};
