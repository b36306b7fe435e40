/*
 * Integrates sampled values over a wavelength band: it finds the band's first and last sample
 * indices, then sums with the chosen rule.
 */
#include "core/integrate_band.h"

#include <cmath>

double IntegrateBand(const double* x, const double* y, int count, IntegrationMethod method, double lo, double hi) {
  if (!x || !y || count <= 0) return 0.0;
  int s = -1;
  for (int i = 0; i < count; ++i) {
    if (x[i] >= lo) {
      s = i;
      break;
    }
  }
  if (s < 0) return 0.0;
  int e = -1;
  // Stops at the first sample above hi, so e ends the leading run even if later samples fall back
  // inside the band.
  for (int j = 0; j < count && x[j] <= hi; ++j) e = j;
  if (e <= s) return 0.0;

  double sum = 0.0;
  switch (method) {
    case IntegrationMethod::Rectangle:
      for (int k = s; k <= e - 2; ++k) sum += (x[k + 1] - x[k]) * y[k];
      break;
    case IntegrationMethod::Simpson: {
      const double h = (hi - lo) / (e - s);
      double f = y[s] + y[e];
      int k = s + 1;
      while (k < e) {
        f += 4.0 * y[k];
        if (k + 1 < e - 1) {
          f += 2.0 * y[k + 1];
          k += 2;
        } else {
          k += 1;
        }
      }
      sum = h / 3.0 * f;
      break;
    }
    case IntegrationMethod::Trapezoid:
    default:  // a code cast from outside: every other value is the trapezoid rule
      for (int k = s; k <= e - 2; ++k) sum += (y[k] + y[k + 1]) / 2.0 * (x[k + 1] - x[k]);
      break;
  }
  // A non-finite sum from overflowing or NaN samples yields 0.
  return std::isfinite(sum) ? sum : 0.0;
}
