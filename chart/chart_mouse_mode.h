#pragma once

// What a left-button press on the chart does: 0 normal (zoom rectangle and cursor), 1 click zoom
// out, 2 click zoom in. The main frame's Zoom Out, Zoom In and Select Zoom commands set it; a
// right-button press puts it back to normal.
enum class ChartMouseMode { Normal = 0, ZoomOut = 1, ZoomIn = 2 };
