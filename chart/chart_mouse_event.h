#pragma once

// The mouse events the chart hands to its series (and to a mouse listener).
enum class ChartMouseEvent {
    Move = 0,
    LeftButtonUp = 1,
    LeftButtonDown = 2,
    LeftDoubleClick = 3,
    RightButtonUp = 4,
    RightButtonDown = 5,
    RightDoubleClick = 6,
};
