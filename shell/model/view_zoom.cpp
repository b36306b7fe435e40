/*
 * Computes chart axis ranges for the zoom and best-fit commands. The X zoom narrows around the
 * cursor, and the Y zoom lowers the top toward the lowest visible value. The best-fit X range maps
 * a wavelength window onto the shown X unit through the curve's own wavelength grid. Every result
 * is optional; nothing means the view keeps its range, which happens when the input is too narrow
 * or empty, or would give a non-finite range.
 */
#include "shell/model/view_zoom.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "views/model/x_axis_unit.h"

namespace {

bool IsFinite(const ChartRange& r) { return std::isfinite(r.minValue) && std::isfinite(r.maxValue); }

std::optional<ChartRange> Finite(const ChartRange& r) {
  if (!IsFinite(r)) return std::nullopt;
  return r;
}

}  // namespace

double ZoomXMinWidth(int unit) { return unit == ToInt(XAxisUnit::Um) ? kZoomXMinWidthUm : kZoomXMinWidth; }

std::optional<ChartRange> ZoomXRange(const ChartRange& x, double cursor, double minWidth) {
  const double a = x.minValue;
  const double b = x.maxValue;
  // The negated test also refuses reversed ranges and a NaN width.
  if (!(b - a > minWidth)) return std::nullopt;
  // Each end moves toward the cursor by the step fraction of its distance. Both distances shrink
  // by the same factor, so the cursor keeps its relative place in the axis.
  if (a < cursor && cursor < b) return Finite({a + kZoomXStep * (cursor - a), b - kZoomXStep * (b - cursor)});
  const double width = b - a;
  // With the cursor outside the range or on an edge, both ends move inward by the same fraction of
  // the width.
  return Finite({a + kZoomXStep * width, b - kZoomXStep * width});
}

std::optional<ChartRange> ZoomYRange(const ChartRange& x, const ChartRange& y, std::span<const double> xShown,
                                     std::span<const double> values) {
  const std::size_t count = std::min(xShown.size(), values.size());
  const double xLow = std::min(x.minValue, x.maxValue);
  const double xHigh = std::max(x.minValue, x.maxValue);
  // The start is the first value whatever its X, or 0 when there are no values or the first is not
  // finite, so the bottom never lies above that start.
  double lowest = count > 0 && std::isfinite(values[0]) ? values[0] : 0.0;
  for (std::size_t i = 0; i < count; ++i)
    if (xLow < xShown[i] && xShown[i] < xHigh && std::isfinite(values[i])) lowest = std::min(lowest, values[i]);
  const double top = y.maxValue;
  // A curve above the whole visible range would turn the axis upside down.
  if (!(top > lowest)) return std::nullopt;
  // The bottom becomes the lowest visible value, and the top is lowered by the step fraction of
  // the distance between them.
  return Finite({lowest, top - kZoomYTopStep * (top - lowest)});
}

std::optional<double> ShownXAtWavelength(std::span<const double> wavelengthsNm, std::span<const double> xShown,
                                         double wavelengthNm) {
  const std::size_t count = std::min(wavelengthsNm.size(), xShown.size());
  if (count == 0) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i)
    if (wavelengthsNm[i] == wavelengthNm) return xShown[i];
  // The grid may ascend or descend; the first pair of neighbours around the wavelength serves.
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const double w0 = wavelengthsNm[i];
    const double w1 = wavelengthsNm[i + 1];
    if (std::min(w0, w1) < wavelengthNm && wavelengthNm < std::max(w0, w1))
      return xShown[i] + (wavelengthNm - w0) * (xShown[i + 1] - xShown[i]) / (w1 - w0);
  }
  return std::nullopt;
}

std::optional<ChartRange> BestXRange(std::span<const double> wavelengthsNm, std::span<const double> xShown) {
  const std::size_t count = std::min(wavelengthsNm.size(), xShown.size());
  if (count == 0) return std::nullopt;
  const double first = wavelengthsNm[0];
  const double last = wavelengthsNm[count - 1];
  // The grid's span is clipped to the fixed wavelength window; when the grid lies wholly outside
  // it, low exceeds high and the whole grid is used instead.
  double low = std::max(kBestXLowestNm, std::min(first, last));
  double high = std::min(kBestXHighestNm, std::max(first, last));
  if (low > high) {
    low = std::min(first, last);
    high = std::max(first, last);
  }
  // Both ends must map through the grid, or no range results.
  const auto shownLow = ShownXAtWavelength(wavelengthsNm.first(count), xShown.first(count), low);
  const auto shownHigh = ShownXAtWavelength(wavelengthsNm.first(count), xShown.first(count), high);
  if (!shownLow || !shownHigh) return std::nullopt;
  // Wavenumber and frequency fall as the wavelength grows.
  return Finite({std::min(*shownLow, *shownHigh), std::max(*shownLow, *shownHigh)});
}

std::optional<ChartRange> BestYRange(double visibleMin, double visibleMax) {
  if (!std::isfinite(visibleMin) || !std::isfinite(visibleMax)) return std::nullopt;
  // The distance from its halves, which stay finite for values near the ends of the double range;
  // the margins then end at the largest doubles.
  const double halfDistance = visibleMax / 2 - visibleMin / 2;
  if (!(halfDistance > 0.0)) return std::nullopt;
  const double distance = 2 * halfDistance;
  const double margin = std::isfinite(distance) ? kBestYMargin * distance : 2 * (kBestYMargin * halfDistance);
  constexpr double kLargest = std::numeric_limits<double>::max();
  return ChartRange{std::max(visibleMin - margin, -kLargest), std::min(visibleMax + margin, kLargest)};
}
