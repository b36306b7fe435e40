/*
 * Finds where a typed band edge falls on the background spectrum's wavelength grid. SnapToGrid and
 * SpinGridWavelength both go through NearestGridWavelength, which gives the nearest point and its
 * two neighbours.
 */
#include "wizards/model/concentration_grid.h"

#include <algorithm>

#include "core/peak_search.h"

GridNeighbours NearestGridWavelength(std::span<const double> grid, double value) {
  GridNeighbours result;
  if (grid.empty()) return result;
  const size_t i = static_cast<size_t>(FindNearestIndex(grid, value));
  result.m_bHasGrid = true;
  result.m_dNearest = grid[i];
  result.m_dLower = i > 0 ? grid[i - 1] : 0.0;
  // At the last point the upper neighbour is the point itself, so spinning up there stays put.
  result.m_dUpper = i + 1 < grid.size() ? grid[i + 1] : grid[i];
  return result;
}

double SnapToGrid(std::span<const double> grid, double value) {
  const GridNeighbours found = NearestGridWavelength(grid, value);
  return found.m_bHasGrid ? found.m_dNearest : value;
}

double SpinGridWavelength(std::span<const double> grid, double value, bool up) {
  const GridNeighbours found = NearestGridWavelength(grid, value);
  const double next = !found.m_bHasGrid ? value : up ? found.m_dUpper : found.m_dLower;
  // The 1 nm floor also catches the lower neighbour 0.0 given at the first grid point.
  return std::max(next, 1.0);
}
