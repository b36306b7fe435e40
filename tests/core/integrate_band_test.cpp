/*
 * Checks IntegrateBand, which sums sampled y over x between lo and hi by the rectangle, trapezoid
 * or Simpson rule, and IntegrationMethodFromCode, which maps integer codes to those rules. One
 * table holds each band's expected result under all three rules. A second lists bands that must
 * give exactly 0. A last test pins the code mapping, in which unknown codes and enumerators fall
 * back to the trapezoid rule.
 */
#include "core/integrate_band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One band over one sample table and the value each rule must give for it; name reaches the
// failure output through SCOPED_TRACE, so it should tell the cases apart.
struct BandCase {
  const char* name;
  std::vector<double> x;
  std::vector<double> y;
  double lo;
  double hi;
  double rectangle;
  double trapezoid;
  double simpson;
};

}  // namespace

TEST(IntegrateBand, ThreeRulesOverTheBand) {
  const std::vector<double> x5 = {1.0, 2.0, 3.0, 4.0, 5.0};
  const std::vector<double> ones5(5, 1.0);
  const std::vector<double> squares5 = {1.0, 4.0, 9.0, 16.0, 25.0};
  // Rectangle sums each interval's left value times its width: for x squared, 1 + 4 + 9 = 14.
  // Trapezoid gives (1 + 4) / 2 + (4 + 9) / 2 + (9 + 16) / 2 = 21.5. Inside 1.5..4.5 only x = 2,
  // 3, 4 count, so Simpson's h is 3 / 2.
  const BandCase cases[] = {
      // The last interval is left out of the rectangle and trapezoid sums.
      {"flat, whole range", x5, ones5, 1.0, 5.0, 3.0, 3.0, 4.0},
      // Weights 1 4 2 4 1: (1 + 16 + 18 + 64 + 25) / 3 = 124 / 3; the sums stop at x = 4.
      {"x squared", x5, squares5, 1.0, 5.0, 14.0, 21.5, 124.0 / 3.0},
      // Simpson's width comes from the bounds: h = 5 / 4.
      {"bounds beyond the samples", x5, ones5, 0.5, 5.5, 3.0, 3.0, 1.25 / 3.0 * 12.0},
      // Three intervals: weights 1 4 4 1.
      {"odd number of intervals", {1.0, 2.0, 3.0, 4.0}, {1.0, 1.0, 1.0, 1.0}, 1.0, 4.0, 2.0, 2.0, 10.0 / 3.0},
      // One interval: excluded from the sums, Simpson h / 3 * (y[s] + y[e]).
      {"two samples", x5, ones5, 2.0, 3.0, 0.0, 0.0, 2.0 / 3.0},
      {"band inside the samples", x5, squares5, 1.5, 4.5, 4.0, 6.5, 3.0 / 2.0 / 3.0 * (4.0 + 36.0 + 16.0)},
      // The band ends at the first sample beyond hi, even when later samples fall inside.
      {"upper scan stops at the first sample above",
       {1.0, 2.0, 9.0, 3.0},
       {1.0, 1.0, 1.0, 1.0},
       1.0,
       5.0,
       0.0,
       0.0,
       4.0 / 3.0 * 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.x.size());
    EXPECT_NEAR(IntegrateBand(c.x.data(), c.y.data(), n, IntegrationMethod::Rectangle, c.lo, c.hi), c.rectangle, 1e-12);
    EXPECT_NEAR(IntegrateBand(c.x.data(), c.y.data(), n, IntegrationMethod::Trapezoid, c.lo, c.hi), c.trapezoid, 1e-12);
    EXPECT_NEAR(IntegrateBand(c.x.data(), c.y.data(), n, IntegrationMethod::Simpson, c.lo, c.hi), c.simpson, 1e-12);
  }
}

TEST(IntegrateBand, EmptyBandsGiveZeroForEveryRule) {
  const std::vector<double> x = {1.0, 2.0, 3.0, 4.0, 5.0};
  const std::vector<double> y = {3.0, 3.0, 3.0, 3.0, 3.0};
  struct Case {
    const char* name;
    double lo;
    double hi;
  };
  const Case cases[] = {
      {"no sample reaches the lower bound", 6.0, 9.0},
      {"upper bound below the first sample", 0.0, 0.5},
      {"single sample", 3.0, 3.0},
      {"single sample between bounds", 2.5, 3.5},
      {"bounds reversed", 4.0, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (IntegrationMethod m : {IntegrationMethod::Rectangle, IntegrationMethod::Simpson, IntegrationMethod::Trapezoid})
      EXPECT_EQ(IntegrateBand(x.data(), y.data(), 5, m, c.lo, c.hi), 0.0);
  }
  // A count of 0, a null x array and an infinite lower bound each give 0 instead of a sum.
  EXPECT_EQ(IntegrateBand(x.data(), y.data(), 0, IntegrationMethod::Simpson, 1.0, 5.0), 0.0);
  EXPECT_EQ(IntegrateBand(nullptr, y.data(), 5, IntegrationMethod::Simpson, 1.0, 5.0), 0.0);
  EXPECT_EQ(IntegrateBand(x.data(), y.data(), 5, IntegrationMethod::Simpson, -INFINITY, 5.0), 0.0);
}

TEST(IntegrateBand, MethodCodes) {
  EXPECT_EQ(IntegrationMethodFromCode(0), IntegrationMethod::Rectangle);
  EXPECT_EQ(IntegrationMethodFromCode(1), IntegrationMethod::Simpson);
  for (int code : {2, 3, -1, 99}) EXPECT_EQ(IntegrationMethodFromCode(code), IntegrationMethod::Trapezoid) << code;
  // A code cast directly still integrates by the trapezoid rule.
  const double x[] = {0.0, 1.0, 2.0};
  const double y[] = {0.0, 2.0, 0.0};
  // Over 0..2 only the interval 0..1 counts, so trapezoid gives (0 + 2) / 2 = 1. Rectangle would
  // give 0 and Simpson 1 / 3 * (0 + 8 + 0), so 1 shows the trapezoid rule ran.
  EXPECT_EQ(IntegrateBand(x, y, 3, static_cast<IntegrationMethod>(7), 0.0, 2.0), 1.0);
}
