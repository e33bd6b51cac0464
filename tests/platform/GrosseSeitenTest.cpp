// The large-page hint: any range, aligned or not, large or smaller than a page, leaves the
// memory as it was and fully usable.
#include "platform/GrosseSeiten.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

TEST(GrosseSeiten, HinweisLaesstDenSpeicherBenutzbar) {
  const size_t bytes = 3 * kGrosseSeite + 12345;
  auto speicher = std::make_unique<uint8_t[]>(bytes);
  for (size_t i = 0; i < bytes; i += 4096) speicher[i] = static_cast<uint8_t>(i >> 12);
  // Unaligned start, a range with whole large pages inside, one with none, and an empty one.
  GrosseSeitenAnraten(speicher.get() + 1, bytes - 1);
  GrosseSeitenAnraten(speicher.get() + 7, 100);
  GrosseSeitenAnraten(speicher.get(), 0);
  for (size_t i = 0; i < bytes; i += 4096) ASSERT_EQ(speicher[i], static_cast<uint8_t>(i >> 12)) << i;
  for (size_t i = 0; i < bytes; ++i) speicher[i] = static_cast<uint8_t>(i);
  for (size_t i = 0; i < bytes; i += 997) ASSERT_EQ(speicher[i], static_cast<uint8_t>(i)) << i;
}

}  // namespace
