// The analysis solver's table: allocation with its fallback to smaller sizes.
#include "search/AnalyseTabelle.h"

#include <new>

TAnalyseTabelle::TAnalyseTabelle(int bits) {
  // Three entries a bucket: half as many buckets as entries asked for, the rest is slack.
  for (int b = std::clamp(bits, kMinBits, kMaxBits); b >= kMinBits; --b) {
    const size_t faecher = size_t{1} << (b - 1);
    faecher_.reset(new (std::nothrow) TFach[faecher]());
    if (faecher_ != nullptr) {
      bits_ = b;
      faecherMaske_ = faecher - 1;
      return;
    }
  }
  // Not even the smallest table: one bucket keeps every probe valid.
  faecher_.reset(new TFach[1]());
}
