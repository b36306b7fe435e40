#pragma once

// What a left click on the chart does: 0 the zoom rectangle and the cursor, 1 zoom out around the
// click, 2 zoom in around it. The main frame's Zoom Out, Zoom In and Select Zoom commands set it;
// a right-button press puts it back to Normal.
enum class ChartMouseMode { Normal = 0, ClickZoomOut = 1, ClickZoomIn = 2 };
