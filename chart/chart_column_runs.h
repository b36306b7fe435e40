#pragma once

#include <optional>
#include <span>
#include <vector>

#include "chart/chart_geometry.h"

// The pixels of a one-pixel-wide polyline whose x runs one way only (a curve sorted by X, on a
// normal or an inverted axis), as one vertical run per pixel column, left to right: the union of what its segments cover in that column. Filling
// these runs gives the pixels a stroked line would, at a fraction of the cost of stroking, which
// is what keeps a dense spectrum cheap to redraw.
//
// A segment covers, in each column it crosses, the rows within half the line's thickness
// measured along the column (0.5 * sqrt(1 + slope^2)) of its centre line, never beyond its own
// end points; every vertex is covered. Only columns and rows inside `window` are produced (the
// clip in force), so far-away end points cost nothing. None when x turns back somewhere.
std::optional<std::vector<ChartRect>> BuildColumnRuns(std::span<const ChartPoint> points, const ChartRect& window);
