#pragma once

#include <cstdint>

// One chart point.
struct SChartXYPoint {
    double X = 0.0;
    double Y = 0.0;
    std::int32_t reserved = 0; // always 0, never read

    friend bool operator==(const SChartXYPoint&, const SChartXYPoint&) = default;
};

// Sort order of a points array.
enum class PointsOrdering { None = 0, ByX = 1, ByY = 2 };
