#pragma once

#include <span>

// Snapping of typed band edges to the wavelength grid of the stored background spectrum.
struct GridNeighbours {
  bool m_bHasGrid = false;  // false: the grid is empty and nothing below is meaningful
  double m_dNearest = 0.0;
  double m_dLower = 0.0;  // the point before the nearest, 0 at the first point
  double m_dUpper = 0.0;  // the point after the nearest, the nearest itself at the last point
};
GridNeighbours NearestGridWavelength(std::span<const double> grid, double value);

// What a band edge shows after the focus leaves it: the nearest grid point, or the value as
// typed when there is no grid.
double SnapToGrid(std::span<const double> grid, double value);

// One spin step from `value`: to the upper neighbour with `up`, else the lower one, never below
// 1 nm. Without a grid the value stays (raised to 1 nm when below).
double SpinGridWavelength(std::span<const double> grid, double value, bool up);
