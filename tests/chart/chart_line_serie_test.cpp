/*
 * Exercises CChartLineSerie against a recording canvas. It covers which points are drawn for a
 * visible x range, how values map to pixels, how points sharing a pixel or holding NaN are
 * dropped, and the shadow, smoothing and legend-symbol drawing. It also checks incremental drawing
 * of added points, hit testing, mouse-listener dispatch and point objects. The shared fixture
 * supplies the host, axes, canvas and helpers. Judging from the expected pixels, the plot runs
 * from x 60 to 560 and from y 420 up to 20 for the default ranges.
 */
#include "chart/chart_line_serie.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_point_object.h"
#include "chart_serie_fixture.h"

namespace {

using ChartLineSerieTest = ChartSerieFixture;

// Expects exactly one recorded polyline and returns the first one. It uses EXPECT rather than
// ASSERT, so the test goes on checking after a count mismatch.
const ChartCanvasOp& OnlyPolyline(const CChartRecordingCanvas& canvas)
{
    const auto polylines = canvas.GetOps(ChartCanvasOpKind::Polyline);
    EXPECT_EQ(polylines.size(), 1u);
    return *polylines.front();
}

// Records every event and point index the serie forwards, so a test can tell which mouse events
// reached the listener.
class RecordingListener final : public IChartSeriesMouseListener {
public:
    void OnMouseEventSeries(ChartMouseEvent event, ChartPoint, CChartSerie&, int pointIndex) override
    {
        events.push_back(event);
        indices.push_back(pointIndex);
    }
    std::vector<ChartMouseEvent> events;
    std::vector<int> indices;
};

// Appends each index it is drawn at to a vector owned by the test. That vector must outlive the
// object.
class CountingPointObject final : public CChartPointObject {
public:
    explicit CountingPointObject(std::vector<unsigned>& drawn) : m_drawn(drawn) {}
    // Draws nothing itself. Recording the index is enough to show the order in which the serie
    // calls point objects.
    void Draw(CChartCanvas&, unsigned pointIndex) override { m_drawn.push_back(pointIndex); }

private:
    std::vector<unsigned>& m_drawn;
};

} // namespace

TEST_F(ChartLineSerieTest, DrawsOnePointBeyondEachEdgeOfTheVisibleRange)
{
    const std::vector<double> xs = Ramp(100);
    const auto serie = MakeSerie<CChartLineSerie>(xs, xs);
    serie->SetColor(ChartRgb(255, 0, 0));
    SetRanges(10, 20, 0, 100);
    serie->DrawAll(canvas);
    const ChartCanvasOp& line = OnlyPolyline(canvas);
    // the bisection edges are 10 and 21; one more point on each side
    EXPECT_EQ(line.points.front(), PixelOf(9, 9));
    EXPECT_EQ(line.points.back(), PixelOf(22, 22));
    EXPECT_LT(line.points.front().x, host.plot.left);
    EXPECT_GT(line.points.back().x, host.plot.right);
    // Points 9 through 22 inclusive give 14 points.
    EXPECT_EQ(line.points.size(), 14u);
    EXPECT_EQ(line.clip, serie->GetPlottingRect());
    EXPECT_EQ(line.pen, (ChartPen{ChartRgb(255, 0, 0), 1, ChartPenStyle::Solid}));
    // The serie remembers the last point it drew, which appending new points builds on.
    EXPECT_EQ(serie->GetLastDrawnIndex(), 22u);
    // The clip pushed for the curve has been popped again.
    EXPECT_EQ(canvas.GetClipDepth(), 0u);
}

TEST_F(ChartLineSerieTest, ACurveOfValuesNearTheEndsOfTheDoublesIsDrawnAcrossThePlot)
{
    const std::vector<double> xs{400.0, 450.0, 500.0};
    const std::vector<double> ys{-1e308, 1e308, -1e308};
    const auto serie = MakeSerie<CChartLineSerie>(xs, ys);
    // The span of this y range, 2.4e308, is beyond the largest double. The pixels still come out
    // proportional: 1e308 lies 2.2 / 2.4 of the way up 400 pixels, which is 366.67 and truncates
    // to 366.
    SetRanges(400, 500, -1.2e308, 1.2e308);
    serie->DrawAll(canvas);
    const ChartCanvasOp& line = OnlyPolyline(canvas);
    ASSERT_EQ(line.points.size(), 3u);
    EXPECT_EQ(line.points[0], (ChartPoint{60, 420 - 33}));
    EXPECT_EQ(line.points[1], (ChartPoint{310, 420 - 366}));
    EXPECT_EQ(line.points[2], (ChartPoint{560, 420 - 33}));
}

TEST_F(ChartLineSerieTest, EveryPointInsideTheRangeIsDrawnAtAnyRangeEdge)
{
    // Forty points 2.5 apart from 400 to 497.5. Range starts step by 1.25, so the range edges fall
    // both on points and between them, including before and after the data.
    const std::vector<double> xs = Ramp(40, 400.0, 2.5);
    const auto serie = MakeSerie<CChartLineSerie>(xs, xs);
    for (double from = 390.0; from <= 510.0; from += 1.25) {
        for (const double width : {0.5, 2.5, 7.0, 40.0, 200.0}) {
            SCOPED_TRACE(testing::Message() << "range " << from << " .. " << from + width);
            SetRanges(from, from + width, 0, 1000);
            unsigned first = 0;
            unsigned last = 0;
            ASSERT_TRUE(serie->GetVisiblePoints(first, last));
            ASSERT_LE(first, last);
            // This mirrors the serie's one extra point on each side, clamped at the array ends.
            const unsigned drawnFirst = first > 0 ? first - 1 : 0;
            const unsigned drawnLast = last + 1 < xs.size() ? last + 1 : last;
            for (unsigned i = 0; i < xs.size(); ++i) {
                if (xs[i] >= from && xs[i] <= from + width) {
                    EXPECT_GE(i, drawnFirst);
                    EXPECT_LE(i, drawnLast);
                }
            }
            // the curve reaches both plot borders whenever there is data beyond them
            EXPECT_TRUE(drawnFirst == 0 || xs[drawnFirst] <= from);
            EXPECT_TRUE(drawnLast == xs.size() - 1 || xs[drawnLast] >= from + width);
        }
    }
}

TEST_F(ChartLineSerieTest, PointsOnTheSamePixelAreDropped)
{
    // 3700 points across 500 pixels means about 7 points per pixel column.
    const std::vector<double> xs = Ramp(3700);
    std::vector<double> flat(3700, 50.0);
    const auto serie = MakeSerie<CChartLineSerie>(xs, flat);
    SetRanges(0, 3699, 0, 100);
    serie->DrawAll(canvas);
    // one point per pixel column of the 500-pixel plot, both ends included
    EXPECT_EQ(OnlyPolyline(canvas).points.size(), 501u);

    canvas.ClearOps();
    std::vector<double> wavy;
    for (int i = 0; i < 3700; ++i) {
        wavy.push_back(50.0 + 40.0 * std::sin(i * 0.05));
    }
    const auto noisy = MakeSerie<CChartLineSerie>(xs, wavy);
    noisy->DrawAll(canvas);
    const auto polylines = canvas.GetOps(ChartCanvasOpKind::Polyline);
    ASSERT_EQ(polylines.size(), 1u);
    const std::vector<ChartPoint>& points = polylines[0]->points;
    EXPECT_LT(points.size(), 3700u);
    EXPECT_EQ(points.front(), PixelOf(0, wavy.front()));
    EXPECT_EQ(points.back(), PixelOf(3699, wavy.back()));
    // No two consecutive points are identical, and x never goes backwards.
    for (std::size_t i = 1; i < points.size(); ++i) {
        ASSERT_NE(points[i], points[i - 1]);
        ASSERT_GE(points[i].x, points[i - 1].x);
    }
    // the peaks survive: the highest and lowest mapped pixels are in the polyline
    int top = host.plot.bottom;
    int bottomMost = host.plot.top;
    for (const double y : wavy) {
        top = std::min(top, left.ValueToScreen(y));
        bottomMost = std::max(bottomMost, left.ValueToScreen(y));
    }
    const auto [lowest, highest] = std::minmax_element(points.begin(), points.end(),
                                                       [](ChartPoint a, ChartPoint b) { return a.y < b.y; });
    EXPECT_EQ(lowest->y, top);
    EXPECT_EQ(highest->y, bottomMost);
}

TEST_F(ChartLineSerieTest, NeedsTwoPointsAndAVisibleSerie)
{
    // One point cannot make a line, so nothing is drawn.
    const auto single = MakeSerie<CChartLineSerie>({50}, {50});
    single->DrawAll(canvas);
    EXPECT_EQ(canvas.CountOps(ChartCanvasOpKind::Polyline), 0u);

    const auto pair = MakeSerie<CChartLineSerie>({10, 90}, {10, 90});
    pair->DrawAll(canvas);
    EXPECT_EQ(OnlyPolyline(canvas).points, (std::vector<ChartPoint>{PixelOf(10, 10), PixelOf(90, 90)}));

    canvas.ClearOps();
    // A hidden serie draws nothing through either path and reports no x or y extent.
    pair->SetVisible(false);
    pair->DrawAll(canvas);
    pair->DrawNewPoints(canvas);
    EXPECT_TRUE(canvas.GetOps().empty());
    double lo = 0;
    double hi = 0;
    EXPECT_FALSE(pair->GetSerieYMinMax(lo, hi));
    EXPECT_FALSE(pair->GetSerieXMinMax(lo, hi));

    // An empty serie has no visible range and no y extent.
    const auto empty = MakeSerie<CChartLineSerie>({}, {});
    unsigned first = 0;
    unsigned last = 0;
    EXPECT_FALSE(empty->GetVisiblePoints(first, last));
    EXPECT_FALSE(empty->GetSerieYMinMax(lo, hi));
}

TEST_F(ChartLineSerieTest, NaNPointsAreLeftOutOfTheCurve)
{
    const double nan = std::nan("");
    const auto serie = MakeSerie<CChartLineSerie>({10, 20, 30, 40}, {10, nan, 30, 40});
    serie->DrawAll(canvas);
    // The NaN point is skipped and the curve joins its neighbours directly.
    EXPECT_EQ(OnlyPolyline(canvas).points,
              (std::vector<ChartPoint>{PixelOf(10, 10), PixelOf(30, 30), PixelOf(40, 40)}));
}

TEST_F(ChartLineSerieTest, ShadowIsDrawnFirstAndOffset)
{
    const auto serie = MakeSerie<CChartLineSerie>({10, 50, 90}, {10, 80, 20});
    serie->SetShadow(true);
    ASSERT_TRUE(serie->SetWidth(3));
    // A negative width is rejected, and both polylines keep width 3.
    EXPECT_FALSE(serie->SetWidth(-1));
    serie->SetPenStyle(ChartPenStyle::Dash);
    serie->SetColor(ChartRgb(0, 0, 255));
    serie->DrawAll(canvas);
    const auto polylines = canvas.GetOps(ChartCanvasOpKind::Polyline);
    ASSERT_EQ(polylines.size(), 2u);
    // The shadow is drawn first, in grey, with the serie's width and style.
    EXPECT_EQ(polylines[0]->pen, (ChartPen{ChartRgb(150, 150, 150), 3, ChartPenStyle::Dash}));
    EXPECT_EQ(polylines[1]->pen, (ChartPen{ChartRgb(0, 0, 255), 3, ChartPenStyle::Dash}));
    ASSERT_EQ(polylines[0]->points.size(), polylines[1]->points.size());
    for (std::size_t i = 0; i < polylines[0]->points.size(); ++i) {
        // It is offset 2 pixels right and 2 down from the curve.
        EXPECT_EQ(polylines[0]->points[i].x, polylines[1]->points[i].x + 2);
        EXPECT_EQ(polylines[0]->points[i].y, polylines[1]->points[i].y + 2);
    }
}

TEST_F(ChartLineSerieTest, PeakMarkerSerieAsksTheChartForItsAnnotations)
{
    const auto plain = MakeSerie<CChartLineSerie>({10, 90}, {10, 90});
    const auto marked = MakeSerie<CChartLineSerie>({10, 90}, {10, 90});
    marked->SetPeakMarker(true);
    plain->DrawAll(canvas);
    marked->DrawAll(canvas);
    // Only the serie with the peak marker set asks the host for annotations.
    EXPECT_EQ(host.annotatedSeries, std::vector<const CChartSerie*>{marked.get()});
}

TEST_F(ChartLineSerieTest, AddedPointsAreDrawnIncrementally)
{
    CChartRecordingCanvas memory;
    // Incremental drawing goes to the host's memory canvas, not to the canvas passed by the test.
    host.memoryCanvas = &memory;
    const auto serie = MakeSerie<CChartLineSerie>({}, {});
    serie->AddPoint(10, 10);
    serie->AddPoint(20, 30);
    serie->AddPoint(15, 40); // ordered insertion puts it between the two
    // Each added point invalidates once. Drawing is disabled and re-enabled around each add,
    // giving three false/true pairs.
    EXPECT_EQ(host.invalidateCount, 3);
    EXPECT_EQ(host.enableCalls, (std::vector<bool>{false, true, false, true, false, true}));
    const auto polylines = memory.GetOps(ChartCanvasOpKind::Polyline);
    // The first add has a single point and draws nothing. The third point is inserted between the
    // other two, so its segment runs from it to the point after it.
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0]->points, (std::vector<ChartPoint>{PixelOf(10, 10), PixelOf(20, 30)}));
    EXPECT_EQ(polylines[1]->points, (std::vector<ChartPoint>{PixelOf(15, 40), PixelOf(20, 30)}));
    EXPECT_EQ(polylines[1]->clip, host.plot);
    // The inserted point is at index 2 after the three adds.
    EXPECT_EQ(serie->GetLastDrawnIndex(), 2u);
}

TEST_F(ChartLineSerieTest, NewPointsAreNotLimitedInNumber)
{
    // Points 0.02 apart are 0.1 pixel apart, so many share a pixel. Yet all 5000 are kept, which
    // shows new-point drawing does no pixel thinning.
    const std::vector<double> xs = Ramp(5000, 0.0, 0.02);
    const auto serie = MakeSerie<CChartLineSerie>(xs, xs);
    serie->DrawNewPoints(canvas);
    EXPECT_EQ(OnlyPolyline(canvas).points.size(), 5000u);
    EXPECT_EQ(serie->GetLastDrawnIndex(), 4999u);
}

TEST_F(ChartLineSerieTest, SmoothCurveRunsThroughTheKnots)
{
    const auto serie = MakeSerie<CChartLineSerie>({10, 30, 50, 70, 90}, {10, 60, 20, 80, 40});
    serie->SetSmooth(true);
    serie->DrawAll(canvas);
    const ChartCanvasOp& curve = OnlyPolyline(canvas);
    // Five knots give segments between the first and the fourth knot, so 3 × 16 + 1 = 49 points.
    // The knots land at indices 0, 16, 32 and 48.
    ASSERT_EQ(curve.points.size(), 3u * 16u + 1u); // first to second-to-last point, 16 lines a segment
    EXPECT_EQ(curve.points.front(), PixelOf(10, 10));
    EXPECT_EQ(curve.points[16], PixelOf(30, 60));
    EXPECT_EQ(curve.points[32], PixelOf(50, 20));
    EXPECT_EQ(curve.points.back(), PixelOf(70, 80));

    canvas.ClearOps();
    const auto pair = MakeSerie<CChartLineSerie>({10, 90}, {10, 90});
    pair->SetSmooth(true);
    // A smoothed serie with only two points draws nothing.
    pair->DrawAll(canvas);
    EXPECT_EQ(canvas.CountOps(ChartCanvasOpKind::Polyline), 0u);
}

TEST_F(ChartLineSerieTest, LegendIsAThickLineAcrossTheSymbol)
{
    const auto serie = MakeSerie<CChartLineSerie>({10, 90}, {10, 90});
    const ChartRect symbol{2, 5, 18, 22};
    // With no name the legend symbol is not drawn.
    serie->DrawLegend(canvas, symbol);
    EXPECT_TRUE(canvas.GetOps().empty());
    serie->SetName(L"C:\\data\\lamp.data");
    ASSERT_TRUE(serie->SetWidth(2));
    serie->DrawLegend(canvas, symbol);
    const auto lines = canvas.GetOps(ChartCanvasOpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The line crosses the full symbol width at half its height, (5 + 22) / 2 = 13.
    EXPECT_EQ(lines[0]->points, (std::vector<ChartPoint>{{2, 13}, {18, 13}}));
    // The legend pen is twice the serie width: 2 becomes 4.
    EXPECT_EQ(lines[0]->pen.widthPx, 4);
}

TEST_F(ChartLineSerieTest, HitTestFindsTheCurveAndItsPoints)
{
    const auto serie = MakeSerie<CChartLineSerie>({0, 100}, {0, 100}); // (60, 420) to (560, 20)
    struct Case {
        ChartPoint point;
        bool isOn;
        int index;
    };
    const Case cases[] = {
        {{310, 220}, true, -1}, {{312, 221}, true, -1}, {{62, 418}, true, 0}, {{557, 22}, true, 1},
        {{310, 100}, false, -1}, {{40, 436}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.point.x << ", " << c.point.y);
        int index = 99;
        EXPECT_EQ(serie->IsPointOnSerie(c.point, index), c.isOn);
        EXPECT_EQ(index, c.index);
    }
    serie->SetVisible(false);
    int index = 99;
    EXPECT_FALSE(serie->IsPointOnSerie({310, 220}, index));
    // A hidden serie misses and sets the index to -1.
    EXPECT_EQ(index, -1);
}

TEST_F(ChartLineSerieTest, MouseEventsReachOnlyAListenerThatWantsThem)
{
    const auto serie = MakeSerie<CChartLineSerie>({0, 100}, {0, 100});
    // With no listener, even a hit on a point is not handled.
    EXPECT_FALSE(serie->OnMouseEvent(ChartMouseEvent::LeftButtonDown, {310, 220}));
    RecordingListener listener;
    serie->SetMouseListener(&listener);
    EXPECT_TRUE(serie->OnMouseEvent(ChartMouseEvent::LeftButtonDown, {62, 418}));
    // A move over a point is not forwarded, and a button-up away from the curve is ignored.
    EXPECT_FALSE(serie->OnMouseEvent(ChartMouseEvent::Move, {62, 418}));
    EXPECT_FALSE(serie->OnMouseEvent(ChartMouseEvent::LeftButtonUp, {310, 100}));
    EXPECT_EQ(listener.events, std::vector<ChartMouseEvent>{ChartMouseEvent::LeftButtonDown});
    EXPECT_EQ(listener.indices, std::vector<int>{0});
}

TEST_F(ChartLineSerieTest, PointObjectsAreDrawnInIndexOrder)
{
    const auto serie = MakeSerie<CChartLineSerie>({0, 50, 100}, {0, 50, 100});
    std::vector<unsigned> drawn;
    serie->AddPointObject(2, std::make_unique<CountingPointObject>(drawn));
    // Objects are added out of order but drawn by ascending point index.
    serie->AddPointObject(0, std::make_unique<CountingPointObject>(drawn));
    serie->DrawPointObjects(canvas);
    EXPECT_EQ(drawn, (std::vector<unsigned>{0, 2}));
    // Clearing the serie also removes its point objects.
    serie->ClearSerie();
    drawn.clear();
    serie->DrawPointObjects(canvas);
    EXPECT_TRUE(drawn.empty());
}
