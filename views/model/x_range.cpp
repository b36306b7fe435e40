/*
 * Fits the X range to the first and last displayed values of a curve, and clips one end at a fixed
 * wavelength for one device. It returns nothing when the axis keeps its range, so the caller
 * changes the axis only when needed.
 */
#include "views/model/x_range.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "views/model/x_axis_unit.h"

std::wstring SerialWithoutLineBreaks(std::wstring_view serialNumber) {
  std::wstring text(serialNumber);
  // The comparison with kFixedBoundSerialNumber is exact, so a stray line break would prevent a
  // match.
  std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
  return text;
}

std::optional<XAxisRange> FitXRange(std::span<const double> wave, std::span<const double> xDisp, int nPoints,
                                    std::wstring_view serialNumber, int unit, double incidentNm,
                                    double currentMin, double currentMax) {
  if (nPoints < 1) return std::nullopt;
  const std::size_t n = std::min({static_cast<std::size_t>(nPoints), wave.size(), xDisp.size()});
  if (n < 1) return std::nullopt;
  const double first = xDisp[0];
  const double last = xDisp[n - 1];
  if (!std::isfinite(first) || !std::isfinite(last)) return std::nullopt;
  XAxisRange range{std::min(first, last), std::max(first, last)};

  if (IsValidXAxisUnit(unit) && SerialWithoutLineBreaks(serialNumber) == kFixedBoundSerialNumber) {
    const double bound = WavelengthToXOnGrid(static_cast<XAxisUnit>(unit), kFixedBoundWavelengthNm,
                                             wave.first(n), incidentNm);
    // The X value of the curve's long-wavelength end tells which end the bound replaces.
    const double longEndX = wave[n - 1] >= wave[0] ? last : first;
    if (std::isfinite(bound)) {
      // Example: in nm, a curve from 400 to 1200 gives a long end of 1200 = hi, so hi becomes
      // 1100. In wavenumber, the long end 8333 is lo, and the bound 9091 < hi 25000, so lo becomes
      // 9091.
      if (longEndX == range.hi && bound > range.lo) range.hi = bound;
      else if (longEndX != range.hi && bound < range.hi) range.lo = bound;
    }
  }

  // Both ends are compared exactly, so any difference, however small, yields a new range.
  if (range.lo == currentMin && range.hi == currentMax) return std::nullopt;
  return range;
}
