// The analysis solver's table of bounds: buckets of three entries in one cache line, keyed
// by both masks (a free slot holds no discs at all, which no searched position has). A
// bound, once stored, is true for its position whatever solve stored it, so the table is
// kept from solve to solve; the mark of the solve that stored an entry only decides which
// entry makes room. Searches that share the table lock a bucket while they read or write
// it (kGeteilt); a search on one thread alone reads and writes without the lock. A bucket
// fills from its first slot, so an empty first slot means an empty bucket: the buckets
// taken since the last Leeren are listed, and Leeren clears only those while they are few.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "platform/Thread.h"
#include "search/AnalyseMasken.h"

// What the table holds for a position.
struct TAnalyseTabellenWert {
  bool gefunden = false;
  int unten = -64, oben = 64;
  int zug = analyse::kKeinZug;
};

class TAnalyseTabelle {
 public:
  // 2^bits entries (clamped to kMinBits..kMaxBits); where that much memory cannot be had,
  // the largest smaller power of two that can, at worst a single bucket.
  explicit TAnalyseTabelle(int bits);
  ~TAnalyseTabelle();
  TAnalyseTabelle(const TAnalyseTabelle&) = delete;
  TAnalyseTabelle& operator=(const TAnalyseTabelle&) = delete;

  int Bits() const { return bits_; }
  // Every entry gone: the table is again as new (not while a search uses it).
  void Leeren();
  // A new solve begins: its entries are preferred to those of earlier solves.
  void NeueMarke() { marke_ = static_cast<uint8_t>(marke_ == 255 ? 1 : marke_ + 1); }

  template <bool kGeteilt>
  TAnalyseTabellenWert Nachsehen(uint64_t eigen, uint64_t gegner);
  // Stores the bound that a search with the window (alpha, beta) gave; `knoten`, the size
  // of that search, decides which entry of a full bucket gives way.
  template <bool kGeteilt>
  void Speichern(uint64_t eigen, uint64_t gegner, int alpha, int beta, int wert, int zug, uint64_t knoten);
  // The position's bucket on its way into the cache.
  void Vorladen(uint64_t eigen, uint64_t gegner) const { __builtin_prefetch(&Fach(eigen, gegner)); }

  static constexpr int kMinBits = 10;
  static constexpr int kMaxBits = 26;  // 2 GB

 private:
  struct alignas(64) TFach {
    uint64_t eigen[3];
    uint64_t gegner[3];
    int8_t unten[3];  // bounds of the value
    int8_t oben[3];
    uint8_t zug[3];     // the best move found, kKeinZug for none
    uint8_t kosten[3];  // bit width of the node count of the search that stored it
    uint8_t marke[3];   // the solve that stored it
    uint8_t sperre;     // taken through std::atomic_ref
  };
  static_assert(sizeof(TFach) == 64 && std::is_trivial_v<TFach>);

  TFach& Fach(uint64_t eigen, uint64_t gegner) const {
    // The high bits of a product depend on every bit of its factors.
    const uint64_t h = (eigen ^ std::rotl(gegner * 0x9E3779B97F4A7C15ULL, 29)) * 0xC2B2AE3D27D4EB4FULL;
    return faecher_[(h >> 32) & faecherMaske_];
  }

  template <bool kGeteilt>
  static void Sperren(TFach& f) {
    if constexpr (kGeteilt) {
      std::atomic_ref<uint8_t> sperre(f.sperre);
      while (sperre.exchange(1, std::memory_order_acquire) != 0) {
        while (sperre.load(std::memory_order_relaxed) != 0) WarteschleifenHinweis();
      }
    }
  }
  template <bool kGeteilt>
  static void Entsperren(TFach& f) {
    if constexpr (kGeteilt) std::atomic_ref<uint8_t>(f.sperre).store(0, std::memory_order_release);
  }

  // A bucket given its first entry joins the list of those to clear.
  void Benutzt(const TFach& f) {
    benutzt_[benutztAnzahl_.fetch_add(1, std::memory_order_relaxed)] = static_cast<uint32_t>(&f - faecher_);
  }

  struct TFreigeben {
    void operator()(void* p) const { std::free(p); }
  };
  // Zeroed by the system page by page as the buckets are first used, so that a new table
  // costs only what its solves touch.
  std::unique_ptr<void, TFreigeben> speicher_;
  TFach* faecher_ = nullptr;  // in speicher_, on whole large pages when it is that large
  uint64_t faecherMaske_ = 0;
  std::unique_ptr<uint32_t[]> benutzt_;  // a place for every bucket
  std::atomic<uint32_t> benutztAnzahl_{0};
  int bits_ = 0;
  uint8_t marke_ = 0;
};

template <bool kGeteilt>
inline TAnalyseTabellenWert TAnalyseTabelle::Nachsehen(uint64_t eigen, uint64_t gegner) {
  TFach& f = Fach(eigen, gegner);
  TAnalyseTabellenWert w;
  Sperren<kGeteilt>(f);
  for (int i = 0; i < 3; ++i) {
    if (f.eigen[i] == eigen && f.gegner[i] == gegner) {
      w = TAnalyseTabellenWert{true, f.unten[i], f.oben[i], f.zug[i]};
      break;
    }
  }
  Entsperren<kGeteilt>(f);
  return w;
}

template <bool kGeteilt>
inline void TAnalyseTabelle::Speichern(uint64_t eigen, uint64_t gegner, int alpha, int beta, int wert, int zug,
                                       uint64_t knoten) {
  TFach& f = Fach(eigen, gegner);
  Sperren<kGeteilt>(f);
  int platz = -1;
  for (int i = 0; i < 3; ++i) {
    if (f.eigen[i] == eigen && f.gegner[i] == gegner) {
      platz = i;
      break;
    }
  }
  if (platz < 0) {
    // The entry of an older solve, else the cheapest.
    int schlechteste = 1 << 20;
    for (int i = 0; i < 3; ++i) {
      const int rang = (f.marke[i] == marke_ ? 256 : 0) + f.kosten[i];
      if (rang < schlechteste) {
        schlechteste = rang;
        platz = i;
      }
    }
    if (platz == 0 && f.eigen[0] == 0 && f.gegner[0] == 0) Benutzt(f);
    f.eigen[platz] = eigen;
    f.gegner[platz] = gegner;
    f.unten[platz] = -64;
    f.oben[platz] = 64;
  }
  if (wert > alpha) f.unten[platz] = static_cast<int8_t>(std::max<int>(f.unten[platz], wert));
  if (wert < beta) f.oben[platz] = static_cast<int8_t>(std::min<int>(f.oben[platz], wert));
  f.zug[platz] = static_cast<uint8_t>(zug);
  f.kosten[platz] = static_cast<uint8_t>(std::bit_width(knoten));
  f.marke[platz] = marke_;
  Entsperren<kGeteilt>(f);
}
