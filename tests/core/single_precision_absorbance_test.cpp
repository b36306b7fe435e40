#include "core/single_precision_absorbance.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The float-rounded logarithm through the C library in double precision, the reference.
float ReferenceLog10(float x) {
  return static_cast<float>(std::log10(static_cast<double>(x)));
}

}  // namespace

TEST(SinglePrecisionAbsorbance, FloatLogarithmIsTheRoundedValue) {
  // A deterministic walk over the positive floats (every 4099th bit pattern, all exponents),
  // the subnormal range included, plus the exact powers of ten.
  // Values next to a rounding boundary may differ by one unit in the last place; none by more.
  int mismatches = 0;
  long checked = 0;
  for (std::uint64_t bits = 1; bits < 0x7f800000u; bits += 4099u) {
    const float x = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const float got = FloatLog10(x);
    const float want = ReferenceLog10(x);
    if (got != want) {
      ++mismatches;
      EXPECT_TRUE(std::nextafter(want, 100.0f) == got || std::nextafter(want, -100.0f) == got) << x;
    }
    ++checked;
  }
  EXPECT_LE(mismatches, 1) << "of " << checked;
  for (int e = -37; e <= 38; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(FloatLog10(std::pow(10.0f, static_cast<float>(e))),
              ReferenceLog10(std::pow(10.0f, static_cast<float>(e))));
  }
  EXPECT_EQ(FloatLog10(1.0f), 0.0f);
  EXPECT_EQ(FloatLog10(0.1f), -1.0f);
}

TEST(SinglePrecisionAbsorbance, RatiosBecomeAbsorbance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {1.0, 0.1, 0.01, 0.3, 2.0, 0.0, -0.5, nan, inf, -inf, 1e-300, 1e300};
  SinglePrecisionAbsorbance(values);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[1], 1.0);
  EXPECT_EQ(values[2], 2.0);
  EXPECT_EQ(values[3], -static_cast<double>(ReferenceLog10(0.3f)));
  EXPECT_NEAR(values[3], -std::log10(0.3), 1e-6);
  EXPECT_EQ(values[4], -static_cast<double>(ReferenceLog10(2.0f)));
  // Not above 0, not a number, or outside the float range: 0.
  for (size_t i = 5; i < values.size(); ++i) EXPECT_EQ(values[i], 0.0) << i;
}

// The loop runs in vector groups with a scalar remainder: every value gives the same bits wherever
// it stands, subnormal, invalid and remainder positions included.
TEST(SinglePrecisionAbsorbance, EveryPositionGivesTheSameValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> specials = {1.0, 0.1, 1e-40, 1e-45, 0.0, -0.5, nan, 3.5e38, 2.0};
  std::vector<double> ratios;
  for (int i = 0; i < 3701; ++i) {
    ratios.push_back(i % 10 == 9 ? specials[static_cast<size_t>(i / 10) % specials.size()]
                                 : std::bit_cast<float>(static_cast<std::uint32_t>(0x00000100u + 0x000d3b1fu * i)));
  }
  for (const size_t length : {ratios.size(), size_t{7}, size_t{1}}) {
    SCOPED_TRACE(length);
    std::vector<double> values(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(length));
    SinglePrecisionAbsorbance(values);
    for (size_t i = 0; i < length; ++i) {
      const double r = ratios[i];
      const auto f = static_cast<float>(r);
      const double expected = r > 0.0 && f > 0.0f && !std::isinf(f) ? -static_cast<double>(FloatLog10(f)) : 0.0;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(expected)) << i << " " << r;
    }
  }
}
