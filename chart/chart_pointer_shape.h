#pragma once

// The mouse pointer shapes of the chart: the arrow, the four-way move cursor while panning, the
// left-right and up-down sizing cursors over the axis bands, and the magnifiers of the click
// zoom modes.
enum class ChartPointerShape { Arrow, Move, SizeLeftRight, SizeUpDown, ZoomIn, ZoomOut };
