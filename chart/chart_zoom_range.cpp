#include "chart/chart_zoom_range.h"

#include <algorithm>
#include <cmath>

namespace {

// Relative part of the span floor: keeps max > min representable, and a handful of distinct
// ticks, when the values are so large that 0.001 is below their resolution.
constexpr double kRelativeSpanFloor = 1e-12;

} // namespace

std::optional<ChartRange> LimitZoomRange(double minValue, double maxValue, double minSpan)
{
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        return std::nullopt;
    }
    if (!(minSpan > 0.0) || !std::isfinite(minSpan)) {
        minSpan = kDefaultMinZoomRange;
    }
    const double spanFloor = std::max(minSpan, std::fabs(minValue) * kRelativeSpanFloor);
    if (maxValue - minValue < spanFloor) {
        maxValue = minValue + spanFloor;
    }
    if (!std::isfinite(maxValue) || !std::isfinite(maxValue - minValue) || !(maxValue > minValue)) {
        return std::nullopt;
    }
    return ChartRange{minValue, maxValue};
}
