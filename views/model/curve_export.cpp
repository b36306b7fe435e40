/*
 * Computes the X values and the number of decimals a curve export writes, converting each point's
 * nm wavelength to the unit shown.
 */
#include "views/model/curve_export.h"

#include <algorithm>

#include "core/spectrum_file.h"
#include "views/model/x_axis_unit.h"

namespace {

constexpr int kMicrometreDecimals = 6;

}  // namespace

int ExportXDecimals(int unit) {
  return unit == ToInt(XAxisUnit::Um) ? kMicrometreDecimals : SPECTRUM_WAVELENGTH_DECIMALS;
}

std::vector<double> ExportXValues(std::span<const double> wavelengths, int count, int unit, double incidentNm) {
  // A negative count gives no points, and a count beyond the wavelengths is cut to their size; for
  // example, a count of 2048 with 2000 wavelengths gives 2000 points.
  const size_t n = std::min(wavelengths.size(), static_cast<size_t>(std::max(count, 0)));
  std::vector<double> x(wavelengths.begin(), wavelengths.begin() + static_cast<std::ptrdiff_t>(n));
  // An unknown unit code leaves the copied wavelengths unconverted.
  if (!IsValidXAxisUnit(unit)) return x;
  for (size_t i = 0; i < n; ++i)
    x[i] = WavelengthToX(static_cast<XAxisUnit>(unit), x[i], static_cast<int>(i), incidentNm);
  return x;
}
