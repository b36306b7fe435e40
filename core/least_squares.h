#pragma once

#include <span>
#include <vector>

// Least-squares fits behind the concentration standard curve: a straight line with or without
// intercept, a polynomial solved through its normal equations, a polynomial with the constant
// term fixed at 0, and the evaluation of a polynomial. Free functions on caller-owned arrays;
// they keep no state and allocate only their own working storage. Any thread.
//
// Points are two arrays x and y of equal length (in the standard curve x is the absorbance and y
// the concentration). Coefficients are c[0] (the constant term) to c[m - 1] (the factor of
// x^(m - 1)); m is the number of coefficients, order + 1.
//
// Every fit reports failure (false, with every output set to 0) when its input cannot give a
// result: arrays of different length, too few points, an m outside the supported range, points
// that do not determine the coefficients (equal x values, a singular or nearly singular system),
// or any output that is not a finite number, goodness included.

// The most coefficients the solver works with, and the range EvalPolynomial and the fits accept.
inline constexpr int MAX_SOLVER_COEFFICIENTS = 8;
inline constexpr int MIN_POLYNOMIAL_COEFFICIENTS = 2;
inline constexpr int MAX_POLYNOMIAL_COEFFICIENTS = 6;

// A dense matrix of doubles, row by row; a negative size counts as 0. At() does not check indices.
struct FitMatrix {
  int m_nRows = 0;
  int m_nColumns = 0;
  std::vector<double> m_values;

  FitMatrix() = default;
  FitMatrix(int rows, int columns);

  double& At(int row, int column);
  double At(int row, int column) const;
};

// fits

// Straight line y = intercept + slope * x. With zeroIntercept the intercept is 0 and
// slope = sum(x*y) / sum(x^2). goodness is SSreg / SStot without zeroIntercept and
// 1 - SSres / SStot with it (negative when the forced line fits worse than the mean); both use
// the mean of y. Needs 2 points with different x, or with zeroIntercept 1 point with x != 0.
[[nodiscard]] bool LinearFit(std::span<const double> x, std::span<const double> y, bool zeroIntercept,
                             double& slope, double& intercept, double& goodness);

// Polynomial of m coefficients (2 to 6) through the normal equations, solved for x centred on its
// mean and scaled into -1 .. 1 and turned back into coefficients of x, so that x far from 0 fits
// as well as x near it; c needs room for m values. goodness is the smaller of SSreg and SStot
// over the larger, so it never exceeds 1. Needs at least m points with m different x values.
[[nodiscard]] bool PolyFit(int m, std::span<const double> x, std::span<const double> y, std::span<double> c,
                           double& goodness);

// Polynomial of m coefficients (2 to 6) with c[0] fixed at 0: the least-squares fit of
// c[1] * x + ... + c[m - 1] * x^(m - 1), solved for x scaled into -1 .. 1 (never shifted, which
// would move the origin), so the curve passes through the origin whatever the points are, a blank
// standard (0, 0) among them included. goodness is 1 - SSres / SStot over the given points
// (negative when the curve fits worse than their mean). Needs at least m - 1 points with m - 1
// different x values other than 0.
[[nodiscard]] bool PolyFitThroughOrigin(int m, std::span<const double> x, std::span<const double> y,
                                        std::span<double> c, double& goodness);

// c[0] + c[1] * value + ... + c[m - 1] * value^(m - 1) for m from 2 to 6; 0 for any other m or
// when c holds fewer than m values.
[[nodiscard]] double EvalPolynomial(double value, std::span<const double> c, int m);

// steps of PolyFit

// The power matrix: m rows by x.size() columns, entry (i, j) = x[j]^i (row 0 all ones). Empty
// for m < 1.
[[nodiscard]] FitMatrix BuildPowerMatrix(int m, std::span<const double> x);

// The augmented normal matrix of a power matrix P (m rows, n columns) and y (n values): m rows
// by m + 1 columns, A[i][k] = sum_j P[i][j] * P[k][j] and A[i][m] = sum_j P[i][j] * y[j].
// Empty when y does not have n values.
[[nodiscard]] FitMatrix BuildNormalEquations(const FitMatrix& power, std::span<const double> y);

// Solves the augmented system A (m rows, m + 1 columns, m up to 8) in place by a Doolittle
// decomposition with partial pivoting: afterwards A holds the unit lower triangle L below the
// diagonal, U on and above it, and the forward-substituted right-hand side in its last column.
// c receives the m solutions. False (c set to 0) when A is not m by m + 1, c has no room, a pivot
// vanishes against the largest entry of its column, or a solution is not finite.
[[nodiscard]] bool SolveLinearSystem(FitMatrix& augmented, std::span<double> c);
