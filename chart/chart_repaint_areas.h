#pragma once

#include <vector>

#include "chart/chart_geometry.h"

// The rectangles to repaint after a redraw, from the areas the old and the new drawing cover (a
// curve's bands before and after, the boxes of markers and texts; they may overlap): fewer
// rectangles that together cover every area. A repaint costs per rectangle (the window system
// merges, clips and copies each) as well as per pixel, so neighbours are merged into the rectangle
// around them while that holds few pixels beyond the areas it stands for: at most a quarter more,
// or one band's square. Empty areas are dropped.
inline constexpr int kRepaintMergeSlackPx = 32 * 32;
std::vector<ChartRect> MergeRepaintAreas(std::vector<ChartRect> areas);
