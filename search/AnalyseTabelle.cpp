// The analysis solver's table: allocation with its fallback to smaller sizes, on large
// pages where it fills one or more, and the clear of the buckets in use.
#include "search/AnalyseTabelle.h"

#include <cstring>
#include <new>

#include "platform/GrosseSeiten.h"

TAnalyseTabelle::TAnalyseTabelle(int bits) {
  // Three entries a bucket: half as many buckets as entries asked for, the rest is slack.
  // Not even the smallest table: one bucket keeps every probe valid.
  for (int b = std::clamp(bits, kMinBits, kMaxBits); b >= kMinBits - 1; --b) {
    const size_t faecher = b >= kMinBits ? size_t{1} << (b - 1) : 1;
    const size_t bytes = faecher * sizeof(TFach);
    const size_t ausrichtung = bytes >= kGrosseSeite ? kGrosseSeite : alignof(TFach);
    speicher_.reset(std::calloc(bytes + ausrichtung, 1));
    benutzt_.reset(new (std::nothrow) uint32_t[faecher]);
    if (speicher_ == nullptr || benutzt_ == nullptr) continue;
    const uintptr_t roh = reinterpret_cast<uintptr_t>(speicher_.get());
    std::byte* anfang = static_cast<std::byte*>(speicher_.get()) + ((ausrichtung - roh % ausrichtung) % ausrichtung);
    GrosseSeitenAnraten(anfang, bytes);
    faecher_ = reinterpret_cast<TFach*>(anfang);
    faecherMaske_ = faecher - 1;
    bits_ = b >= kMinBits ? b : 0;
    return;
  }
}

TAnalyseTabelle::~TAnalyseTabelle() = default;

void TAnalyseTabelle::Leeren() {
  const size_t faecher = faecherMaske_ + 1;
  const uint32_t n = benutztAnzahl_.exchange(0, std::memory_order_relaxed);
  // Scattered buckets cost a cache line each, a whole clear streams: the list while it is
  // short.
  if (n < faecher / 8) {
    for (uint32_t i = 0; i < n; ++i) std::memset(static_cast<void*>(&faecher_[benutzt_[i]]), 0, sizeof(TFach));
  } else {
    std::memset(static_cast<void*>(faecher_), 0, faecher * sizeof(TFach));
  }
}
