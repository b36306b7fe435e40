/*
 * Drives the real chart control with pointer moves, presses, wheel events and a lost-capture
 * event, then checks the axis ranges, cursor position, mouse capture, pointer shape and tooltip
 * that result. The fixture shows and paints ChartTestView before each test, so every test starts
 * from the Bottom axis at 200..1100, the Left axis at 0..40000 and the cursor at 300. Expected
 * ranges come from ScreenToValue readings taken before the gesture, so they use the scale as it
 * stood when the pointer acted. The last test checks the chart's serie buffers and value lookups
 * directly, without any gesture.
 */
#include "chart/wx/tw_chart_ctrl.h"

#include <string>

#include <gtest/gtest.h>

#include "chart/chart_legend.h"
#include "chart/chart_xy_serie.h"
#include "chart_test_view.h"

namespace {

using namespace std::chrono_literals;

// The zoomed ranges are computed from the same ScreenToValue values the chart uses, so they should
// agree to rounding error.
constexpr double kTolerance = 1e-9;

class TWChartCtrlGestureTest : public testing::Test, protected ChartTestView {
protected:
    void SetUp() override { ShowAndPaint(); }

    // These dereference the axes set up by ChartTestView. Both are non-null for every test.
    CChartAxis& Bottom() { return *chart->m_pBottomAxis; }
    CChartAxis& Left() { return *chart->m_pLeftAxis; }
};

} // namespace

TEST_F(TWChartCtrlGestureTest, RectangleZoomAndUndo)
{
    const ChartRect plot = chart->GetPlottingRect();
    const ChartPoint from{plot.left + 100, plot.top + 60};
    const ChartPoint to{plot.left + 400, plot.top + 300};
    const double x1 = Bottom().ScreenToValue(from.x);
    const double x2 = Bottom().ScreenToValue(to.x);
    // Screen y grows downward, so the lower point `to` gives the smaller Left value.
    const double y1 = Left().ScreenToValue(to.y);
    const double y2 = Left().ScreenToValue(from.y);

    MoveTo(from);
    Press();
    EXPECT_TRUE(chart->HasCapture());
    MoveTo(ChartPoint{(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveTo(to);
    // While dragging, only the rectangle is painted; the chart waits for the release.
    EXPECT_TRUE(chart->IsZoomRectShown());
    EXPECT_EQ(chart->GetZoomRect(), (ChartZoomRect{from, to}));
    Release();
    EXPECT_FALSE(chart->HasCapture());
    EXPECT_FALSE(chart->IsZoomRectShown());
    EXPECT_NEAR(Bottom().GetMinValue(), x1, kTolerance);
    EXPECT_NEAR(Bottom().GetMaxValue(), x2, kTolerance);
    EXPECT_NEAR(Left().GetMinValue(), y1, kTolerance);
    EXPECT_NEAR(Left().GetMaxValue(), y2, kTolerance);
    // A rectangle zoom leaves the recover range at 200, unlike the wheel zoom further down.
    EXPECT_EQ(Bottom().GetUnzoomMin(), 200.0);

    // Dragged back to the left by more than 10 pixels: the zoom is undone.
    Drag(ChartPoint{plot.left + 300, plot.top + 200}, ChartPoint{plot.left + 280, plot.top + 200});
    EXPECT_EQ(Bottom().GetMinValue(), 200.0);
    EXPECT_EQ(Bottom().GetMaxValue(), 1100.0);
    EXPECT_EQ(Left().GetMinValue(), 0.0);
    EXPECT_EQ(Left().GetMaxValue(), 40000.0);
}

TEST_F(TWChartCtrlGestureTest, RightDragPansAndLeavesTheZoomMode)
{
    chart->SetMouseMode(ChartMouseMode::ClickZoomIn);
    const ChartPoint from = PlotCentre();
    const ChartPoint to{from.x + 60, from.y + 40};
    // The shift is from minus to. Dragging 60 pixels right gives a negative shiftX, so the visible
    // range moves to lower wavelengths and the data follows the pointer.
    const double shiftX = Bottom().ScreenToValue(from.x) - Bottom().ScreenToValue(to.x);
    const double shiftY = Left().ScreenToValue(from.y) - Left().ScreenToValue(to.y);
    MoveTo(from);
    Press(wxMOUSE_BTN_RIGHT);
    // The right press alone switches ClickZoomIn back to Normal and shows the move pointer.
    EXPECT_EQ(chart->GetMouseMode(), ChartMouseMode::Normal);
    EXPECT_EQ(chart->GetPointerShape(), ChartPointerShape::Move);
    MoveTo(to);
    EXPECT_EQ(chart->GetPointerShape(), ChartPointerShape::Move);
    Release(wxMOUSE_BTN_RIGHT);
    EXPECT_FALSE(chart->HasCapture());
    // The axes follow the pointer by the values between the two points; Recover keeps its range.
    EXPECT_NEAR(Bottom().GetMinValue(), 200.0 + shiftX, 1e-6);
    EXPECT_NEAR(Bottom().GetMaxValue(), 1100.0 + shiftX, 1e-6);
    EXPECT_NEAR(Left().GetMinValue(), shiftY, 1e-6);
    EXPECT_NEAR(Left().GetMaxValue(), 40000.0 + shiftY, 1e-6);
    EXPECT_EQ(Bottom().GetUnzoomMin(), 200.0);
    chart->UndoZoom();
    EXPECT_EQ(Bottom().GetMinValue(), 200.0);
}

TEST_F(TWChartCtrlGestureTest, WheelZoomsAboutThePointerAndTheCursorFollows)
{
    const ChartPoint centre = PlotCentre();
    const double vx = Bottom().ScreenToValue(centre.x);
    const double vy = Left().ScreenToValue(centre.y);
    Wheel(centre, 120);
    // One notch of +120 moves each end 10% of its distance toward the pointer's value. If vx were
    // 650, the range would become 245..1055.
    EXPECT_NEAR(Bottom().GetMinValue(), 200.0 + 0.1 * (vx - 200.0), kTolerance);
    EXPECT_NEAR(Bottom().GetMaxValue(), 1100.0 - 0.1 * (1100.0 - vx), kTolerance);
    EXPECT_NEAR(Left().GetMinValue(), 0.1 * vy, kTolerance);
    EXPECT_NEAR(Left().GetMaxValue(), 40000.0 - 0.1 * (40000.0 - vy), kTolerance);
    // The wheel zoom also becomes the range to recover.
    EXPECT_EQ(Bottom().GetUnzoomMin(), Bottom().GetMinValue());
    (void)RunEventLoopUntil([&] { return chart->m_pCursor->GetPixelPosition() == Bottom().ValueToScreen(300.0); }, 5s);
    EXPECT_EQ(chart->m_pCursor->GetPixelPosition(), Bottom().ValueToScreen(300.0));
    EXPECT_EQ(chart->m_pCursor->GetPosition(), 300.0);

    // Over the Left axis band only the top of the range moves.
    const ChartRect band = Left().GetAxisRect();
    const double top = Left().GetMaxValue();
    const double bottom = Left().GetMinValue();
    // A notch of -120 over the Left axis band keeps the minimum and stretches the span by 5%
    // upward.
    Wheel(ChartPoint{(band.left + band.right) / 2, centre.y}, -120);
    EXPECT_EQ(Left().GetMinValue(), bottom);
    EXPECT_NEAR(Left().GetMaxValue(), bottom + (top - bottom) * 1.05, 1e-6);
}

TEST_F(TWChartCtrlGestureTest, ClickZoomModesZoomAboutTheClickWithTheirMagnifier)
{
    chart->SetMouseMode(ChartMouseMode::ClickZoomIn);
    const ChartPoint point = PlotCentre();
    const double vx = Bottom().ScreenToValue(point.x);
    MoveTo(point);
    EXPECT_EQ(chart->GetPointerShape(), ChartPointerShape::ZoomIn);
    EXPECT_TRUE(chart->GetCursor().IsOk());
    Press();
    Release();
    // A click zoom-in moves each end 30% toward the clicked value. If vx were 650, the range would
    // become 335..965. The new range also becomes the recover range.
    EXPECT_NEAR(Bottom().GetMinValue(), 200.0 + 0.3 * (vx - 200.0), kTolerance);
    EXPECT_NEAR(Bottom().GetMaxValue(), 1100.0 - 0.3 * (1100.0 - vx), kTolerance);
    EXPECT_EQ(Bottom().GetUnzoomMax(), Bottom().GetMaxValue());
    EXPECT_EQ(chart->GetMouseMode(), ChartMouseMode::ClickZoomIn);
    // The click neither moved the cursor nor left a zoom rectangle.
    EXPECT_EQ(chart->m_pCursor->GetPosition(), 300.0);
    EXPECT_FALSE(chart->IsZoomRectShown());

    chart->SetMouseMode(ChartMouseMode::ClickZoomOut);
    // The pointer moves one pixel so the chart receives a move event and updates the pointer shape
    // for the new mode.
    MoveTo(ChartPoint{point.x + 1, point.y});
    EXPECT_EQ(chart->GetPointerShape(), ChartPointerShape::ZoomOut);
}

TEST_F(TWChartCtrlGestureTest, ClickInThePlotMovesTheCursor)
{
    const ChartPoint point{Bottom().ValueToScreen(700.0), PlotCentre().y};
    const double value = Bottom().ScreenToValue(point.x);
    // Dragging from a point to the same point is a plain click. The cursor moves to the clicked
    // value and the axes are left alone.
    Drag(point, point);
    EXPECT_NEAR(chart->m_pCursor->GetPosition(), value, kTolerance);
    EXPECT_EQ(Bottom().GetMinValue(), 200.0);
}

TEST_F(TWChartCtrlGestureTest, BottomBandDragZoomsAboutTheCursor)
{
    const ChartRect band = Bottom().GetAxisRect();
    const int y = (band.top + band.bottom) / 2;
    const int x = PlotCentre().x;
    MoveTo(ChartPoint{x, y});
    EXPECT_EQ(chart->GetPointerShape(), ChartPointerShape::SizeLeftRight);
    Press();
    // The first one-pixel move records where the drag starts. The next move goes 8 pixels right.
    MoveTo(ChartPoint{x, y + 1});  // remembers where the drag starts
    MoveTo(ChartPoint{x + 8, y + 1});
    Release();
    // The band drag zooms 20% toward the cursor at 300 nm, not toward the pointer, giving
    // 220..940.
    EXPECT_NEAR(Bottom().GetMinValue(), 200.0 + 0.2 * (300.0 - 200.0), kTolerance);
    EXPECT_NEAR(Bottom().GetMaxValue(), 1100.0 - 0.2 * (1100.0 - 300.0), kTolerance);
}

TEST_F(TWChartCtrlGestureTest, LockedMouseIgnoresClicksAndDragsButNotTheWheel)
{
    // With the mouse locked, the drag changes neither the range nor the cursor and takes no
    // capture, but the wheel still zooms.
    chart->m_bMouseLocked = true;
    const ChartRect plot = chart->GetPlottingRect();
    Drag(ChartPoint{plot.left + 100, plot.top + 60}, ChartPoint{plot.left + 400, plot.top + 300});
    EXPECT_EQ(Bottom().GetMinValue(), 200.0);
    EXPECT_EQ(Bottom().GetMaxValue(), 1100.0);
    EXPECT_EQ(chart->m_pCursor->GetPosition(), 300.0);
    EXPECT_FALSE(chart->HasCapture());
    Wheel(PlotCentre(), 120);
    EXPECT_GT(Bottom().GetMinValue(), 200.0);
}

TEST_F(TWChartCtrlGestureTest, LostCaptureEndsTheDrag)
{
    const ChartRect plot = chart->GetPlottingRect();
    MoveTo(ChartPoint{plot.left + 100, plot.top + 60});
    Press();
    MoveTo(ChartPoint{plot.left + 300, plot.top + 200});
    ASSERT_TRUE(chart->IsZoomRectShown());
    // The platform tells the chart that the mouse was taken away (as another program grabbing
    // it would): the chart drops the rectangle, and the release that follows zooms nothing.
    wxMouseCaptureLostEvent lost(chart->GetId());
    lost.SetEventObject(chart);
    chart->ProcessWindowEvent(lost);
    // Events that the chart posts while handling the lost capture are run here, before the checks.
    HandlePostedEvents();
    EXPECT_FALSE(chart->IsZoomRectShown());
    EXPECT_FALSE(chart->HasCapture());
    Release();
    EXPECT_EQ(Bottom().GetMinValue(), 200.0);
}

TEST_F(TWChartCtrlGestureTest, TooltipShowsTheLegendEntryUnderThePointer)
{
    // With refresh off, adding the serie and its points causes one redraw after refresh is enabled
    // again, not one per call.
    chart->EnableRefresh(false);
    ASSERT_TRUE(chart->AddSerie(L"C:\\Spectra\\Mercury argon lamp.data"));
    ASSERT_TRUE(chart->SetSeriePoints(L"C:\\Spectra\\Mercury argon lamp.data", wavelengths, counts));
    chart->EnableRefresh(true);
    RunEventLoopFor(50ms);
    const CChartLegend& legend = *chart->GetLegend();
    ASSERT_EQ(legend.GetEntryCount(), 2u);
    const ChartRect box = legend.GetRect();
    const int x = (box.left + box.right) / 2;
    // Two pixels below a row's top, the pointer is over that legend row, and the tip shows that
    // serie's full name. Over the plot the tip is empty.
    MoveTo(ChartPoint{x, legend.GetRowTops()[1] + 2});
    EXPECT_EQ(chart->GetTipText(), L"C:\\Spectra\\Mercury argon lamp.data");
    MoveTo(ChartPoint{x, legend.GetRowTops()[0] + 2});
    EXPECT_EQ(chart->GetTipText(), L"Spectrum");
    MoveTo(PlotCentre());
    EXPECT_EQ(chart->GetTipText(), L"");
}

TEST_F(TWChartCtrlGestureTest, SerieTableAndLookupsFollowTheHandOver)
{
    ASSERT_EQ(chart->GetSerieBuffers().size(), 1u);
    const ChartSerieBuffer& buffer = chart->GetSerieBuffers().front();
    EXPECT_EQ(buffer.count, kPoints);
    const double x = wavelengths[1000];
    // x is an exact sample wavelength, so both lookups must return that sample's count exactly.
    EXPECT_EQ(CTWChartCtrl::GetValueAtX(buffer.Y, x, buffer.count, buffer.X), counts[1000]);
    const auto* serie = dynamic_cast<const CChartXYSerie*>(chart->FindSerie(L"Spectrum"));
    ASSERT_NE(serie, nullptr);
    EXPECT_EQ(CTWChartCtrl::GetSerieValueAtX(x, *serie), counts[1000]);
    // 3701 is one more than kPoints. The chart rejects these points and the serie keeps its
    // original 3700.
    const std::vector<double> tooMany(3701, 1.0);
    EXPECT_FALSE(chart->SetSeriePoints(L"Spectrum", tooMany, tooMany));
    EXPECT_EQ(serie->GetPointsCount(), static_cast<unsigned>(kPoints));
    // Removing the only serie empties the buffer table and makes the name lookup return null.
    EXPECT_TRUE(chart->RemoveSerie(L"Spectrum"));
    EXPECT_TRUE(chart->GetSerieBuffers().empty());
    EXPECT_EQ(chart->FindSerie(L"Spectrum"), nullptr);
}
