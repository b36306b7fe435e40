#pragma once

#include <optional>

// The smallest span a zoom may leave on an axis, unless the axis sets its own.
constexpr double kDefaultMinZoomRange = 0.001;

struct ChartRange {
    double minValue = 0.0;
    double maxValue = 0.0;

    friend bool operator==(const ChartRange&, const ChartRange&) = default;
};

// The range a zoom may set from minValue..maxValue: the maximum is raised to
// minValue + minSpan when the span is smaller (also when it is reversed), and further when the
// magnitude of the values would swallow minSpan, so the result always has max > min. Nothing
// (no zoom) when a value or the span is not finite. A minSpan that is not positive counts as
// kDefaultMinZoomRange.
std::optional<ChartRange> LimitZoomRange(double minValue, double maxValue, double minSpan);
