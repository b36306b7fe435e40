/*
 * Caches calibration factors resampled onto a wavelength grid. For asks IsMadeFrom whether the
 * stored grid and calibration rows match bit for bit. When they don't, it copies them and
 * recomputes the factors with FactorsOnGrid.
 */
#include "core/grid_factors.h"

#include <cstring>
#include <new>

namespace {

// Compares bytes rather than values: it runs over every pixel at each redraw, and memcmp is
// several times faster than a loop of floating-point comparisons.
bool SameBits(std::span<const double> a, std::span<const double> b) {
  // Empty spans skip memcmp, whose pointers may be null for empty vectors.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

}  // namespace

bool CGridFactors::IsMadeFrom(const CalibrationFactors& calibration, std::span<const double> grid) const {
  // Only the first Count() rows are compared, so anything past them in GetWave or GetFactors does
  // not affect the cache.
  const auto rows = static_cast<size_t>(calibration.Count());
  return m_bMade && SameBits(m_grid, grid) && SameBits(m_wave, std::span(calibration.GetWave()).first(rows)) &&
         SameBits(m_factor, std::span(calibration.GetFactors()).first(rows));
}

std::optional<std::span<const double>> CGridFactors::For(const CalibrationFactors& calibration,
                                                         std::span<const double> grid) {
  if (IsMadeFrom(calibration, grid)) return std::span<const double>(m_onGrid);
  // Cleared first, so if an allocation fails partway the half-copied inputs can never be taken for
  // a valid cache.
  m_bMade = false;
  const auto rows = static_cast<std::ptrdiff_t>(calibration.Count());
  try {
    m_grid.assign(grid.begin(), grid.end());
    m_wave.assign(calibration.GetWave().begin(), calibration.GetWave().begin() + rows);
    m_factor.assign(calibration.GetFactors().begin(), calibration.GetFactors().begin() + rows);
    m_onGrid.resize(grid.size());
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  FactorsOnGrid(calibration, grid, m_onGrid);
  m_bMade = true;
  return std::span<const double>(m_onGrid);
}
