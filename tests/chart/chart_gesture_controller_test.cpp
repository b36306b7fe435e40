/*
 * Drives CChartGestureController with mouse, wheel and capture events over a Bottom and a Left
 * standard axis. It checks the resulting ranges and recover ranges, and the pointer shapes, modes
 * and requests the controller returns. Each event takes a ChartGestureContext holding the axes,
 * the mouse mode and an optional cursor value, and answers with a ChartGestureResult that the
 * caller applies. The table test copies any new mode back into the context and lays both axes out
 * again after each event, as a window would. Band drags keep their last band position in a
 * ChartAxisDragMemory that several controllers can share.
 */
#include "chart/chart_gesture_controller.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_standard_axis.h"
#include "chart_test_host.h"

namespace {

constexpr double kTolerance = 1e-9;

// The host's plot is (60, 20, 560, 420) in a chart rectangle of (3, 3, 597, 447), the client
// area of a 600 x 450 window inside its 3-pixel edge: the Bottom band is (3, 420, 597, 447), the
// Left band (3, 3, 60, 447). On 0..1000 a Bottom pixel p shows
// (p - 60) * 2; on 0..5000 a Left pixel p shows (420 - p) * 12.5.
class ChartGestureControllerTest : public testing::Test {
protected:
    // Both axes are attached to the host before their ranges and layout are set. Each is then
    // stored in the context at the index of its ChartAxisPosition value.
    ChartGestureControllerTest()
    {
        bottom.AttachToChart(&host, ChartAxisPosition::Bottom);
        left.AttachToChart(&host, ChartAxisPosition::Left);
        SetRanges(ChartRange{0, 1000}, ChartRange{0, 5000});
        context.axes[static_cast<std::size_t>(ChartAxisPosition::Bottom)] = &bottom;
        context.axes[static_cast<std::size_t>(ChartAxisPosition::Left)] = &left;
    }

    // Ranges first, then layout, so the pixel-to-value mapping of both axes reflects the new
    // ranges.
    void SetRanges(ChartRange x, ChartRange y)
    {
        bottom.SetMinMax(x.minValue, x.maxValue);
        left.SetMinMax(y.minValue, y.maxValue);
        bottom.SetGeometry(host.plot, chart);
        left.SetGeometry(host.plot, chart);
    }

    CChartTestHost host;
    ChartRect chart{3, 3, 597, 447};
    CChartStandardAxis bottom;
    CChartStandardAxis left;
    ChartAxisDragMemory dragMemory;
    CChartGestureController controller{host, dragMemory};
    ChartGestureContext context;
};

enum class Input { LeftDown, Move, LeftUp, RightDown, RightUp, Wheel };

// One input event; delta is read only for Wheel, where kForward and kBackward give the two turn
// directions and 0 no turn.
struct Step {
    Input input;
    ChartPoint point;
    int delta = 0;
};

// One row of the gesture table. It holds the mode, ranges and optional cursor value before the
// steps, then the steps themselves. After the steps it gives the expected ranges, recover ranges
// as GetUnzoomMin and GetUnzoomMax report them, the last requested pointer shape and the mode.
struct GestureCase {
    const char* name;
    ChartMouseMode mode;
    ChartRange x;                     // Bottom range before
    ChartRange y;                     // Left range before
    std::optional<double> cursor;
    std::vector<Step> steps;
    ChartRange expectedX;
    ChartRange expectedY;
    ChartRange expectedUnzoomX;
    ChartRange expectedUnzoomY;
    std::optional<ChartPointerShape> expectedPointer; // the last shape an event asked for
    ChartMouseMode expectedMode;
    bool isBottomInverted = false;
};

constexpr ChartRange kX{0, 1000};
constexpr ChartRange kY{0, 5000};
constexpr int kForward = 120;
constexpr int kBackward = -120;

// The rectangle zoom that several cases start from: Bottom 100..500, Left 1250..3750.
const std::vector<Step> kRectangleZoom = {
    {Input::LeftDown, {110, 120}}, {Input::Move, {310, 320}}, {Input::LeftUp, {310, 320}}};

// Appends the given steps to the rectangle zoom, so a case can act on the already zoomed view.
std::vector<Step> AfterRectangleZoom(std::vector<Step> more)
{
    std::vector<Step> steps = kRectangleZoom;
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

} // namespace

// Band and pan rows, using the fixture's pixel formulas. With the cursor at 500, one 6 px Bottom
// band step brings each end 100 nearer to the cursor or farther from it. A cursor at 2000, outside
// 0..1000, moves each end by 200, a fifth of the span. Steps of 5 px count for nothing. A Left
// band step scales the span by 2 %, 5000 to 5100 or 4000 to 3920, keeping the minimum. A right
// drag of (50, 40) px shifts Bottom by -100 and Left by +500, so the values under the pointer
// follow it.
TEST_F(ChartGestureControllerTest, GestureTable)
{
    using P = ChartPointerShape;
    using M = ChartMouseMode;
    // Click and rectangle rows. On 400..800 a Bottom pixel p shows 400 + (p - 60) * 0.8, so the
    // click at 185 hits 500. Its distances of 100 and 300 to the ends become 70 and 210 zooming
    // in, or 130 and 390 zooming out; the Left rows show the same 0.7 and 1.3 about 2500. The
    // rectangle from (110, 120) to (310, 320) reads 100..500 by 1250..3750, or 900..500 when
    // inverted. A later 11 px left drag undoes it, while 10 px does not. A new rectangle 32 px
    // wide does nothing even at 50 px high, yet 33 by 1 zooms.
    const GestureCase cases[] = {
        {"zoom in click shrinks both spans to 70 % about the clicked values", M::ClickZoomIn, {400, 800}, kY, {},
         {{Input::Move, {185, 220}}, {Input::LeftDown, {185, 220}}, {Input::LeftUp, {185, 220}}},
         {430, 710}, {750, 4250}, {430, 710}, {750, 4250}, P::ZoomIn, M::ClickZoomIn},
        {"zoom out click widens both spans", M::ClickZoomOut, {400, 800}, kY, {},
         {{Input::Move, {185, 220}}, {Input::LeftDown, {185, 220}}, {Input::LeftUp, {185, 220}}},
         {370, 890}, {-750, 5750}, {370, 890}, {-750, 5750}, P::ZoomOut, M::ClickZoomOut},
        {"rectangle zooms both axes and keeps the recover range", M::Normal, kX, kY, {}, kRectangleZoom,
         {100, 500}, {1250, 3750}, kX, kY, P::Arrow, M::Normal},
        {"rectangle dragged 11 px to the left undoes the zoom", M::Normal, kX, kY, {},
         AfterRectangleZoom({{Input::LeftDown, {300, 200}}, {Input::Move, {289, 200}}, {Input::LeftUp, {289, 200}}}),
         kX, kY, kX, kY, P::Arrow, M::Normal},
        {"rectangle dragged 10 px to the left does nothing", M::Normal, kX, kY, {},
         AfterRectangleZoom({{Input::LeftDown, {300, 200}}, {Input::Move, {290, 200}}, {Input::LeftUp, {290, 200}}}),
         {100, 500}, {1250, 3750}, kX, kY, P::Arrow, M::Normal},
        {"rectangle dragged 11 px upwards undoes the zoom", M::Normal, kX, kY, {},
         AfterRectangleZoom({{Input::LeftDown, {300, 200}}, {Input::Move, {300, 189}}, {Input::LeftUp, {300, 189}}}),
         kX, kY, kX, kY, P::Arrow, M::Normal},
        {"rectangle 33 px wide and 1 px high zooms", M::Normal, kX, kY, {},
         {{Input::LeftDown, {100, 100}}, {Input::Move, {133, 101}}, {Input::LeftUp, {133, 101}}},
         {80, 146}, {3987.5, 4000}, kX, kY, P::Arrow, M::Normal},
        {"rectangle 32 px wide does nothing", M::Normal, kX, kY, {},
         {{Input::LeftDown, {100, 100}}, {Input::Move, {132, 150}}, {Input::LeftUp, {132, 150}}},
         kX, kY, kX, kY, P::Arrow, M::Normal},
        {"rectangle drawn right and upward is ordered before zooming", M::Normal, kX, kY, {},
         {{Input::LeftDown, {100, 200}}, {Input::Move, {200, 195}}, {Input::LeftUp, {200, 195}}},
         {80, 280}, {2750, 2812.5}, kX, kY, P::Arrow, M::Normal},
        {"rectangle on an inverted Bottom axis", M::Normal, kX, kY, {}, kRectangleZoom,
         {500, 900}, {1250, 3750}, kX, kY, P::Arrow, M::Normal, true},
        {"right drag pans every axis with the pointer and leaves zoom-in mode", M::ClickZoomIn, kX, kY, {},
         {{Input::RightDown, {300, 200}}, {Input::Move, {350, 240}}},
         {-100, 900}, {500, 5500}, kX, kY, P::Move, M::Normal},
        {"right press in zoom-in mode returns to normal", M::ClickZoomIn, kX, kY, {},
         {{Input::RightDown, {300, 200}}, {Input::RightUp, {300, 200}}},
         kX, kY, kX, kY, P::Move, M::Normal},
        {"Bottom band drag right zooms in about the cursor", M::Normal, kX, kY, 500.0,
         {{Input::LeftDown, {300, 430}}, {Input::Move, {300, 435}}, {Input::Move, {306, 435}},
          {Input::Move, {311, 435}}, {Input::LeftUp, {311, 435}}},
         {100, 900}, kY, {100, 900}, kY, P::SizeLeftRight, M::Normal},
        {"Bottom band drag left zooms out about the cursor", M::Normal, kX, kY, 500.0,
         {{Input::LeftDown, {300, 430}}, {Input::Move, {300, 435}}, {Input::Move, {294, 435}}},
         {-100, 1100}, kY, {-100, 1100}, kY, P::SizeLeftRight, M::Normal},
        {"Bottom band drag with the cursor outside the range moves both ends by a fifth", M::Normal, kX, kY,
         2000.0,
         {{Input::LeftDown, {300, 430}}, {Input::Move, {300, 435}}, {Input::Move, {306, 435}}},
         {200, 800}, kY, {200, 800}, kY, P::SizeLeftRight, M::Normal},
        {"Bottom band steps of 5 px do nothing", M::Normal, kX, kY, 500.0,
         {{Input::LeftDown, {300, 430}}, {Input::Move, {300, 435}}, {Input::Move, {305, 435}},
          {Input::Move, {295, 437}}, {Input::LeftUp, {295, 437}}},
         kX, kY, kX, kY, P::SizeLeftRight, M::Normal},
        {"Left band drag down grows the span by 2 % per move", M::Normal, kX, kY, {},
         {{Input::LeftDown, {30, 200}}, {Input::Move, {30, 205}}, {Input::Move, {30, 210}},
          {Input::Move, {32, 210}}},
         kX, {0, 5100}, kX, {0, 5100}, P::SizeUpDown, M::Normal},
        {"Left band drag up shrinks the span above a non-zero minimum", M::Normal, kX, {1000, 5000}, {},
         {{Input::LeftDown, {30, 200}}, {Input::Move, {30, 205}}, {Input::Move, {30, 200}}},
         kX, {1000, 4920}, kX, {1000, 4920}, P::SizeUpDown, M::Normal},
        {"wheel forward at the plot centre", M::Normal, kX, kY, {}, {{Input::Wheel, {310, 220}, kForward}},
         {50, 950}, {250, 4750}, {50, 950}, {250, 4750}, {}, M::Normal},
        {"wheel backward at the plot centre", M::Normal, kX, kY, {}, {{Input::Wheel, {310, 220}, kBackward}},
         {-50, 1050}, {-250, 5250}, {-50, 1050}, {-250, 5250}, {}, M::Normal},
        {"wheel on the Bottom band zooms about the cursor", M::Normal, kX, kY, 500.0,
         {{Input::Wheel, {400, 430}, kForward}}, {50, 950}, kY, {50, 950}, kY, {}, M::Normal},
        {"wheel on the Bottom band without the cursor in range zooms about the pointer", M::Normal, kX, kY, 2000.0,
         {{Input::Wheel, {400, 430}, kBackward}}, {-68, 1032}, kY, {-68, 1032}, kY, {}, M::Normal},
        {"wheel forward on the Left band lowers the top", M::Normal, kX, kY, {},
         {{Input::Wheel, {30, 200}, kForward}}, kX, {0, 4750}, kX, {0, 4750}, {}, M::Normal},
        {"wheel backward on the Left band scales the span above the minimum", M::Normal, kX, {1000, 5000}, {},
         {{Input::Wheel, {30, 200}, kBackward}}, kX, {1000, 5200}, kX, {1000, 5200}, {}, M::Normal},
        {"wheel without a turn changes nothing", M::Normal, kX, kY, {}, {{Input::Wheel, {310, 220}, 0}},
         kX, kY, kX, kY, {}, M::Normal},
        {"pointer over the Bottom band", M::ClickZoomIn, kX, kY, {}, {{Input::Move, {300, 440}}},
         kX, kY, kX, kY, P::SizeLeftRight, M::ClickZoomIn},
        {"pointer over the Left band", M::ClickZoomOut, kX, kY, {}, {{Input::Move, {20, 200}}},
         kX, kY, kX, kY, P::SizeUpDown, M::ClickZoomOut},
    };
    // Each case gets its own drag memory and controller, so no band position or rectangle carries
    // over from the case before.
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChartAxisDragMemory memory;
        CChartGestureController gestures(host, memory);
        // Set on every case, so the single inverted row does not leave later rows inverted.
        bottom.SetInverted(c.isBottomInverted);
        SetRanges(c.x, c.y);
        context.mouseMode = c.mode;
        // Band drags and Bottom band wheel turns centre on this value when it lies in the Bottom
        // range; otherwise they behave as the rows with 2000 show.
        context.cursorValue = c.cursor;
        std::optional<ChartPointerShape> pointer;
        for (const Step& step : c.steps) {
            ChartGestureResult result;
            switch (step.input) {
            case Input::LeftDown:
                result = gestures.OnLButtonDown(step.point, context);
                break;
            case Input::Move:
                result = gestures.OnMouseMove(step.point, context);
                break;
            case Input::LeftUp:
                result = gestures.OnLButtonUp(step.point, context);
                break;
            case Input::RightDown:
                result = gestures.OnRButtonDown(step.point, context);
                break;
            case Input::RightUp:
                result = gestures.OnRButtonUp(step.point, context);
                break;
            case Input::Wheel:
                // At (310, 220), showing 500 and 2500, a forward turn scales both spans by 0.9
                // about those values (0..1000 to 50..950), and a backward turn scales them by 1.1.
                // On the Bottom band with the cursor out of range, the pointer's 680 becomes the
                // centre: 680 - 680 * 1.1 = -68 and 680 + 320 * 1.1 = 1032. On the Left band only
                // the top moves, scaling the span by 0.95 or 1.05.
                result = gestures.OnMouseWheel(step.delta, step.point, context);
                // Every wheel event asks for the cursor to be repositioned, even one with no turn.
                EXPECT_TRUE(result.repositionCursor);
                break;
            }
            // Only events that ask for a shape replace the last one, so the wheel rows, which
            // never ask, expect no shape at all.
            if (result.pointer) {
                pointer = result.pointer;
            }
            // Applies a requested mode as the window would; this is how a right press in zoom-in
            // mode leaves the context in Normal.
            if (result.mouseMode) {
                context.mouseMode = *result.mouseMode;
            }
            // The axes keep their pixels between redraws; the window lays them out again.
            bottom.SetGeometry(host.plot, chart);
            left.SetGeometry(host.plot, chart);
        }
        EXPECT_NEAR(bottom.GetMinValue(), c.expectedX.minValue, kTolerance);
        EXPECT_NEAR(bottom.GetMaxValue(), c.expectedX.maxValue, kTolerance);
        EXPECT_NEAR(left.GetMinValue(), c.expectedY.minValue, kTolerance);
        EXPECT_NEAR(left.GetMaxValue(), c.expectedY.maxValue, kTolerance);
        EXPECT_NEAR(bottom.GetUnzoomMin(), c.expectedUnzoomX.minValue, kTolerance);
        EXPECT_NEAR(bottom.GetUnzoomMax(), c.expectedUnzoomX.maxValue, kTolerance);
        EXPECT_NEAR(left.GetUnzoomMin(), c.expectedUnzoomY.minValue, kTolerance);
        EXPECT_NEAR(left.GetUnzoomMax(), c.expectedUnzoomY.maxValue, kTolerance);
        EXPECT_EQ(pointer, c.expectedPointer);
        EXPECT_EQ(context.mouseMode, c.expectedMode);
    }
}

TEST_F(ChartGestureControllerTest, CaptureIsTakenOnceAndLetGoWhenTheLastButtonIsUp)
{
    // Only the first button down asks for capture. The second press and the first release ask for
    // nothing, and the release of the last held button lets capture go.
    EXPECT_EQ(controller.OnLButtonDown({300, 200}, context).capture, ChartCaptureRequest::Capture);
    EXPECT_EQ(controller.OnRButtonDown({300, 200}, context).capture, ChartCaptureRequest::None);
    EXPECT_EQ(controller.OnLButtonUp({300, 200}, context).capture, ChartCaptureRequest::None);
    EXPECT_TRUE(controller.HasCapture());
    EXPECT_EQ(controller.OnRButtonUp({300, 200}, context).capture, ChartCaptureRequest::Release);
    EXPECT_FALSE(controller.HasCapture());
    // A release without a press asks for nothing.
    EXPECT_EQ(controller.OnRButtonUp({300, 200}, context).capture, ChartCaptureRequest::None);
}

TEST_F(ChartGestureControllerTest, LostCaptureEndsTheDragWithoutZooming)
{
    controller.OnLButtonDown({110, 120}, context);
    controller.OnMouseMove({310, 320}, context);
    EXPECT_TRUE(controller.IsZoomRectShown());
    // Losing capture while the rectangle is shown hides it, asks for a redraw and ends the capture
    // the controller held.
    const ChartGestureResult lost = controller.OnCaptureLost();
    EXPECT_TRUE(lost.invalidate);
    EXPECT_FALSE(controller.IsZoomRectShown());
    EXPECT_FALSE(controller.HasCapture());
    // The release that follows (if any) no longer acts on the rectangle.
    const ChartGestureResult up = controller.OnLButtonUp({310, 320}, context);
    EXPECT_EQ(up.capture, ChartCaptureRequest::None);
    // Still 0..1000, where acting on the rectangle from 110 to 310 would have given 100..500.
    EXPECT_EQ(bottom.GetMinValue(), 0.0);
    EXPECT_EQ(bottom.GetMaxValue(), 1000.0);
}

TEST_F(ChartGestureControllerTest, ReleaseWithoutPressLeavesTheLastRectangleAlone)
{
    // Replays the rectangle zoom through the fixture's controller, which leaves Bottom at
    // 100..500.
    for (const Step& step : kRectangleZoom) {
        if (step.input == Input::LeftDown) {
            controller.OnLButtonDown(step.point, context);
        } else if (step.input == Input::Move) {
            controller.OnMouseMove(step.point, context);
        } else {
            controller.OnLButtonUp(step.point, context);
        }
    }
    // Lays out the zoomed axes. A release acting on the old rectangle again would now map 110 and
    // 310 to 140..300 instead of keeping 100..500.
    bottom.SetGeometry(host.plot, chart);
    left.SetGeometry(host.plot, chart);
    controller.OnLButtonUp({310, 320}, context);
    EXPECT_NEAR(bottom.GetMinValue(), 100.0, kTolerance);
    EXPECT_NEAR(bottom.GetMaxValue(), 500.0, kTolerance);
}

TEST_F(ChartGestureControllerTest, EventsForCursorsSeriesAndPlatform)
{
    // In Normal mode a press in the plot goes to the cursors, asks for a redraw, is reported as
    // LeftButtonDown and still wants default handling.
    const ChartGestureResult inPlot = controller.OnLButtonDown({300, 200}, context);
    EXPECT_TRUE(inPlot.forwardToCursors);
    EXPECT_TRUE(inPlot.invalidate);
    EXPECT_EQ(inPlot.mouseEvent, ChartMouseEvent::LeftButtonDown);
    EXPECT_TRUE(inPlot.wantsDefaultHandling);
    // (300, 440) lies in the Bottom band outside the plot, so cursors do not get it, yet the mouse
    // event is still reported.
    const ChartGestureResult upOutside = controller.OnLButtonUp({300, 440}, context);
    EXPECT_FALSE(upOutside.forwardToCursors);
    EXPECT_EQ(upOutside.mouseEvent, ChartMouseEvent::LeftButtonUp);

    context.mouseMode = ChartMouseMode::ClickZoomIn;
    // In ClickZoomIn mode the press belongs to the zoom click: nothing is forwarded or reported,
    // and only capture is requested.
    const ChartGestureResult click = controller.OnLButtonDown({300, 200}, context);
    EXPECT_FALSE(click.forwardToCursors);
    EXPECT_FALSE(click.mouseEvent.has_value());
    EXPECT_FALSE(click.wantsDefaultHandling);
    EXPECT_EQ(click.capture, ChartCaptureRequest::Capture);
    // The matching release performs the click zoom and lets capture go before the move below.
    controller.OnLButtonUp({300, 200}, context);

    const ChartGestureResult move = controller.OnMouseMove({300, 200}, context);
    EXPECT_EQ(move.mouseEvent, ChartMouseEvent::Move);
    EXPECT_TRUE(move.forwardToCursors);
}

TEST_F(ChartGestureControllerTest, ZoomRectangleFollowsThePointerUntilAnAxisDragTakesOver)
{
    controller.OnLButtonDown({300, 430}, context);
    controller.OnMouseMove({300, 435}, context); // remembers the band position
    // The first move in the band sets the rectangle end and records the band position; the 10 px
    // step that follows makes the axis drag active.
    EXPECT_EQ(controller.GetZoomRectEnd(), (ChartPoint{300, 435}));
    controller.OnMouseMove({310, 435}, context);
    EXPECT_TRUE(controller.IsAxisDragActive());
    // Leaving the band while the axis drag is active no longer moves the rectangle.
    const ChartGestureResult move = controller.OnMouseMove({320, 300}, context);
    EXPECT_EQ(controller.GetZoomRectEnd(), (ChartPoint{300, 435}));
    // Off the band the pointer reverts to an arrow even while the axis drag goes on.
    EXPECT_EQ(move.pointer, ChartPointerShape::Arrow);
    controller.OnLButtonUp({320, 300}, context);
    EXPECT_FALSE(controller.IsAxisDragActive());
}

TEST_F(ChartGestureControllerTest, PanningCostsOneRedrawPerMove)
{
    // A right press starts a pan; enableCalls is cleared so that only the move's calls are
    // checked.
    controller.OnRButtonDown({300, 200}, context);
    host.enableCalls.clear();
    const int before = host.refreshCount;
    const ChartGestureResult moved = controller.OnMouseMove({310, 200}, context);
    EXPECT_TRUE(moved.updateNow);
    // The pan of both axes sits inside one off and on pair, and the move asks for an immediate
    // update.
    EXPECT_EQ(host.enableCalls, (std::vector<bool>{false, true}));
    EXPECT_GT(host.refreshCount, before);
    // The same point again pans nothing.
    host.enableCalls.clear();
    EXPECT_FALSE(controller.OnMouseMove({310, 200}, context).updateNow);
    EXPECT_TRUE(host.enableCalls.empty());
}

TEST_F(ChartGestureControllerTest, LeftBandDragNeverCollapsesTheRange)
{
    SetRanges(kX, ChartRange{1000.0, 1000.002});
    controller.OnLButtonDown({30, 300}, context);
    controller.OnMouseMove({30, 300}, context);
    // The Left span starts at 0.002 and these upward moves shrink it, yet it ends at 0.001 with
    // the minimum still at 1000.
    for (int y = 299; y > 100; --y) {
        controller.OnMouseMove({30, y}, context);
    }
    EXPECT_EQ(left.GetMinValue(), 1000.0);
    EXPECT_GT(left.GetMaxValue(), left.GetMinValue());
    EXPECT_NEAR(left.GetMaxValue() - left.GetMinValue(), 0.001, 1e-9);
}

TEST_F(ChartGestureControllerTest, AxisDragMemoryIsSharedByTheChartsThatUseIt)
{
    CChartTestHost otherHost;
    CChartGestureController other(otherHost, dragMemory);
    // With the cursor at 500 inside 0..1000, Bottom band steps zoom about it.
    context.cursorValue = 500.0;
    // A drag on one chart leaves its last band position behind ...
    controller.OnLButtonDown({300, 430}, context);
    controller.OnMouseMove({300, 435}, context);
    controller.OnLButtonUp({300, 435}, context);
    // ... so the first step on the other chart already counts from there.
    other.OnLButtonDown({300, 430}, context);
    // 6 px from the shared 300 is one step, giving the same 100..900 that a single 6 px step gives
    // within one chart. Both controllers act on the fixture's Bottom axis through the shared
    // context.
    other.OnMouseMove({306, 435}, context);
    EXPECT_NEAR(bottom.GetMinValue(), 100.0, kTolerance);
    EXPECT_NEAR(bottom.GetMaxValue(), 900.0, kTolerance);
}

TEST_F(ChartGestureControllerTest, UndoZoomRestoresEveryAxisWithOneRedraw)
{
    // These zoomed ranges are what UndoZoom leaves; it brings back 0..1000 and 0..5000, the ranges
    // set before them.
    bottom.SetZoomMinMax(100, 200);
    left.SetZoomMinMax(10, 20);
    host.enableCalls.clear();
    controller.UndoZoom(context);
    // Both axes are restored inside a single off and on pair.
    EXPECT_EQ(host.enableCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(bottom.GetMinValue(), 0.0);
    EXPECT_EQ(bottom.GetMaxValue(), 1000.0);
    EXPECT_EQ(left.GetMinValue(), 0.0);
    EXPECT_EQ(left.GetMaxValue(), 5000.0);
}
