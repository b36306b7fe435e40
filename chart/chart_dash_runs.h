#pragma once

#include <span>
#include <vector>

#include "chart/chart_geometry.h"

// Equal one-pixel dashes at a constant pitch along one pixel column or row (the grid's dashed
// lines) found among pixel rectangles, so the window canvas can fill each such line with one
// repeating pattern instead of one rectangle per dash; the pixels are the same.
struct ChartDashRun {
    ChartRect area;        // from the first dash's start to the last dash's end
    bool isVertical = true; // dashes along a column (1 pixel wide) or along a row (1 pixel high)
    int dashPx = 0;        // length of each dash
    int pitchPx = 0;       // distance from one dash's start to the next one's, more than dashPx
};

// A run holds at least this many dashes; shorter sequences stay single rectangles.
inline constexpr int kMinDashRunLength = 3;

// Splits `boxes` (in their order) into runs of consecutive equal dashes and the rectangles that
// belong to no run. A run's dashes are consecutive in `boxes`, one pixel wide (or high), of one
// length, on one column (or row), and each the same distance from the one before, in either
// direction, with a gap between them. Empty rectangles are dropped.
void FindDashRuns(std::span<const ChartRect> boxes, std::vector<ChartDashRun>& runs, std::vector<ChartRect>& rest);
