/*
 * Converts wavelengths in nm into the X values each axis unit shows, and back. The pixel unit has
 * no formula, so it goes through the curve's grid instead: PixelToGridWavelength on the way back,
 * and WavelengthToXOnGrid on the way there, using the nearest grid point. A point with no value in
 * a unit comes out as 0 from WavelengthToX and as NaN from the functions that work backwards.
 */
#include "views/model/x_axis_unit.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "core/peak_search.h"

namespace {

constexpr double kNmPerUm = 1000.0;
// 1 cm is 1e7 nm, so 1e7 / λ(nm) is the wavenumber in cm-1. For example, 500 nm gives 20000.
constexpr double kNmPerCm = 1.0e7;
// The speed of light in m/s: c / λ(nm) gives the frequency in GHz.
constexpr double kLightSpeedMPerS = 299792458.0;
// Below this wavelength (nm) the reciprocal units give 0 instead of a huge or infinite value.
constexpr double kSmallestReciprocalNm = 1.0;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double WavelengthToX(XAxisUnit unit, double wavelengthNm, int index, double incidentNm) {
  switch (unit) {
    case XAxisUnit::Nm: return wavelengthNm;
    case XAxisUnit::Um: return wavelengthNm / kNmPerUm;
    case XAxisUnit::Pixel: return static_cast<double>(index) + 1.0;
    case XAxisUnit::RamanShift:
      if (wavelengthNm < kSmallestReciprocalNm || incidentNm < kSmallestReciprocalNm) return 0.0;
      // Example: an incident wavelength of 532 nm and a point at 550 nm give 18796.99 − 18181.82 ≈
      // 615.2 cm-1.
      return kNmPerCm / incidentNm - kNmPerCm / wavelengthNm;
    case XAxisUnit::Wavenumber: return wavelengthNm >= kSmallestReciprocalNm ? kNmPerCm / wavelengthNm : 0.0;
    case XAxisUnit::FrequencyGHz: return wavelengthNm >= kSmallestReciprocalNm ? kLightSpeedMPerS / wavelengthNm : 0.0;
  }
  // Reached only for a value outside the six enumerators, such as an int cast without a check.
  return 0.0;
}

double XToWavelength(XAxisUnit unit, double x, double incidentNm) {
  switch (unit) {
    case XAxisUnit::Nm: return x;
    case XAxisUnit::Um: return x * kNmPerUm;
    case XAxisUnit::Pixel: return kNaN;
    case XAxisUnit::RamanShift: {
      if (incidentNm < kSmallestReciprocalNm) return kNaN;
      const double reciprocal = kNmPerCm / incidentNm - x;
      return reciprocal > 0.0 ? kNmPerCm / reciprocal : kNaN;
    }
    case XAxisUnit::Wavenumber: return x > 0.0 ? kNmPerCm / x : kNaN;
    case XAxisUnit::FrequencyGHz: return x > 0.0 ? kLightSpeedMPerS / x : kNaN;
  }
  return kNaN;
}

double PixelToGridWavelength(int pixelNumber, std::span<const double> grid) {
  if (grid.empty()) return kNaN;
  const long long last = static_cast<long long>(grid.size()) - 1;
  // The sums are done in long long so that subtracting 1 from the lowest int cannot overflow.
  // Pixel 0 or below clamps to the first point, and numbers past the end clamp to the last: on a
  // 5-point grid, pixel 0 gives grid[0] and pixel 9 gives grid[4].
  long long index = static_cast<long long>(pixelNumber) - 1;
  if (index < 0) index = 0;
  if (index > last) index = last;
  return grid[static_cast<std::size_t>(index)];
}

double WavelengthToXOnGrid(XAxisUnit unit, double wavelengthNm, std::span<const double> grid, double incidentNm) {
  // The index argument matters only to the pixel unit, so 0 is passed.
  if (unit != XAxisUnit::Pixel) return WavelengthToX(unit, wavelengthNm, 0, incidentNm);
  if (grid.empty() || std::isnan(wavelengthNm)) return kNaN;
  // The nearest point's 0-based index, plus 1, is its pixel number.
  return static_cast<double>(FindNearestIndex(grid, wavelengthNm)) + 1.0;
}
