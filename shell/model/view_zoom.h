#pragma once

#include <optional>
#include <span>

#include "chart/chart_zoom_range.h"

// The arithmetic of the frame's zoom and best-axis commands on the active view's chart. Every
// range is in the unit the view shows on its X axis (the view keeps its curve in nm and in that
// unit). A result is never a minimum above its maximum; nothing (no change) when the command has
// nothing sensible to set.

// Zoom X-Axis Range closes in on the cursor by a tenth of each side; without the cursor inside the
// range, by a tenth of the width on both sides. Nothing when the range is `minWidth` wide or less:
// 5 in the unit shown, and 5 nm (0.005) in µm, where 5 would be wider than any curve and the
// command could never zoom.
inline constexpr double kZoomXMinWidth = 5.0;
inline constexpr double kZoomXMinWidthUm = 0.005;
inline constexpr double kZoomXStep = 0.1;
std::optional<ChartRange> ZoomXRange(const ChartRange& x, double cursor, double minWidth = kZoomXMinWidth);
// Zoom X's least width in an X unit (an XAxisUnit value).
double ZoomXMinWidth(int unit);

// Zoom Y-Axis Range raises the bottom to the lowest value of the curve whose X (as shown) lies
// strictly inside the X range, starting from the curve's first value (0 without points), and
// lowers the top by a fifth of the distance to it. Nothing when the top is not above that value.
inline constexpr double kZoomYTopStep = 0.2;
std::optional<ChartRange> ZoomYRange(const ChartRange& x, const ChartRange& y, std::span<const double> xShown,
                                     std::span<const double> values);

// Best X-Axis fits the X axis to the curve within 100 to 1500 nm: the curve's wavelength range
// clipped to those bounds, converted to the unit shown through the curve's own pairs of wavelength
// and shown X (interpolated between two points). A curve wholly outside the bounds gets its whole
// range. Nothing without points.
inline constexpr double kBestXLowestNm = 100.0;
inline constexpr double kBestXHighestNm = 1500.0;
std::optional<ChartRange> BestXRange(std::span<const double> wavelengthsNm, std::span<const double> xShown);

// Best Y-Axis: the extremes of the visible values widened by a tenth of their distance on both
// sides, within the largest doubles (values near the ends of the double range are fitted too).
// Nothing when they are equal (a flat or empty curve would leave an axis without height).
inline constexpr double kBestYMargin = 0.1;
std::optional<ChartRange> BestYRange(double visibleMin, double visibleMax);

// The X shown for a wavelength, interpolated between the curve's two neighbouring points (the
// end point's own X at an end point). Nothing when the wavelength lies outside the curve.
std::optional<double> ShownXAtWavelength(std::span<const double> wavelengthsNm, std::span<const double> xShown,
                                         double wavelengthNm);
