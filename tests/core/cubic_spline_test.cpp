#include "core/cubic_spline.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

std::vector<double> NaturalFit(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<double> m(x.size(), -99.0);
  EXPECT_TRUE(CubicSpline::Fit(x, y, 0.0, 0.0, m));
  return m;
}

}  // namespace

TEST(CubicSpline, PointsOnALineGiveThatLineEverywhere) {
  // Uneven spacing, so a wrong interval weight would show.
  const std::vector<double> x = {350.0, 400.0, 410.0, 600.0, 1000.0};
  std::vector<double> y;
  for (double v : x) y.push_back(2.0 * v - 5.0);
  const auto m = NaturalFit(x, y);
  for (double mi : m) EXPECT_NEAR(mi, 0.0, 1e-12);
  for (double p : {200.0, 350.0, 405.0, 777.7, 1000.0, 1100.0}) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(CubicSpline::Evaluate(x, y, m, p), 2.0 * p - 5.0, 1e-9);
  }
}

TEST(CubicSpline, TwoPointsGiveTheStraightLine) {
  const std::vector<double> x = {1.0, 3.0};
  const std::vector<double> y = {10.0, 20.0};
  const auto m = NaturalFit(x, y);
  EXPECT_EQ(m[0], 0.0);
  EXPECT_EQ(m[1], 0.0);
  EXPECT_DOUBLE_EQ(CubicSpline::Evaluate(x, y, m, 2.0), 15.0);
  EXPECT_DOUBLE_EQ(CubicSpline::Evaluate(x, y, m, 0.0), 5.0);
  EXPECT_DOUBLE_EQ(CubicSpline::Evaluate(x, y, m, 5.0), 30.0);
}

TEST(CubicSpline, NaturalSplineMatchesTheHandSolvedSystem) {
  // Equal spacing 1, y = 0, 1, 0, 1: the two inner equations are
  //   2*M1 + 0.5*M2 = -6 and 0.5*M1 + 2*M2 = 6, so M1 = -4 and M2 = 4.
  const std::vector<double> x = {0.0, 1.0, 2.0, 3.0};
  const std::vector<double> y = {0.0, 1.0, 0.0, 1.0};
  const auto m = NaturalFit(x, y);
  EXPECT_NEAR(m[0], 0.0, 1e-12);
  EXPECT_NEAR(m[1], -4.0, 1e-12);
  EXPECT_NEAR(m[2], 4.0, 1e-12);
  EXPECT_NEAR(m[3], 0.0, 1e-12);
  // Table points return their values; between them the cubic of the interval.
  for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(CubicSpline::Evaluate(x, y, m, x[i]), y[i], 1e-12);
  // Midpoint of [0,1]: a = b = 0.5, value 0.5 + ((-0.375)*0 + (-0.375)*(-4)) / 6 = 0.75.
  EXPECT_NEAR(CubicSpline::Evaluate(x, y, m, 0.5), 0.75, 1e-12);
  // Beyond the last point the last interval's cubic continues: at p = 4, a = -1, b = 2,
  // value -0 + 2*1 + ((-1+1)*4 + (8-2)*0) / 6 = 2.
  EXPECT_NEAR(CubicSpline::Evaluate(x, y, m, 4.0), 2.0, 1e-12);
}

TEST(CubicSpline, GivenEndDerivativesReproduceACubic) {
  // y = x^3 has y'' = 6x; with its true end values (0 and 18) the spline is the cubic itself.
  const std::vector<double> x = {0.0, 1.0, 2.0, 3.0};
  const std::vector<double> y = {0.0, 1.0, 8.0, 27.0};
  std::vector<double> m(4);
  ASSERT_TRUE(CubicSpline::Fit(x, y, 0.0, 18.0, m));
  EXPECT_DOUBLE_EQ(m[0], 0.0);
  EXPECT_NEAR(m[1], 6.0, 1e-12);
  EXPECT_NEAR(m[2], 12.0, 1e-12);
  EXPECT_DOUBLE_EQ(m[3], 18.0);
  for (double p : {0.5, 1.5, 2.25}) EXPECT_NEAR(CubicSpline::Evaluate(x, y, m, p), p * p * p, 1e-12);
}

TEST(CubicSpline, RefusesTablesItCannotPassThrough) {
  struct Case {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;
  };
  const Case cases[] = {
      {"no point", {}, {}},
      {"one point", {500.0}, {1.0}},
      {"equal wavelengths", {400.0, 500.0, 500.0, 600.0}, {1.0, 2.0, 3.0, 4.0}},
      {"falling wavelengths", {600.0, 500.0, 400.0}, {1.0, 2.0, 3.0}},
      {"not a number", {400.0, NAN, 600.0}, {1.0, 2.0, 3.0}},
      {"infinite value", {400.0, 500.0, 600.0}, {1.0, INFINITY, 3.0}},
      {"fewer values than wavelengths", {400.0, 500.0, 600.0}, {1.0, 2.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> m(c.x.size() + 1, 7.0);
    EXPECT_FALSE(CubicSpline::IsValidTable(c.x, c.y));
    EXPECT_FALSE(CubicSpline::Fit(c.x, c.y, 0.0, 0.0, m));
    for (double v : m) EXPECT_EQ(v, 7.0);
  }
  std::vector<double> tooShort(1);
  EXPECT_FALSE(CubicSpline::Fit(std::vector<double>{1.0, 2.0}, std::vector<double>{1.0, 2.0}, 0.0, 0.0, tooShort));
}

TEST(CubicSpline, EvaluateAllGivesEvaluatesValuesToTheBit) {
  // An uneven lamp-like table and a two-point one; grids that run along the table past both ends,
  // run backwards, jump about, repeat a point, and hold NaN.
  const std::vector<double> lampX = {300.0, 350.0, 360.0, 420.0, 500.0, 505.0, 700.0, 900.0, 1100.0};
  const std::vector<double> lampY = {0.1, 0.4, 0.5, 1.2, 2.0, 2.1, 3.5, 2.0, 0.7};
  const std::vector<double> pairX = {400.0, 800.0};
  const std::vector<double> pairY = {1.0, 3.0};
  const std::vector<double> ascending = [] {
    std::vector<double> grid;
    for (double p = 200.0; p <= 1200.0; p += 0.37) grid.push_back(p);
    return grid;
  }();
  const std::vector<double> descending(ascending.rbegin(), ascending.rend());
  const std::vector<double> jumping = {1100.0, 300.0, 505.0, 505.0, 1150.0, 250.0, 359.9, 360.0, 700.0, 420.0};
  const std::vector<double> withNaN = {400.0, NAN, 410.0, NAN, 200.0, 1200.0, -INFINITY, INFINITY};

  for (const std::vector<double>* table : {&lampX, &pairX}) {
    const std::vector<double>& x = *table;
    const std::vector<double>& y = table == &lampX ? lampY : pairY;
    const std::vector<double> m = NaturalFit(x, y);
    for (const std::vector<double>* grid : {&ascending, &descending, &jumping, &withNaN}) {
      std::vector<double> values(grid->size(), -1.0);
      CubicSpline::EvaluateAll(x, y, m, *grid, values);
      for (size_t i = 0; i < grid->size(); ++i) {
        const double expected = CubicSpline::Evaluate(x, y, m, (*grid)[i]);
        SCOPED_TRACE((*grid)[i]);
        if (std::isnan(expected))
          EXPECT_TRUE(std::isnan(values[i]));
        else
          EXPECT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(expected));
      }
    }
  }
}
