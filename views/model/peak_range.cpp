#include "views/model/peak_range.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/peak_search.h"
#include "views/model/pixel_index.h"
#include "views/model/x_axis_unit.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The wavelength of one axis end in a unit other than pixels. The reciprocal units have no
// wavelength at and beyond their zero: that end lies past every wavelength of the grid.
double AxisEndToNm(XAxisUnit unit, double x, double incidentNm) {
  const double nm = XToWavelength(unit, x, incidentNm);
  if (!std::isnan(nm)) return nm;
  return unit == XAxisUnit::RamanShift && incidentNm < 1.0 ? std::numeric_limits<double>::quiet_NaN() : kInfinity;
}

}  // namespace

std::optional<WavelengthSpan> VisibleRangeInNm(int unit, double axisMin, double axisMax, std::span<const double> grid,
                                               double incidentNm) {
  if (!IsValidXAxisUnit(unit) || grid.empty() || std::isnan(axisMin) || std::isnan(axisMax)) return std::nullopt;
  const auto [gridLo, gridHi] = std::ranges::minmax(grid);
  if (std::isnan(gridLo) || std::isnan(gridHi)) return std::nullopt;
  if (axisMin > axisMax) std::swap(axisMin, axisMax);

  const auto xUnit = static_cast<XAxisUnit>(unit);
  double a = 0.0;
  double b = 0.0;
  if (xUnit == XAxisUnit::Pixel) {
    // Pixel numbers run 1 .. points along the grid.
    const double count = static_cast<double>(grid.size());
    const double first = std::ceil(std::max(axisMin, 1.0));
    const double last = std::floor(std::min(axisMax, count));
    if (first > last) return std::nullopt;
    a = PixelToGridWavelength(static_cast<int>(first), grid);
    b = PixelToGridWavelength(static_cast<int>(last), grid);
  } else {
    a = AxisEndToNm(xUnit, axisMin, incidentNm);
    b = AxisEndToNm(xUnit, axisMax, incidentNm);
  }
  if (std::isnan(a) || std::isnan(b)) return std::nullopt;
  WavelengthSpan span{std::min(a, b), std::max(a, b)};
  if (span.hi < gridLo || span.lo > gridHi) return std::nullopt;
  span.lo = std::max(span.lo, gridLo);
  span.hi = std::min(span.hi, gridHi);
  return span;
}

PeakIndexRange DevicePeakIndexRange(const WavelengthSpan& span, const IPixelMapper& pixels, int points) {
  // Pixel number p is index p - 1; whatever the library answers ends up inside the arrays.
  const int a = ClampPixelIndex(pixels.WaveLengthToPixel(span.lo) - 1, points);
  const int b = ClampPixelIndex(pixels.WaveLengthToPixel(span.hi) - 1, points);
  return {std::min(a, b), std::max(a, b)};
}

PeakIndexRange NearestPeakIndexRange(const WavelengthSpan& span, std::span<const double> grid) {
  const int a = FindNearestIndex(grid, span.lo);
  const int b = FindNearestIndex(grid, span.hi);
  return {std::min(a, b), std::max(a, b)};
}
