#pragma once

#include <optional>
#include <span>

#include "views/model/cursor_readout.h"

// The index range a view's peak search covers: the visible part of the X axis, taken back to
// wavelengths whatever unit the axis shows, then to indices of the view's arrays, always inside
// them.

// A wavelength range in nm, lo <= hi.
struct WavelengthSpan {
  double lo = 0.0;
  double hi = 0.0;
};

// An index range of a curve's arrays, from <= to, both inside 0 .. points - 1.
struct PeakIndexRange {
  int from = 0;
  int to = 0;

  friend bool operator==(const PeakIndexRange&, const PeakIndexRange&) = default;
};

// The visible axis range axisMin .. axisMax (in the XAxisUnit value `unit`) as wavelengths,
// limited to the wavelengths of the curve's grid. Pixel numbers are taken through the grid (the
// first visible pixel number rounded up, the last one down); wavenumber, frequency and Raman
// shift run the other way, and an axis end beyond their zero (0 cm-1, 0 GHz, or a Raman shift at
// the incident line) stands for the longest wavelengths. None for an unknown unit, an empty grid,
// ends that are not numbers, and a range that misses the grid.
std::optional<WavelengthSpan> VisibleRangeInNm(int unit, double axisMin, double axisMax, std::span<const double> grid,
                                               double incidentNm);

// The indices of the range's ends through the device library's pixel numbers (which count from
// 1), clamped to 0 .. points - 1. Without a device the library answers 0 and the range is the
// first point.
PeakIndexRange DevicePeakIndexRange(const WavelengthSpan& span, const IPixelMapper& pixels, int points);

// The indices of the grid points nearest to the range's ends (for curves that are not on the
// device's grid: test files, the Raman view), in ascending order.
PeakIndexRange NearestPeakIndexRange(const WavelengthSpan& span, std::span<const double> grid);
