#include "core/cubic_spline.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

bool CubicSpline::IsValidTable(std::span<const double> x, std::span<const double> y) {
  if (x.size() < 2 || y.size() != x.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
    if (i > 0 && !(x[i] > x[i - 1])) return false;
  }
  return true;
}

bool CubicSpline::Fit(std::span<const double> x, std::span<const double> y, double d0, double dn, std::span<double> m) {
  if (!IsValidTable(x, y) || m.size() < x.size()) return false;
  const size_t n = x.size();

  // The inner second derivatives solve the tridiagonal system
  //   mu[i]*M[i-1] + 2*M[i] + lambda[i]*M[i+1] = r[i],  i = 1 .. n-2,
  // with M[0] = d0 and M[n-1] = dn moved to the right side. Forward elimination keeps the
  // reduced upper coefficient in `upper` and the reduced right side in m; since mu + lambda = 1
  // the pivots stay at least 1, so no pivoting is needed.
  std::vector<double> upper;
  try {
    upper.assign(n, 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  m[0] = d0;
  m[n - 1] = dn;
  for (size_t i = 1; i + 1 < n; ++i) {
    const double h0 = x[i] - x[i - 1];
    const double h1 = x[i + 1] - x[i];
    const double s0 = (y[i] - y[i - 1]) / h0;
    const double s1 = (y[i + 1] - y[i]) / h1;
    const double mu = h0 / (h0 + h1);
    const double lambda = h1 / (h0 + h1);
    double r = 6.0 * (s1 - s0) / (h0 + h1);
    const bool first = i == 1;
    const bool last = i + 2 == n;
    if (first) r -= mu * d0;
    if (last) r -= lambda * dn;
    const double lower = first ? 0.0 : mu;
    const double pivot = 2.0 - lower * upper[i - 1];
    upper[i] = last ? 0.0 : lambda / pivot;
    m[i] = (r - (first ? 0.0 : lower * m[i - 1])) / pivot;
  }
  // Back substitution; m[n-2] is already final.
  for (size_t i = n - 2; i-- > 1;) m[i] -= upper[i] * m[i + 1];
  return true;
}

namespace {

// One interval of the table: its ends, their values and second derivatives, and whether it is
// the first or the last. A grid is evaluated point by point, mostly within one interval, so the
// interval's numbers are taken from the tables once, when the interval changes (and its tests
// are inlined, so that they stay in registers).
struct Interval {
  double x0, x1, y0, y1, m0, m1;
  bool first, last;

  Interval(std::span<const double> x, std::span<const double> y, std::span<const double> m, size_t n, size_t lo)
      : x0(x[lo]), x1(x[lo + 1]), y0(y[lo]), y1(y[lo + 1]), m0(m[lo]), m1(m[lo + 1]), first(lo == 0), last(lo + 2 == n) {}

  // Whether p belongs to this interval as Evaluate's search chooses it: the last interval whose
  // left end is not above p, the first for points below the table and the last for points above
  // it (and for NaN, which compares below nothing).
  [[gnu::always_inline]] bool Holds(double p) const { return (first || !(p < x0)) && (last || p < x1); }

  [[gnu::always_inline]] double At(double p) const {
    const double width = x1 - x0;
    const double a = (x1 - p) / width;
    const double b = (p - x0) / width;
    return a * y0 + b * y1 + ((a * a * a - a) * m0 + (b * b * b - b) * m1) * width * width / 6.0;
  }
};

size_t SearchInterval(std::span<const double> x, size_t n, double p) {
  size_t lo = 0;
  size_t hi = n - 1;
  while (hi - lo > 1) {
    const size_t mid = (hi + lo) / 2;
    if (p < x[mid])
      hi = mid;
    else
      lo = mid;
  }
  return lo;
}

}  // namespace

double CubicSpline::Evaluate(std::span<const double> x, std::span<const double> y, std::span<const double> m,
                             double p) {
  const size_t n = std::min({x.size(), y.size(), m.size()});
  if (n == 0) return 0.0;
  if (n == 1) return y[0];
  return Interval(x, y, m, n, SearchInterval(x, n, p)).At(p);
}

void CubicSpline::EvaluateAll(std::span<const double> x, std::span<const double> y, std::span<const double> m,
                              std::span<const double> points, std::span<double> values) {
  const size_t n = std::min({x.size(), y.size(), m.size()});
  const size_t count = std::min(points.size(), values.size());
  if (n < 2) {
    std::fill_n(values.begin(), count, n == 0 ? 0.0 : y[0]);
    return;
  }
  size_t lo = 0;
  Interval interval(x, y, m, n, lo);
  const double* point = points.data();
  double* value = values.data();
  for (const double* const last = point + count; point != last; ++point, ++value) {
    const double p = *point;
    if (!interval.Holds(p)) {
      if (!interval.last && Interval(x, y, m, n, lo + 1).Holds(p))
        ++lo;
      else
        lo = SearchInterval(x, n, p);
      interval = Interval(x, y, m, n, lo);
    }
    *value = interval.At(p);
  }
}
