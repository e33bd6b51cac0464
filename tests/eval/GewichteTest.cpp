// The weight table's fixed rows.
#include <gtest/gtest.h>

#include <array>

#include "eval/Gewichte.h"

namespace {

TEST(Gewichte, FesteZeilen) {
  using TZeile = std::array<int32_t, kAnzahlStufen>;
  EXPECT_EQ(kGewichte[5], (TZeile{81, 210, 300, 400, 600, 800, 1000, 1200, 1400, 1500, 1600, 1800, 1800}));
  EXPECT_EQ(kGewichte[66], (TZeile{250, 334, 463, 652, 628, 403, 112, 81, 290, 388, 503, 237, 576}));
  EXPECT_EQ(kGewichte[93], (TZeile{37, 5, -34, -70, -66, -70, -72, -63, -60, -56, -46, -47, -48}));
  EXPECT_EQ(kGewichte[124], (TZeile{171, 273, 345, 454, 522, 625, 755, 702, 948, 1136, 1263, 1466, 1241}));
}

}  // namespace
