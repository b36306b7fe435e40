#include "core/least_squares.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

namespace {

// A pivot smaller than this share of the largest entry of its column in the original matrix has
// lost all but a few digits to cancellation: the points do not determine the coefficients (equal
// x values, fewer different x values than coefficients), and dividing by it would return noise
// as if it were a fit. Such point sets leave pivots of 1e-13 and less (the rounding of the sums).
// The fits hand the solver abscissae scaled into -1 .. 1 (and centred where the constant term is
// free), where points that determine the coefficients, and are not nearly equal, leave pivots far
// above this.
constexpr double VANISHING_PIVOT_RATIO = 1e-12;

// x values whose deviations from their mean stay within this many rounding steps of their size
// count as all equal: a line through them has no defined slope.
constexpr double EQUAL_X_ROUNDING_STEPS = 64.0;

std::size_t Index(int i) { return static_cast<std::size_t>(i); }

double Square(double v) { return v * v; }

double Mean(std::span<const double> v) {
  double sum = 0.0;
  for (const double value : v) sum += value;
  return sum / static_cast<double>(v.size());
}

// Sum of (y - mean)^2: the total sum of squares of the goodness figures.
double TotalSumOfSquares(std::span<const double> y, double mean) {
  double sum = 0.0;
  for (const double value : y) sum += Square(value - mean);
  return sum;
}

bool AreAllFinite(std::span<const double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Points a fit can index with int.
bool ArePoints(std::span<const double> x, std::span<const double> y) {
  return x.size() == y.size() && x.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}

bool IsPolynomialSize(int m) { return m >= MIN_POLYNOMIAL_COEFFICIENTS && m <= MAX_POLYNOMIAL_COEFFICIENTS; }

// Sets the first m coefficients (as many as c holds) to 0: the outputs of a failed fit.
void Clear(std::span<double> c, int m) { std::fill_n(c.begin(), std::min(c.size(), Index(std::max(m, 0))), 0.0); }

// The abscissae the solver works on, t = (x - shift) / scale, so that every t lies in -1 .. 1:
// the normal equations of raw x far from 0 (band integrals of 5000 and more) hold sums that
// differ by many orders of magnitude and lose the distinction between the points to rounding.
struct Abscissae {
  std::vector<double> t;
  double shift = 0.0;
  double scale = 0.0;
};

// With `centre` the shift is the mean of x; without it the shift stays 0, so that t = 0 is still
// x = 0 (the through-origin fit keeps its constraint). Nothing when every x is 0 (or every x is
// the same, with `centre`) or an x is not finite.
std::optional<Abscissae> ScaledAbscissae(std::span<const double> x, bool centre) {
  Abscissae a;
  a.shift = centre ? Mean(x) : 0.0;
  for (const double value : x) a.scale = std::max(a.scale, std::fabs(value - a.shift));
  if (!(a.scale > 0.0) || !std::isfinite(a.scale)) return std::nullopt;
  a.t.reserve(x.size());
  for (const double value : x) a.t.push_back((value - a.shift) / a.scale);
  return a;
}

// The coefficients in x of the polynomial whose coefficients in t = (x - shift) / scale are c:
// each c[k] is divided by scale^k, then the polynomial in x - shift is expanded about 0 by
// repeated synthetic division. False (c set to 0) when a coefficient does not come out finite.
bool ToCoefficientsInX(std::span<double> c, int m, double shift, double scale) {
  double power = 1.0;
  for (int k = 0; k < m; ++k) {
    c[Index(k)] /= power;
    power *= scale;
  }
  for (int i = 0; i + 1 < m; ++i) {
    for (int k = m - 2; k >= i; --k) c[Index(k)] -= shift * c[Index(k + 1)];
  }
  if (AreAllFinite(c.first(Index(m)))) return true;
  Clear(c, m);
  return false;
}

// The normal equations of the power-matrix rows firstRow .. m - 1, so that firstRow 1 leaves the
// constant term out of the fit.
FitMatrix NormalEquationsFromRow(const FitMatrix& power, std::span<const double> y, int firstRow) {
  const int size = power.m_nRows - firstRow;
  const int n = power.m_nColumns;
  if (size < 1 || y.size() != Index(n)) return {};
  FitMatrix a(size, size + 1);
  for (int i = 0; i < size; ++i) {
    for (int k = 0; k < size; ++k) {
      double sum = 0.0;
      for (int j = 0; j < n; ++j) sum += power.At(firstRow + i, j) * power.At(firstRow + k, j);
      a.At(i, k) = sum;
    }
    double sum = 0.0;
    for (int j = 0; j < n; ++j) sum += power.At(firstRow + i, j) * y[Index(j)];
    a.At(i, size) = sum;
  }
  return a;
}

}  // namespace

FitMatrix::FitMatrix(int rows, int columns)
    : m_nRows(std::max(rows, 0)), m_nColumns(std::max(columns, 0)), m_values(Index(m_nRows) * Index(m_nColumns), 0.0) {}

double& FitMatrix::At(int row, int column) { return m_values[Index(row) * Index(m_nColumns) + Index(column)]; }

double FitMatrix::At(int row, int column) const { return m_values[Index(row) * Index(m_nColumns) + Index(column)]; }

FitMatrix BuildPowerMatrix(int m, std::span<const double> x) {
  if (m < 1 || x.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  const int n = static_cast<int>(x.size());
  FitMatrix power(m, n);
  for (int j = 0; j < n; ++j) {
    double p = 1.0;
    for (int i = 0; i < m; ++i) {
      power.At(i, j) = p;
      p *= x[Index(j)];
    }
  }
  return power;
}

FitMatrix BuildNormalEquations(const FitMatrix& power, std::span<const double> y) {
  return NormalEquationsFromRow(power, y, 0);
}

bool SolveLinearSystem(FitMatrix& a, std::span<double> c) {
  const int m = a.m_nRows;
  Clear(c, m);
  if (m < 1 || m > MAX_SOLVER_COEFFICIENTS || a.m_nColumns != m + 1 || a.m_values.size() != Index(m) * Index(m + 1) ||
      c.size() < Index(m)) {
    return false;
  }
  if (!AreAllFinite(a.m_values)) return false;

  double columnScale[MAX_SOLVER_COEFFICIENTS] = {};
  for (int k = 0; k < m; ++k) {
    for (int i = 0; i < m; ++i) columnScale[k] = std::max(columnScale[k], std::fabs(a.At(i, k)));
  }

  for (int k = 0; k < m; ++k) {
    // Pivot row: the largest candidate; the first of equal ones wins, and row k stays when all are 0.
    int pivotRow = k;
    double largest = 0.0;
    for (int i = k; i < m; ++i) {
      double v = a.At(i, k);
      for (int t = 0; t < k; ++t) v -= a.At(i, t) * a.At(t, k);
      if (std::fabs(v) > largest) {
        largest = std::fabs(v);
        pivotRow = i;
      }
    }
    if (pivotRow != k) {
      for (int j = 0; j <= m; ++j) std::swap(a.At(k, j), a.At(pivotRow, j));
    }
    // Row k of U, the right-hand side included (forward substitution).
    for (int j = k; j <= m; ++j) {
      double v = a.At(k, j);
      for (int t = 0; t < k; ++t) v -= a.At(k, t) * a.At(t, j);
      a.At(k, j) = v;
    }
    if (!(std::fabs(a.At(k, k)) > VANISHING_PIVOT_RATIO * columnScale[k])) return false;
    // Column k of L.
    for (int i = k + 1; i < m; ++i) {
      double v = a.At(i, k);
      for (int t = 0; t < k; ++t) v -= a.At(i, t) * a.At(t, k);
      a.At(i, k) = v / a.At(k, k);
    }
  }

  for (int i = m - 1; i >= 0; --i) {
    double v = a.At(i, m);
    for (int j = i + 1; j < m; ++j) v -= a.At(i, j) * c[Index(j)];
    c[Index(i)] = v / a.At(i, i);
  }
  if (!AreAllFinite(c.first(Index(m)))) {
    Clear(c, m);
    return false;
  }
  return true;
}

double EvalPolynomial(double value, std::span<const double> c, int m) {
  if (!IsPolynomialSize(m) || c.size() < Index(m)) return 0.0;
  double result = 0.0;
  double power = 1.0;
  for (int i = 0; i < m; ++i) {
    result += c[Index(i)] * power;
    power *= value;
  }
  return result;
}

bool LinearFit(std::span<const double> x, std::span<const double> y, bool zeroIntercept, double& slope,
               double& intercept, double& goodness) {
  slope = 0.0;
  intercept = 0.0;
  goodness = 0.0;
  const std::size_t needed = zeroIntercept ? 1 : 2;
  if (!ArePoints(x, y) || x.size() < needed || !AreAllFinite(x) || !AreAllFinite(y)) return false;

  const double meanX = Mean(x);
  const double meanY = Mean(y);
  double fitSlope = 0.0;
  double fitIntercept = 0.0;
  if (zeroIntercept) {
    double sxx = 0.0;
    double sxy = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      sxx += x[i] * x[i];
      sxy += x[i] * y[i];
    }
    if (!(sxx > 0.0)) return false;  // every x is 0
    fitSlope = sxy / sxx;
  } else {
    double largestX = 0.0;
    double largestDeviation = 0.0;
    double sxx = 0.0;
    double sxy = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      largestX = std::max(largestX, std::fabs(x[i]));
      largestDeviation = std::max(largestDeviation, std::fabs(x[i] - meanX));
      sxx += Square(x[i] - meanX);
      sxy += (x[i] - meanX) * (y[i] - meanY);
    }
    const double roundingSpread = EQUAL_X_ROUNDING_STEPS * std::numeric_limits<double>::epsilon() * largestX;
    if (!(largestDeviation > roundingSpread) || !(sxx > 0.0)) return false;  // every x is the same
    fitSlope = sxy / sxx;
    fitIntercept = meanY - fitSlope * meanX;
  }

  const double total = TotalSumOfSquares(y, meanY);
  if (!(total > 0.0)) return false;  // every y is the same: no goodness
  double sum = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double prediction = fitIntercept + fitSlope * x[i];
    sum += zeroIntercept ? Square(prediction - y[i]) : Square(prediction - meanY);
  }
  const double fitGoodness = zeroIntercept ? 1.0 - sum / total : sum / total;
  if (!std::isfinite(fitSlope) || !std::isfinite(fitIntercept) || !std::isfinite(fitGoodness)) return false;
  slope = fitSlope;
  intercept = fitIntercept;
  goodness = fitGoodness;
  return true;
}

bool PolyFit(int m, std::span<const double> x, std::span<const double> y, std::span<double> c, double& goodness) {
  goodness = 0.0;
  Clear(c, m);
  if (!IsPolynomialSize(m) || c.size() < Index(m) || !ArePoints(x, y) || x.size() < Index(m)) return false;

  // Solved on centred and scaled x, so that any m distinct x determine the polynomial however far
  // from 0 they lie.
  const std::optional<Abscissae> scaled = ScaledAbscissae(x, true);
  if (!scaled) return false;
  FitMatrix normal = BuildNormalEquations(BuildPowerMatrix(m, scaled->t), y);
  if (!SolveLinearSystem(normal, c) || !ToCoefficientsInX(c, m, scaled->shift, scaled->scale)) return false;

  const double meanY = Mean(y);
  const double total = TotalSumOfSquares(y, meanY);
  double regression = 0.0;
  for (const double xj : x) regression += Square(EvalPolynomial(xj, c, m) - meanY);
  // The smaller sum over the larger, so the figure never exceeds 1.
  const double fitGoodness = regression <= total ? regression / total : total / regression;
  if (!(total > 0.0) || !std::isfinite(fitGoodness)) {
    Clear(c, m);
    return false;
  }
  goodness = fitGoodness;
  return true;
}

bool PolyFitThroughOrigin(int m, std::span<const double> x, std::span<const double> y, std::span<double> c,
                          double& goodness) {
  goodness = 0.0;
  Clear(c, m);
  if (!IsPolynomialSize(m) || c.size() < Index(m) || !ArePoints(x, y) || x.size() < Index(m - 1)) return false;

  // The constant term is fixed at 0, so the fit solves for the factors of x^1 .. x^(m-1) only, on
  // x scaled (not shifted, which would move the origin) into -1 .. 1.
  const std::optional<Abscissae> scaled = ScaledAbscissae(x, false);
  if (!scaled) return false;
  FitMatrix normal = NormalEquationsFromRow(BuildPowerMatrix(m, scaled->t), y, 1);
  double factors[MAX_SOLVER_COEFFICIENTS] = {};
  if (!SolveLinearSystem(normal, std::span<double>(factors, Index(m - 1)))) return false;
  c[0] = 0.0;
  for (int k = 1; k < m; ++k) c[Index(k)] = factors[k - 1];
  if (!ToCoefficientsInX(c, m, 0.0, scaled->scale)) return false;

  const double meanY = Mean(y);
  const double total = TotalSumOfSquares(y, meanY);
  double residual = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) residual += Square(EvalPolynomial(x[i], c, m) - y[i]);
  const double fitGoodness = 1.0 - residual / total;
  if (!(total > 0.0) || !std::isfinite(fitGoodness)) {
    Clear(c, m);
    return false;
  }
  goodness = fitGoodness;
  return true;
}
