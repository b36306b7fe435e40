#include "core/calibration_factors.h"

#include <algorithm>
#include <cmath>
#include <utility>

std::optional<CalibrationFactors> CalibrationFactors::Make(CalibrationKind kind, std::vector<double> wave,
                                                           std::vector<double> factor) {
  if (wave.size() != factor.size() || FirstRowNotRising(wave)) return std::nullopt;
  if (!std::all_of(factor.begin(), factor.end(), [](double f) { return std::isfinite(f); })) return std::nullopt;
  CalibrationFactors made;
  made.m_kind = kind;
  made.m_wave = std::move(wave);
  made.m_factor = std::move(factor);
  return made;
}

std::optional<size_t> FirstRowNotRising(std::span<const double> wave) {
  for (size_t i = 0; i < wave.size(); ++i)
    if (!std::isfinite(wave[i]) || (i > 0 && !(wave[i] > wave[i - 1]))) return i;
  return std::nullopt;
}

bool IsOnGrid(const CalibrationFactors& calibration, std::span<const double> grid) {
  const auto n = static_cast<size_t>(calibration.Count());
  if (n != grid.size()) return false;
  for (size_t i = 0; i < n; ++i)
    if (!(std::fabs(calibration.GetWave()[i] - grid[i]) <= kSamePixelNm)) return false;
  return true;
}

void FactorsOnGrid(const CalibrationFactors& calibration, std::span<const double> grid, std::span<double> factors) {
  const size_t points = std::min(grid.size(), factors.size());
  const auto rows = static_cast<size_t>(calibration.Count());
  const double* x = calibration.GetWave().data();
  const double* f = calibration.GetFactors().data();
  if (IsOnGrid(calibration, grid.first(points))) {
    std::copy_n(f, points, factors.begin());
    return;
  }
  // Both run upwards, so one walk through the rows serves the whole grid.
  size_t row = 0;  // the last row at or below the wavelength (within kSamePixelNm)
  for (size_t i = 0; i < points; ++i) {
    const double nm = grid[i];
    double factor = 0.0;
    if (rows > 0 && nm >= x[0] - kSamePixelNm && nm <= x[rows - 1] + kSamePixelNm) {
      if (x[row] > nm + kSamePixelNm) row = 0;  // a grid that went back down: the walk starts again
      while (row + 1 < rows && x[row + 1] <= nm + kSamePixelNm) ++row;
      // A pixel of the row's own wavelength takes its factor as it stands; one between two rows
      // lies on the line between them.
      if (std::fabs(nm - x[row]) <= kSamePixelNm) {
        factor = f[row];
      } else if (row + 1 < rows) {
        factor = f[row] + (nm - x[row]) * (f[row + 1] - f[row]) / (x[row + 1] - x[row]);
      }
    }
    factors[i] = factor;
  }
}
