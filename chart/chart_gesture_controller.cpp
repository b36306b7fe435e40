/*
 * Turns the chart window's mouse events into axis zooms and pans, plus a ChartGestureResult
 * telling the caller what to do next: capture, redraw, forwarding to cursors, pointer shape and
 * mouse mode. A left press and release bracket either a rubber-band rectangle or a drag in the
 * Bottom or Left axis band. A right press and release bracket a pan, and the wheel zooms about the
 * pointer. Button flags and capture state live in the controller, while the last point of an axis
 * drag lives in a ChartAxisDragMemory that controllers may share. Every handler reads the axes and
 * mouse mode from the context passed in.
 */
#include "chart/chart_gesture_controller.h"

#include <algorithm>

#include "chart/chart_host.h"

namespace {

// Order in which UndoZoom and ZoomToRectangle visit the axes.
constexpr ChartAxisPosition kUndoOrder[] = {ChartAxisPosition::Bottom, ChartAxisPosition::Left,
                                            ChartAxisPosition::Top, ChartAxisPosition::Right};

bool IsInside(double value, double minValue, double maxValue)
{
    // Strict on both ends, so a value lying exactly on the range's edge counts as outside.
    return minValue < value && value < maxValue;
}

// The range scaled about `centre`: each end moves by `factor` of its distance to the centre,
// towards it for a positive factor (zoom in), away from it for a negative one (zoom out).
ChartRange ScaleAbout(double minValue, double maxValue, double centre, double factor)
{
    // Example: range 0..10, centre 2, factor 0.2 gives 0.4..8.4; factor -0.2 gives -0.4..11.6.
    return ChartRange{minValue + factor * (centre - minValue), maxValue - factor * (maxValue - centre)};
}

void ZoomAbout(CChartAxis& axis, double centre, double factor)
{
    const ChartRange range = ScaleAbout(axis.GetMinValue(), axis.GetMaxValue(), centre, factor);
    axis.ZoomToRange(range.minValue, range.maxValue);
}

// Keeps the minimum and scales the span, so the top of the range moves and the bottom stays,
// whatever the minimum is; ZoomToRange keeps the span above the zoom limit.
void ScaleSpanFromMinimum(CChartAxis& axis, double factor)
{
    const double minValue = axis.GetMinValue();
    // Example: range 10..30 with factor 2 asks for 10..50.
    axis.ZoomToRange(minValue, minValue + (axis.GetMaxValue() - minValue) * factor);
}

} // namespace

ChartAxisDragMemory& ChartAxisDragMemory::Shared()
{
    // Function-local static: built on first use, and the same instance is returned to every
    // caller.
    static ChartAxisDragMemory memory;
    return memory;
}

CChartGestureController::CChartGestureController(IChartHost& host, ChartAxisDragMemory& dragMemory)
    : m_host(host), m_dragMemory(dragMemory)
{
}

ChartGestureResult CChartGestureController::OnLButtonDown(ChartPoint point, const ChartGestureContext& context)
{
    ChartGestureResult result;
    // Capture is requested only by the first press while none is held.
    result.capture = TakeCapture();
    // The rectangle's corners are recorded only with zoom enabled, while m_bLButtonDown gates both
    // the axis drags in OnMouseMove and the rectangle in OnLButtonUp.
    if (m_bZoomEnabled) {
        m_bLButtonDown = true;
        m_ptZoomStart = point;
        m_ptZoomEnd = point;
    }
    if (context.mouseMode == ChartMouseMode::ClickZoomIn || context.mouseMode == ChartMouseMode::ClickZoomOut) {
        // A click in a zoom mode only zooms: no cursor, no mouse event, no default handling.
        ClickZoom(point, context);
        return result;
    }
    if (m_host.GetPlottingRect().Contains(point)) {
        result.forwardToCursors = true;
        result.invalidate = true;
    }
    result.mouseEvent = ChartMouseEvent::LeftButtonDown;
    result.wantsDefaultHandling = true;
    return result;
}

ChartGestureResult CChartGestureController::OnMouseMove(ChartPoint point, const ChartGestureContext& context)
{
    ChartGestureResult result;
    // Pans only while the right button is held, and only once the pointer has left the last pan
    // point.
    if (m_bRButtonDown && m_bPanEnabled && !(point == m_ptPan)) {
        Pan(point, context);
        result.updateNow = true;
    }
    if (m_bLButtonDown) {
        // An axis drag skips the rest of this handler: no rectangle update, no forwarding to
        // cursors and no mouse event is set here.
        if (TryBottomAxisDrag(point, context, result) || TryLeftAxisDrag(point, context, result)) {
            return result;
        }
        // Once an axis drag has begun in this press, leaving the band does not turn it into a
        // rectangle, because the flag stays set until release or capture loss.
        if (m_bZoomEnabled && !m_bAxisDragActive) {
            m_ptZoomEnd = point;
            result.invalidate = true;
        }
    }
    if (m_host.GetPlottingRect().Contains(point)) {
        result.forwardToCursors = true;
        result.invalidate = true;
    }

    ChartPointerShape shape = ChartPointerShape::Arrow;
    if (context.mouseMode == ChartMouseMode::ClickZoomOut) {
        shape = ChartPointerShape::ZoomOut;
    } else if (context.mouseMode == ChartMouseMode::ClickZoomIn) {
        shape = ChartPointerShape::ZoomIn;
    }
    // Panning overrides the zoom-mode pointers and switches back to Normal mode; the axis bands
    // below override everything else.
    if (m_bRButtonDown) {
        shape = ChartPointerShape::Move;
        if (context.mouseMode != ChartMouseMode::Normal) {
            result.mouseMode = ChartMouseMode::Normal;
        }
    }
    const CChartAxis* bottom = context.Axis(ChartAxisPosition::Bottom);
    const CChartAxis* left = context.Axis(ChartAxisPosition::Left);
    // The Bottom band is checked first, so a point lying in both bands gets the left-right shape.
    if (bottom != nullptr && bottom->GetAxisRect().Contains(point)) {
        shape = ChartPointerShape::SizeLeftRight;
    } else if (left != nullptr && left->GetAxisRect().Contains(point)) {
        shape = ChartPointerShape::SizeUpDown;
    }
    result.pointer = shape;
    result.mouseEvent = ChartMouseEvent::Move;
    result.wantsDefaultHandling = true;
    return result;
}

ChartGestureResult CChartGestureController::OnLButtonUp(ChartPoint point, const ChartGestureContext& context)
{
    ChartGestureResult result;
    // Only a press on this chart starts a rectangle: a release that comes without one (the press
    // went to another window) must not act on the rectangle of an earlier drag.
    const bool wasDragging = m_bLButtonDown;
    m_bLButtonDown = false;
    m_bAxisDragActive = false;
    // Capture is released here only if the right button is also up.
    result.capture = ReleaseCaptureIfIdle();
    if (m_bZoomEnabled && wasDragging) {
        const ChartPoint start = m_ptZoomStart;
        const ChartPoint end = m_ptZoomEnd;
        // A drag left or up by more than kUndoDragPx undoes the zoom; for example, a start of
        // (200,100) and an end of (150,120) undo it whenever kUndoDragPx is below 50.
        if (start.x > end.x + kUndoDragPx || start.y > end.y + kUndoDragPx) {
            UndoZoom(context);
        } else if (end.x - start.x > kMinZoomWidthPx && end.y != start.y) {
            ZoomToRectangle(context);
        }
        // The rectangle's outline goes with the next paint.
        result.invalidate = true;
    }
    if (m_host.GetPlottingRect().Contains(point)) {
        result.forwardToCursors = true;
        result.invalidate = true;
    }
    result.mouseEvent = ChartMouseEvent::LeftButtonUp;
    result.wantsDefaultHandling = true;
    return result;
}

ChartGestureResult CChartGestureController::OnRButtonDown(ChartPoint point, const ChartGestureContext& context)
{
    ChartGestureResult result;
    result.capture = TakeCapture();
    m_bRButtonDown = true;
    // A right press always leaves the click-zoom modes.
    if (context.mouseMode != ChartMouseMode::Normal) {
        result.mouseMode = ChartMouseMode::Normal;
    }
    if (m_bPanEnabled) {
        m_ptPan = point;
    }
    result.pointer = ChartPointerShape::Move;
    result.mouseEvent = ChartMouseEvent::RightButtonDown;
    result.wantsDefaultHandling = true;
    return result;
}

ChartGestureResult CChartGestureController::OnRButtonUp(ChartPoint, const ChartGestureContext&)
{
    ChartGestureResult result;
    m_bRButtonDown = false;
    result.capture = ReleaseCaptureIfIdle();
    result.mouseEvent = ChartMouseEvent::RightButtonUp;
    result.wantsDefaultHandling = true;
    return result;
}

ChartGestureResult CChartGestureController::OnMouseWheel(int delta, ChartPoint point,
                                                         const ChartGestureContext& context)
{
    ChartGestureResult result;
    // Set even when nothing zooms, including on the early return.
    result.repositionCursor = true;
    CChartAxis* bottom = context.Axis(ChartAxisPosition::Bottom);
    CChartAxis* left = context.Axis(ChartAxisPosition::Left);
    // No zoom happens on a zero delta or without both a Bottom and a Left axis.
    if (delta == 0 || bottom == nullptr || left == nullptr) {
        return result;
    }
    const double factor = delta > 0 ? kWheelZoomFactor : -kWheelZoomFactor;
    // The plotting rectangle is tested first, then the Bottom band, then the Left band; a wheel
    // turn anywhere else zooms nothing.
    if (m_host.GetPlottingRect().Contains(point)) {
        // Both ranges scale about the values under the pointer, read before either changes.
        const double xValue = bottom->ScreenToValue(point.x);
        const double yValue = left->ScreenToValue(point.y);
        ZoomAbout(*bottom, xValue, factor);
        ZoomAbout(*left, yValue, factor);
    } else if (bottom->GetAxisRect().Contains(point)) {
        double centre = bottom->ScreenToValue(point.x);
        // Over the Bottom band the zoom centres on the cursor's value when it lies strictly inside
        // the range, and otherwise on the value under the pointer.
        if (context.cursorValue && IsInside(*context.cursorValue, bottom->GetMinValue(), bottom->GetMaxValue())) {
            centre = *context.cursorValue;
        }
        ZoomAbout(*bottom, centre, factor);
    } else if (left->GetAxisRect().Contains(point)) {
        ScaleSpanFromMinimum(*left, delta > 0 ? kWheelAxisShrinkFactor : kWheelAxisGrowFactor);
    }
    return result;
}

ChartGestureResult CChartGestureController::OnCaptureLost()
{
    ChartGestureResult result;
    // Every gesture ends here, so a later release finds m_bLButtonDown false and zooms nothing,
    // and the next press asks for capture again.
    m_bHasCapture = false;
    m_bLButtonDown = false;
    m_bRButtonDown = false;
    m_bAxisDragActive = false;
    result.invalidate = true;
    return result;
}

void CChartGestureController::UndoZoom(const ChartGestureContext& context)
{
    m_host.EnableRefresh(false);
    for (const ChartAxisPosition position : kUndoOrder) {
        if (CChartAxis* axis = context.Axis(position)) {
            axis->UndoZoom();
        }
    }
    m_host.EnableRefresh(true);
}

bool CChartGestureController::TryBottomAxisDrag(ChartPoint point, const ChartGestureContext& context,
                                                ChartGestureResult& result)
{
    CChartAxis* axis = context.Axis(ChartAxisPosition::Bottom);
    if (axis == nullptr) {
        return false;
    }
    const ChartRect& band = axis->GetAxisRect();
    // The drag needs both the press point and the current point to lie inside the band.
    if (!band.Contains(m_ptZoomStart) || !band.Contains(point)) {
        return false;
    }
    ChartPoint& last = m_dragMemory.bottomAxis;
    // When the remembered point is outside the band, it is only recorded and this move does not
    // count as an axis drag.
    if (!band.Contains(last)) {
        last = point;
        return false;
    }
    result.pointer = ChartPointerShape::SizeLeftRight;
    const double minValue = axis->GetMinValue();
    const double maxValue = axis->GetMaxValue();
    // The pointer must move more than kAxisDragStepPx from the remembered point; `last` advances
    // only when a zoom happens, so slow moves add up until one crosses the step. Moving right
    // zooms in, and moving left zooms out.
    const bool isZoomOut = point.x < last.x - kAxisDragStepPx;
    const bool isZoomIn = point.x > last.x + kAxisDragStepPx;
    if (isZoomOut || isZoomIn) {
        const double factor = isZoomIn ? kAxisDragZoomFactor : -kAxisDragZoomFactor;
        if (context.cursorValue && IsInside(*context.cursorValue, minValue, maxValue)) {
            ZoomAbout(*axis, *context.cursorValue, factor);
        } else {
            // Without the cursor inside the range both ends move by a fifth of the span.
            const double step = factor * (maxValue - minValue);
            // Example: range 0..10 with factor 0.2 gives a step of 2 and the new range 2..8;
            // zooming out gives -2..12.
            axis->ZoomToRange(minValue + step, maxValue - step);
        }
        last = point;
    }
    // Set even when the move stayed below the step, so the rest of this drag remains an axis drag.
    m_bAxisDragActive = true;
    return true;
}

bool CChartGestureController::TryLeftAxisDrag(ChartPoint point, const ChartGestureContext& context,
                                              ChartGestureResult& result)
{
    CChartAxis* axis = context.Axis(ChartAxisPosition::Left);
    if (axis == nullptr) {
        return false;
    }
    const ChartRect& band = axis->GetAxisRect();
    if (!band.Contains(m_ptZoomStart) || !band.Contains(point)) {
        return false;
    }
    ChartPoint& last = m_dragMemory.leftAxis;
    if (!band.Contains(last)) {
        last = point;
        return false;
    }
    result.pointer = ChartPointerShape::SizeUpDown;
    // Any vertical move scales; unlike the Bottom band, there is no step threshold here.
    if (point.y != last.y) {
        // Pixel y grows downwards: dragging down shows more of the range above the minimum.
        ScaleSpanFromMinimum(*axis, point.y > last.y ? kLeftDragGrowFactor : kLeftDragShrinkFactor);
        last = point;
    }
    m_bAxisDragActive = true;
    return true;
}

void CChartGestureController::ZoomToRectangle(const ChartGestureContext& context)
{
    for (const ChartAxisPosition position : kUndoOrder) {
        CChartAxis* axis = context.Axis(position);
        if (axis == nullptr) {
            continue;
        }
        // Horizontal axes take the rectangle's x coordinates, vertical axes its y coordinates.
        const int fromPx = axis->IsHorizontal() ? m_ptZoomStart.x : m_ptZoomStart.y;
        const int toPx = axis->IsHorizontal() ? m_ptZoomEnd.x : m_ptZoomEnd.y;
        const double a = axis->ScreenToValue(fromPx);
        const double b = axis->ScreenToValue(toPx);
        // Ordered by value, so an inverted axis or a rectangle drawn upwards zooms the same way.
        axis->SetZoomMinMax(std::min(a, b), std::max(a, b));
    }
    // A single refresh once every axis has its new range.
    m_host.RefreshCtrl();
}

void CChartGestureController::ClickZoom(ChartPoint point, const ChartGestureContext& context)
{
    CChartAxis* bottom = context.Axis(ChartAxisPosition::Bottom);
    CChartAxis* left = context.Axis(ChartAxisPosition::Left);
    if (bottom == nullptr || left == nullptr) {
        return;
    }
    // Both axes zoom about the clicked values, inwards in ClickZoomIn mode and outwards otherwise.
    const double factor = context.mouseMode == ChartMouseMode::ClickZoomIn ? kClickZoomFactor : -kClickZoomFactor;
    const double xValue = bottom->ScreenToValue(point.x);
    const double yValue = left->ScreenToValue(point.y);
    ZoomAbout(*bottom, xValue, factor);
    ZoomAbout(*left, yValue, factor);
}

void CChartGestureController::Pan(ChartPoint point, const ChartGestureContext& context)
{
    m_host.EnableRefresh(false);
    // Vertical axes follow the y movement and horizontal axes the x movement; the pan point then
    // moves to the pointer, so the next pan is measured from here.
    for (const ChartAxisPosition position : {ChartAxisPosition::Left, ChartAxisPosition::Right}) {
        if (CChartAxis* axis = context.Axis(position)) {
            axis->PanAxis(m_ptPan.y, point.y);
        }
    }
    for (const ChartAxisPosition position : {ChartAxisPosition::Bottom, ChartAxisPosition::Top}) {
        if (CChartAxis* axis = context.Axis(position)) {
            axis->PanAxis(m_ptPan.x, point.x);
        }
    }
    m_host.RefreshCtrl();
    m_host.EnableRefresh(true);
    m_ptPan = point;
}

ChartCaptureRequest CChartGestureController::TakeCapture()
{
    // A press while capture is already held asks for nothing.
    if (m_bHasCapture) {
        return ChartCaptureRequest::None;
    }
    m_bHasCapture = true;
    return ChartCaptureRequest::Capture;
}

ChartCaptureRequest CChartGestureController::ReleaseCaptureIfIdle()
{
    // Release is requested only while capture is held and once both buttons are up.
    if (!m_bHasCapture || m_bLButtonDown || m_bRButtonDown) {
        return ChartCaptureRequest::None;
    }
    m_bHasCapture = false;
    return ChartCaptureRequest::Release;
}
