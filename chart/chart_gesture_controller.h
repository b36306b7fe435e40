#pragma once

#include <array>
#include <optional>

#include "chart/chart_axis.h"
#include "chart/chart_geometry.h"
#include "chart/chart_mouse_event.h"
#include "chart/chart_mouse_mode.h"
#include "chart/chart_pointer_shape.h"

class IChartHost;

// What the window does with the mouse capture after an event.
enum class ChartCaptureRequest { None, Capture, Release };

// The last pointer positions of the two axis-band drag zooms. One instance is shared by every
// chart of the program (Shared()); a drag starts from where the last one on any chart ended, as
// long as that point lies in the band of the chart being dragged. Tests use their own.
struct ChartAxisDragMemory {
    ChartPoint bottomAxis;
    ChartPoint leftAxis;

    static ChartAxisDragMemory& Shared();
};

// The chart's state that an event reads: its axes (null where there is none), the mouse mode and
// the position value of the cursor, when the chart has one.
struct ChartGestureContext {
    std::array<CChartAxis*, kChartAxisPositionCount> axes{};
    ChartMouseMode mouseMode = ChartMouseMode::Normal;
    std::optional<double> cursorValue;

    CChartAxis* Axis(ChartAxisPosition position) const { return axes[static_cast<std::size_t>(position)]; }
};

// What the window does after an event, besides the axis ranges that the controller has already
// changed through the axes (which redraw the chart themselves).
struct ChartGestureResult {
    ChartCaptureRequest capture = ChartCaptureRequest::None;
    std::optional<ChartPointerShape> pointer;    // the shape to show, when the event sets one
    std::optional<ChartMouseMode> mouseMode;     // the chart's new mouse mode, when it changes
    bool forwardToCursors = false;               // the pointer is in the plot: the cursors get the event
    bool invalidate = false;                     // repaint from the off-screen bitmap (zoom rectangle)
    bool updateNow = false;                      // repaint at once, not at the next idle time (panning)
    bool repositionCursor = false;               // the cursor line follows the new range (wheel)
    std::optional<ChartMouseEvent> mouseEvent;   // to hand to the series and the mouse listener
    bool wantsDefaultHandling = false;           // let the platform handle the event too
};

// The chart's mouse gestures without a window: click zoom in and out, the zoom rectangle (dragged
// backwards it undoes the zoom), the drag zooms on the Bottom and Left axis bands, panning with
// the right button, and the wheel zoom of the program's chart. The window forwards every press,
// move, release and wheel turn with the pointer in client pixels and the chart's context, and
// carries out the result (capture, pointer shape, repaint, cursors, mouse event).
//
// The gesture state (buttons down, zoom rectangle, pan point, axis drag) lives here; ranges are
// changed through the axis model, redraws go to the host. One per chart, owned by it.
// User-interface thread only.
class CChartGestureController {
public:
    // Thresholds and factors of the gestures.
    static constexpr double kClickZoomFactor = 0.3;      // click zoom: 30 % of the distances to the clicked value
    static constexpr double kAxisDragZoomFactor = 0.2;   // Bottom band drag: 20 % per step
    static constexpr int kAxisDragStepPx = 5;            // a Bottom band step is a move of more than this
    static constexpr double kLeftDragGrowFactor = 1.02;  // Left band drag down: span x 1.02 per move
    static constexpr double kLeftDragShrinkFactor = 0.98;
    static constexpr int kUndoDragPx = 10;               // a rectangle dragged back further undoes the zoom
    static constexpr int kMinZoomWidthPx = 32;           // a rectangle must be wider than this to zoom
    static constexpr double kWheelZoomFactor = 0.1;      // wheel: 10 % of the distances to the centre
    static constexpr double kWheelAxisShrinkFactor = 0.95; // wheel on the Left band: span x 0.95 forward
    static constexpr double kWheelAxisGrowFactor = 1.05;

    explicit CChartGestureController(IChartHost& host, ChartAxisDragMemory& dragMemory = ChartAxisDragMemory::Shared());

    // events, with the pointer in client pixels
    ChartGestureResult OnLButtonDown(ChartPoint point, const ChartGestureContext& context);
    ChartGestureResult OnMouseMove(ChartPoint point, const ChartGestureContext& context);
    ChartGestureResult OnLButtonUp(ChartPoint point, const ChartGestureContext& context);
    ChartGestureResult OnRButtonDown(ChartPoint point, const ChartGestureContext& context);
    ChartGestureResult OnRButtonUp(ChartPoint point, const ChartGestureContext& context);
    // delta > 0 forward (away from the user), < 0 backward, 0 changes nothing.
    ChartGestureResult OnMouseWheel(int delta, ChartPoint point, const ChartGestureContext& context);
    // The platform took the capture away (another window, a popup): the drag ends where it is.
    ChartGestureResult OnCaptureLost();

    // Puts the un-zoomed range back on every axis (Bottom, Left, Top, Right) with one redraw.
    void UndoZoom(const ChartGestureContext& context);

    // state, for the window's drawing of the zoom rectangle
    bool IsZoomRectShown() const { return m_bZoomEnabled && m_bLButtonDown; }
    ChartPoint GetZoomRectStart() const { return m_ptZoomStart; }
    ChartPoint GetZoomRectEnd() const { return m_ptZoomEnd; }
    ChartPoint GetPanPoint() const { return m_ptPan; }
    bool IsLButtonDown() const { return m_bLButtonDown; }
    bool IsRButtonDown() const { return m_bRButtonDown; }
    bool IsAxisDragActive() const { return m_bAxisDragActive; }
    bool HasCapture() const { return m_bHasCapture; }

private:
    // The Bottom and Left axis band drags; true when the move was taken by the drag.
    bool TryBottomAxisDrag(ChartPoint point, const ChartGestureContext& context, ChartGestureResult& result);
    bool TryLeftAxisDrag(ChartPoint point, const ChartGestureContext& context, ChartGestureResult& result);
    void ZoomToRectangle(const ChartGestureContext& context);
    void ClickZoom(ChartPoint point, const ChartGestureContext& context);
    void Pan(ChartPoint point, const ChartGestureContext& context);
    ChartCaptureRequest TakeCapture();
    // Lets the capture go once no button holds it any more.
    ChartCaptureRequest ReleaseCaptureIfIdle();

    IChartHost& m_host;
    ChartAxisDragMemory& m_dragMemory;
    bool m_bZoomEnabled = true;
    bool m_bPanEnabled = true;
    bool m_bLButtonDown = false;
    bool m_bRButtonDown = false;
    bool m_bAxisDragActive = false;
    bool m_bHasCapture = false;
    ChartPoint m_ptZoomStart;
    ChartPoint m_ptZoomEnd;
    ChartPoint m_ptPan;
};
