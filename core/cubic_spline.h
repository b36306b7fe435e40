#pragma once

#include <span>

// The interpolating cubic spline through n points (x[i], y[i]) with strictly ascending x,
// represented by its second derivatives M[i] at the points. Used to resample standard-lamp and
// white-board tables onto the device's wavelength grid. Pure functions, any thread.
class CubicSpline {
 public:
  // A table the spline can pass through: at least 2 points, finite values and strictly
  // ascending x, with as many y as x.
  static bool IsValidTable(std::span<const double> x, std::span<const double> y);

  // Computes M[0 .. n-1] for the table with M[0] = d0 and M[n-1] = dn given (0 and 0 give the
  // natural spline). False, with m untouched, when the table is not valid or m is shorter than it.
  [[nodiscard]] static bool Fit(std::span<const double> x, std::span<const double> y, double d0, double dn,
                                std::span<double> m);

  // The spline's value at p. Outside the table the first or last interval's cubic is continued.
  // x, y and m must come from a successful Fit.
  static double Evaluate(std::span<const double> x, std::span<const double> y, std::span<const double> m, double p);

  // Evaluate at every point of `points` into `values` (as many as the shorter of the two), to the
  // bit the same values. Each point first tries the interval of the point before it and the next
  // one, so a grid that runs along the table costs one walk instead of a search per point.
  static void EvaluateAll(std::span<const double> x, std::span<const double> y, std::span<const double> m,
                          std::span<const double> points, std::span<double> values);
};
