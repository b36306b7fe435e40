/*
 * Exercises CChartDragLineCursor on a Bottom standard axis attached to the test host. It checks
 * how the cursor keeps or refuses values relative to the axis range, how clicks and drags near its
 * line move it, what its listener hears, and how colour and ids behave. The fixture lays the axis
 * out again whenever its range changes, since the cursor's pixel comes from that layout.
 */
#include "chart/chart_drag_line_cursor.h"

#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_cursor_listener.h"
#include "chart/chart_standard_axis.h"
#include "chart_test_host.h"

namespace {

// A Bottom axis 400..800 over the host's plot 60..560: 1.25 pixels per unit.
class ChartDragLineCursorTest : public testing::Test {
protected:
    ChartDragLineCursorTest()
    {
        axis.AttachToChart(&host, ChartAxisPosition::Bottom);
        SetRange(400, 800);
    }

    // Sets the range and repeats the layout; the tests then call SetPosition or RefreshPixel to
    // bring the cursor's pixel in line with it.
    void SetRange(double minValue, double maxValue)
    {
        axis.SetMinMax(minValue, maxValue);
        axis.SetGeometry(host.plot, ChartRect{0, 0, 600, 450});
    }

    CChartTestHost host;
    CChartStandardAxis axis;
    CChartDragLineCursor cursor{&host, &axis};
};

class RecordingCursorListener final : public IChartCursorListener {
public:
    void OnCursorMoved(CChartCursor&, double value) override { values.push_back(value); }
    std::vector<double> values;
};

} // namespace

TEST_F(ChartDragLineCursorTest, KeepsItsValueOutsideTheRangeAndHidesTheLine)
{
    EXPECT_FALSE(cursor.IsVisible());
    EXPECT_FALSE(cursor.HasPosition());
    // With no value stored yet, 900 lies outside 400..800 and is refused, so the cursor stays
    // hidden and without a position.
    cursor.SetPosition(900); // no position yet and none taken from outside the range
    EXPECT_FALSE(cursor.IsVisible());
    EXPECT_FALSE(cursor.HasPosition());

    cursor.SetPosition(500);
    EXPECT_TRUE(cursor.IsVisible());
    EXPECT_DOUBLE_EQ(cursor.GetPosition(), 500);
    // 500 lies 100 units above 400, and 60 + 100 * 1.25 gives pixel 185.
    EXPECT_EQ(cursor.GetPixelPosition(), 185);

    // Any value outside the range only brings the pixel in line (the former 99999.0 call).
    SetRange(400, 600);
    cursor.SetPosition(99999.0);
    EXPECT_DOUBLE_EQ(cursor.GetPosition(), 500);
    // On 400..600 each unit spans 2.5 pixels, so the kept 500 sits at 60 + 100 * 2.5 = 310.
    EXPECT_EQ(cursor.GetPixelPosition(), 60 + 250);
    EXPECT_TRUE(cursor.IsVisible());

    SetRange(600, 800);
    cursor.RefreshPixel();
    // 500 now lies below 600, so the line is hidden while the stored value stays.
    EXPECT_FALSE(cursor.IsVisible());
    EXPECT_DOUBLE_EQ(cursor.GetPosition(), 500);
    // The ends of the range count as inside it, and 99999.0 is a value like any other.
    SetRange(500, 100000);
    cursor.RefreshPixel();
    // 500 is the new minimum, and an end of the range counts as inside, so the line shows again.
    EXPECT_TRUE(cursor.IsVisible());
    cursor.SetPosition(99999.0);
    EXPECT_DOUBLE_EQ(cursor.GetPosition(), 99999.0);
}

TEST_F(ChartDragLineCursorTest, AClickMovesTheCursorToTheClickedValue)
{
    cursor.SetPosition(500);
    cursor.OnMouseButtonDown(ChartPoint{310, 200});
    EXPECT_FALSE(cursor.IsDragging());
    cursor.OnMouseButtonUp(ChartPoint{313, 260});
    // The press at 310 is far from the line at 185, so no drag starts, and a release 3 pixels away
    // counts as a click on that value.
    EXPECT_DOUBLE_EQ(cursor.GetPosition(), axis.ScreenToValue(313));
    EXPECT_EQ(cursor.GetPixelPosition(), 313);

    // Released 4 pixels away: a drag, not a click; the value stays.
    cursor.OnMouseButtonDown(ChartPoint{100, 200});
    cursor.OnMouseButtonUp(ChartPoint{104, 200});
    EXPECT_DOUBLE_EQ(cursor.GetPosition(), axis.ScreenToValue(313));
}

TEST_F(ChartDragLineCursorTest, ADraggedLineFollowsThePointerAndSnapsBackAtTheNextMove)
{
    RecordingCursorListener listener;
    cursor.RegisterListener(&listener);
    cursor.SetPosition(500);
    cursor.OnMouseButtonDown(ChartPoint{188, 100}); // 3 pixels from the line
    EXPECT_TRUE(cursor.IsDragging());
    cursor.OnMouseMove(ChartPoint{260, 120});
    EXPECT_EQ(cursor.GetPixelPosition(), 260);
    EXPECT_EQ(listener.values, (std::vector<double>{axis.ScreenToValue(260)}));
    cursor.OnMouseButtonUp(ChartPoint{260, 120});
    EXPECT_FALSE(cursor.IsDragging());
    // Releasing a drag leaves the stored value at 500; only the pixel and the listener followed
    // the pointer.
    EXPECT_DOUBLE_EQ(cursor.GetPosition(), 500);
    cursor.OnMouseMove(ChartPoint{270, 120});
    // The first move after the drag puts the line back at the stored value's pixel, 185, without
    // calling the listener again.
    EXPECT_EQ(cursor.GetPixelPosition(), 185);
    EXPECT_EQ(listener.values.size(), 1u);

    cursor.OnMouseButtonDown(ChartPoint{189, 100}); // 4 pixels off: no drag
    EXPECT_FALSE(cursor.IsDragging());
}

TEST_F(ChartDragLineCursorTest, SetColorRedrawsAndIdsCountAcrossCursors)
{
    const int before = host.refreshCount;
    cursor.SetColor(ChartRgb(0, 100, 100));
    EXPECT_EQ(cursor.GetColor(), ChartRgb(0, 100, 100));
    EXPECT_EQ(host.refreshCount, before + 1);
    CChartDragLineCursor other(&host, &axis);
    // A cursor built after this one gets the next id.
    EXPECT_EQ(other.GetCursorId(), cursor.GetCursorId() + 1);
}
