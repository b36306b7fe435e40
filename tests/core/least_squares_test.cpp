/*
 * Checks the least-squares calibration routines against data with known answers. LinearFit fits
 * straight lines, with or without a forced zero intercept, and PolyFit and PolyFitThroughOrigin
 * fit polynomials whose size is given as a coefficient count m. The tests also cover
 * EvalPolynomial and the matrix steps BuildPowerMatrix, BuildNormalEquations and
 * SolveLinearSystem. Exact data built by Apply must return its generating coefficients with
 * goodness 1, while the seven-point standard series with SCATTER added checks goodness below 1 and
 * that the line and polynomial paths agree. Each failing case presets its outputs to 9 and expects
 * a false return with every output reset to 0.
 */
#include "core/least_squares.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Coefficients are in ascending powers, so the intercept comes before the slope, the reverse of
// the order in the linear Case struct below.
std::vector<double> Apply(const std::vector<double>& x, double c0, double c1, double c2 = 0.0) {
  std::vector<double> y;
  for (const double v : x) y.push_back(c0 + c1 * v + c2 * v * v);
  return y;
}

// Absorbances of a standard series and a fixed, small scatter of the concentrations.
const std::vector<double> STANDARD_ABSORBANCES{0.05, 0.12, 0.31, 0.48, 0.66, 0.83, 1.02};
const std::vector<double> SCATTER{0.004, -0.003, 0.006, -0.005, 0.002, -0.004, 0.003};

// Adds the i-th fixed offset to the i-th value by position, so y may hold at most as many values
// as SCATTER (seven).
std::vector<double> Scattered(std::vector<double> y) {
  for (std::size_t i = 0; i < y.size(); ++i) y[i] += SCATTER[i];
  return y;
}

TEST(LinearFit, ExactLinesGiveTheirCoefficients) {
  struct Case {
    const char* name;
    std::vector<double> x;
    bool zeroIntercept;
    double slope, intercept;
  };
  const Case cases[] = {
      {"four points", {0.1, 0.2, 0.5, 0.9}, false, 3.0, 2.0},
      {"two points", {0.25, 1.5}, false, -4.0, 7.0},
      {"through the origin", {0.1, 0.4, 0.8}, true, 12.5, 0.0},
      {"through the origin with a blank first", {0.0, 0.3, 0.6}, true, 2.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The intercept is passed first because Apply takes coefficients in ascending powers.
    const std::vector<double> y = Apply(c.x, c.intercept, c.slope);
    double slope = 0.0, intercept = 0.0, goodness = 0.0;
    // ASSERT_TRUE returns from the whole test, so a failed fit skips the cases after it rather
    // than only this one.
    ASSERT_TRUE(LinearFit(c.x, y, c.zeroIntercept, slope, intercept, goodness));
    EXPECT_NEAR(slope, c.slope, 1e-12);
    EXPECT_NEAR(intercept, c.intercept, 1e-12);
    EXPECT_NEAR(goodness, 1.0, 1e-12);
  }
}

TEST(LinearFit, GoodnessOfScatteredAndForcedFits) {
  // y = 0.2 + 5x plus at most 0.006 of scatter, so the fitted line stays close to 5 and 0.2 but
  // cannot reach goodness 1.
  const std::vector<double> y = Scattered(Apply(STANDARD_ABSORBANCES, 0.2, 5.0));
  double slope = 0.0, intercept = 0.0, goodness = 0.0;
  ASSERT_TRUE(LinearFit(STANDARD_ABSORBANCES, y, false, slope, intercept, goodness));
  EXPECT_NEAR(slope, 5.0, 0.02);
  EXPECT_NEAR(intercept, 0.2, 0.01);
  EXPECT_GT(goodness, 0.9999);
  EXPECT_LT(goodness, 1.0);

  // A line forced through the origin that fits worse than the mean of the points.
  const std::vector<double> fx{1.0, 2.0, 3.0};
  // For a fit through the origin the slope is sum(xy)/sum(x^2) = (10 + 21 + 33)/(1 + 4 + 9) =
  // 64/14, about 4.571.
  const std::vector<double> fy{10.0, 10.5, 11.0};
  ASSERT_TRUE(LinearFit(fx, fy, true, slope, intercept, goodness));
  EXPECT_DOUBLE_EQ(slope, 64.0 / 14.0);
  EXPECT_EQ(intercept, 0.0);
  // The residual sum of squares (about 38.7) far exceeds the 0.5 spread about the mean of 10.5, so
  // goodness is expected to fall below zero, not be clipped at 0.
  EXPECT_LT(goodness, 0.0);
}

TEST(LinearFit, DegeneratePointsReportFailure) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<double> x, y;
    bool zeroIntercept;
  };
  const Case cases[] = {
      {"all x equal", {0.1, 0.1, 0.1}, {1.0, 2.0, 3.0}, false},
      {"all x equal, many points", std::vector<double>(3700, 0.3), std::vector<double>(3700, 1.0), false},
      {"all x zero through the origin", {0.0, 0.0}, {1.0, 2.0}, true},
      {"all y equal", {0.1, 0.2, 0.3}, {2.0, 2.0, 2.0}, false},
      {"one point", {0.5}, {1.0}, false},
      {"no points", {}, {}, true},
      {"lengths differ", {0.1, 0.2, 0.3}, {1.0, 2.0}, false},
      {"not a number", {0.1, nan, 0.3}, {1.0, 2.0, 3.0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The outputs are preset to 9, so the checks below show that a failed fit overwrites them with
    // 0 rather than leaving them untouched.
    double slope = 9.0, intercept = 9.0, goodness = 9.0;
    EXPECT_FALSE(LinearFit(c.x, c.y, c.zeroIntercept, slope, intercept, goodness));
    EXPECT_EQ(slope, 0.0);
    EXPECT_EQ(intercept, 0.0);
    EXPECT_EQ(goodness, 0.0);
  }
}

TEST(PolyFit, ExactPolynomialsGiveTheirCoefficients) {
  struct Case {
    const char* name;
    // m is the number of coefficients, not the degree: 3 means a quadratic and 2 a straight line.
    int m;
    std::vector<double> x;
    std::array<double, 3> c;
  };
  // The far-from-origin rows cancel large terms. For example, at x = 5000 the band-integral
  // quadratic gives 45.5 - 95 + 50 = 0.5, so small relative errors in the coefficients would show
  // up strongly in y.
  const Case cases[] = {
      {"quadratic", 3, {0.1, 0.3, 0.5, 0.8, 1.2}, {1.0, -2.0, 0.5}},
      {"quadratic through three points", 3, {0.2, 0.9, 1.7}, {-0.3, 4.0, 2.5}},
      {"straight line", 2, {0.1, 0.4, 0.7}, {0.25, 8.0, 0.0}},
      {"close absorbances", 3, {0.100, 0.125, 0.150}, {1.0, 2.0, 3.0}},
      // x far from the origin: {1000, 1001, 1002} -> {1, 2, 4}.
      {"three points far from the origin", 3, {1000.0, 1001.0, 1002.0}, {498501.0, -998.5, 0.5}},
      // Band integrals of a standard series.
      {"band integrals of 5000 to 5300", 3, {5000.0, 5075.0, 5150.0, 5225.0, 5300.0}, {45.5, -0.019, 2e-6}},
      {"band integrals of 10000 to 13000", 3, {10000.0, 11000.0, 12000.0, 13000.0}, {-20.0, 2e-3, 5e-8}},
      {"straight line far from the origin", 2, {10000.0, 10500.0, 13000.0}, {-3.0, 1e-3, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> y = Apply(c.x, c.c[0], c.c[1], c.c[2]);
    std::array<double, 3> fit{};
    double goodness = 0.0;
    // The span is exactly m long, so for m = 2 the third array element is never written and stays
    // 0.
    ASSERT_TRUE(PolyFit(c.m, c.x, y, std::span<double>(fit.data(), static_cast<std::size_t>(c.m)), goodness));
    for (int k = 0; k < c.m; ++k) {
      const double expected = c.c[static_cast<std::size_t>(k)];
      // The tolerance is relative to each coefficient, so coefficients as small as 5e-8 are still
      // checked to about eight significant digits.
      EXPECT_NEAR(fit[static_cast<std::size_t>(k)], expected, 1e-8 * std::fabs(expected)) << k;
    }
    // Evaluating the fitted coefficients at each x must reproduce the data, which checks the fit
    // in the units of y as well as coefficient by coefficient.
    for (std::size_t j = 0; j < c.x.size(); ++j) EXPECT_NEAR(EvalPolynomial(c.x[j], fit, c.m), y[j], 1e-9) << j;
    EXPECT_NEAR(goodness, 1.0, 1e-9);
    // Rounding must not push goodness above 1, even for an exact fit.
    EXPECT_LE(goodness, 1.0);
  }
}

TEST(PolyFit, AgreesWithTheLinearFitOnScatteredPoints) {
  const std::vector<double> y = Scattered(Apply(STANDARD_ABSORBANCES, 0.2, 5.0));
  double slope = 0.0, intercept = 0.0, lineGoodness = 0.0;
  ASSERT_TRUE(LinearFit(STANDARD_ABSORBANCES, y, false, slope, intercept, lineGoodness));
  std::array<double, 2> c{};
  double goodness = 0.0;
  // A two-coefficient PolyFit is the same least-squares line, returned as {intercept, slope} in
  // ascending powers.
  ASSERT_TRUE(PolyFit(2, STANDARD_ABSORBANCES, y, c, goodness));
  EXPECT_NEAR(c[0], intercept, 1e-10);
  EXPECT_NEAR(c[1], slope, 1e-10);
  EXPECT_NEAR(goodness, lineGoodness, 1e-10);
  EXPECT_LE(goodness, 1.0);
}

TEST(PolyFitThroughOrigin, FixesTheConstantTermAtZero) {
  // A blank standard (0, 0) entered first, then points on 2x + 5x^2.
  const std::vector<double> x{0.0, 0.1, 0.2, 0.3};
  // y = 2x + 5x^2 with no constant term, including the blank point at (0, 0).
  const std::vector<double> y = Apply(x, 0.0, 2.0, 5.0);
  std::array<double, 3> c{};
  double goodness = 0.0;
  ASSERT_TRUE(PolyFitThroughOrigin(3, x, y, c, goodness));
  // The constant term is expected to be exactly zero, not just near it.
  EXPECT_EQ(c[0], 0.0);
  EXPECT_NEAR(c[1], 2.0, 1e-9);
  EXPECT_NEAR(c[2], 5.0, 1e-9);
  EXPECT_NEAR(goodness, 1.0, 1e-12);
  EXPECT_EQ(EvalPolynomial(0.0, c, 3), 0.0);

  // Points with an offset: the curve still passes through the origin and fits them less well.
  const std::vector<double> offset = Scattered(Apply(STANDARD_ABSORBANCES, 0.5, 5.0, 1.0));
  ASSERT_TRUE(PolyFitThroughOrigin(3, STANDARD_ABSORBANCES, offset, c, goodness));
  EXPECT_EQ(c[0], 0.0);
  EXPECT_LT(goodness, 0.99);
}

// Scaled, not shifted: x far from the origin still gives a curve through it.
TEST(PolyFitThroughOrigin, ExactCurvesFarFromTheOrigin) {
  struct Case {
    const char* name;
    std::vector<double> x;
    double c1, c2;
  };
  const Case cases[] = {
      {"band integrals of 5000 to 5300", {5000.0, 5100.0, 5200.0, 5300.0}, 1e-3, 2e-7},
      {"band integrals of 10000 to 13000", {10000.0, 11000.0, 12000.0, 13000.0}, 2e-3, 5e-8},
      {"three points far from the origin", {1000.0, 1001.0, 1002.0}, -0.5, 1e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The data use no constant term, so an exact fit through the origin exists even at x in the
    // thousands.
    const std::vector<double> y = Apply(c.x, 0.0, c.c1, c.c2);
    std::array<double, 3> fit{};
    double goodness = 0.0;
    ASSERT_TRUE(PolyFitThroughOrigin(3, c.x, y, fit, goodness));
    EXPECT_EQ(fit[0], 0.0);
    EXPECT_NEAR(fit[1], c.c1, 1e-8 * std::fabs(c.c1));
    EXPECT_NEAR(fit[2], c.c2, 1e-8 * std::fabs(c.c2));
    EXPECT_NEAR(goodness, 1.0, 1e-9);
  }
}

TEST(PolyFitThroughOrigin, StraightLineMatchesTheZeroInterceptLinearFit) {
  const std::vector<double> y = Scattered(Apply(STANDARD_ABSORBANCES, 0.3, 5.0));
  double slope = 0.0, intercept = 0.0, lineGoodness = 0.0;
  ASSERT_TRUE(LinearFit(STANDARD_ABSORBANCES, y, true, slope, intercept, lineGoodness));
  std::array<double, 2> c{};
  double goodness = 0.0;
  // With m = 2 the fit through the origin must give the same slope and goodness as LinearFit with
  // a zero intercept.
  ASSERT_TRUE(PolyFitThroughOrigin(2, STANDARD_ABSORBANCES, y, c, goodness));
  EXPECT_EQ(c[0], 0.0);
  EXPECT_NEAR(c[1], slope, 1e-12);
  EXPECT_NEAR(goodness, lineGoodness, 1e-12);
}

TEST(PolyFit, IllConditionedOrDegenerateInputReportsFailure) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> twoValues;
  // 3700 points that alternate between only two x values, so a quadratic (three coefficients)
  // cannot be determined however many points there are.
  for (int i = 0; i < 3700; ++i) twoValues.push_back(i % 2 == 0 ? 0.123456789 : 0.987654321);
  struct Case {
    const char* name;
    int m;
    std::vector<double> x, y;
    bool throughOrigin;
  };
  const Case cases[] = {
      {"fewer points than coefficients", 3, {0.1, 0.2}, {1.0, 2.0}, false},
      {"all x equal", 3, {0.1, 0.1, 0.1}, {1.0, 2.0, 3.0}, false},
      {"two different x for a quadratic", 3, {1.0, 1.0, 2.0}, {1.0, 2.0, 3.0}, false},
      {"two different x among many points", 3, twoValues, std::vector<double>(3700, 0.0), false},
      {"all y equal", 3, {0.1, 0.2, 0.3}, {5.0, 5.0, 5.0}, false},
      {"not a number", 3, {0.1, 0.2, nan, 0.4}, {1.0, 2.0, 3.0, 4.0}, false},
      {"lengths differ", 3, {0.1, 0.2, 0.3}, {1.0, 2.0}, false},
      {"one coefficient", 1, {0.1, 0.2, 0.3}, {1.0, 2.0, 3.0}, false},
      {"seven coefficients", 7, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 4, 2, 6, 3, 8, 1, 9}, false},
      {"through the origin, one x besides 0", 3, {0.0, 0.5, 0.0}, {0.0, 1.0, 0.0}, true},
      {"through the origin, all x zero", 2, {0.0, 0.0}, {1.0, 2.0}, true},
      {"through the origin, no points", 2, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<double, 8> fit;
    // Every slot is set to 9, so the check below can show that failure zeroes the whole output
    // span.
    fit.fill(9.0);
    double goodness = 9.0;
    // The span covers only the m requested coefficients (at least one), so slots past m are not
    // checked.
    const auto out = std::span<double>(fit.data(), static_cast<std::size_t>(std::max(c.m, 1)));
    const bool ok = c.throughOrigin ? PolyFitThroughOrigin(c.m, c.x, c.y, out, goodness)
                                    : PolyFit(c.m, c.x, c.y, out, goodness);
    EXPECT_FALSE(ok);
    EXPECT_EQ(goodness, 0.0);
    for (const double v : out) EXPECT_EQ(v, 0.0);
  }
}

TEST(EvalPolynomial, EvaluatesTwoToSixCoefficients) {
  const std::array<double, 7> c{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
  // At x = 2: 1 + 2*2 = 5 for m = 2, and 5 + 3*4 = 17 for m = 3.
  EXPECT_EQ(EvalPolynomial(2.0, c, 2), 5.0);
  EXPECT_EQ(EvalPolynomial(2.0, c, 3), 17.0);
  EXPECT_EQ(EvalPolynomial(2.0, c, 6), 1.0 + 4.0 + 12.0 + 32.0 + 80.0 + 192.0);
  // Counts outside 2 to 6 give 0.
  EXPECT_EQ(EvalPolynomial(2.0, c, 1), 0.0);
  EXPECT_EQ(EvalPolynomial(2.0, c, 7), 0.0);
  EXPECT_EQ(EvalPolynomial(2.0, std::span<const double>(c.data(), 2), 3), 0.0);  // c too short
}

TEST(LeastSquaresSteps, PowerMatrixAndNormalEquations) {
  const std::vector<double> x{2.0, 3.0};
  // One row per power 0..m-1 and one column per point, stored row by row: {1, 1 | 2, 3 | 4, 9}.
  const FitMatrix power = BuildPowerMatrix(3, x);
  ASSERT_EQ(power.m_nRows, 3);
  ASSERT_EQ(power.m_nColumns, 2);
  EXPECT_EQ(power.m_values, (std::vector<double>{1.0, 1.0, 2.0, 3.0, 4.0, 9.0}));

  // The result has m rows and m + 1 columns, the last being the right-hand side. For example,
  // A[2][2] = 16 + 81 = 97 and A[0][3] = 1 + 10 = 11.
  const FitMatrix normal = BuildNormalEquations(power, std::vector<double>{1.0, 10.0});
  ASSERT_EQ(normal.m_nRows, 3);
  ASSERT_EQ(normal.m_nColumns, 4);
  // A[i][k] = sum x^(i+k), A[i][3] = sum x^i * y.
  EXPECT_EQ(normal.m_values, (std::vector<double>{2.0, 5.0, 13.0, 11.0,  //
                                                  5.0, 13.0, 35.0, 32.0,  //
                                                  13.0, 35.0, 97.0, 94.0}));
  // y must have one value per power-matrix column; otherwise an empty matrix comes back.
  EXPECT_EQ(BuildNormalEquations(power, std::vector<double>{1.0}).m_nRows, 0);  // y of the wrong length
}

TEST(LeastSquaresSteps, SolverPivotsAndKeepsTheDecomposition) {
  // Equal pivot candidates: the first row stays, and the matrix holds L, U and the forward-
  // substituted right-hand side.
  FitMatrix a(2, 3);
  // The system is x + 2y = 5 and x + 3y = 7, with solution (1, 2).
  a.m_values = {1.0, 2.0, 5.0, 1.0, 3.0, 7.0};
  std::array<double, 2> c{};
  ASSERT_TRUE(SolveLinearSystem(a, c));
  EXPECT_EQ(c, (std::array<double, 2>{1.0, 2.0}));
  // With a multiplier of 1, the second row becomes 0, 1 | 2, and the 1 is stored in the eliminated
  // position: L below the diagonal, U on and above it.
  EXPECT_EQ(a.m_values, (std::vector<double>{1.0, 2.0, 5.0, 1.0, 1.0, 2.0}));

  // A zero in the leading position needs a row exchange.
  FitMatrix b(2, 3);
  // This is the same solution, written as y = 2 and x + y = 3.
  b.m_values = {0.0, 1.0, 2.0, 1.0, 1.0, 3.0};
  ASSERT_TRUE(SolveLinearSystem(b, c));
  EXPECT_EQ(c, (std::array<double, 2>{1.0, 2.0}));
  // After the exchange, the rows are in swapped order and the stored multiplier is 0.
  EXPECT_EQ(b.m_values, (std::vector<double>{1.0, 1.0, 3.0, 0.0, 1.0, 2.0}));

  // Singular, and wrongly shaped.
  FitMatrix s(2, 3);
  // The second row is twice the first, so no pivot is left for the second column.
  s.m_values = {1.0, 2.0, 3.0, 2.0, 4.0, 6.0};
  EXPECT_FALSE(SolveLinearSystem(s, c));
  // On failure, the solution array is zeroed as well.
  EXPECT_EQ(c, (std::array<double, 2>{0.0, 0.0}));
  FitMatrix square(2, 2);
  // A square matrix has no right-hand-side column and is rejected.
  EXPECT_FALSE(SolveLinearSystem(square, c));
}

}  // namespace
