/*
 * Draws CChartPointsSerie markers onto the fixture's recording canvas and checks the recorded ops
 * against PixelOf positions. The cases cover one marker per visible point, rectangle and triangle
 * shapes with a shadow, incremental drawing to the host's memory canvas, hit testing and the
 * legend symbol.
 */
#include "chart/chart_points_serie.h"

#include <vector>

#include <gtest/gtest.h>

#include "chart_serie_fixture.h"

namespace {

using ChartPointsSerieTest = ChartSerieFixture;

// Builds a square of side 2 * half around center; with half 2, a marker at (100, 50) spans (98,
// 48) to (102, 52).
ChartRect Around(ChartPoint center, int half)
{
    return ChartRect{center.x - half, center.y - half, center.x + half, center.y + half};
}

} // namespace

TEST_F(ChartPointsSerieTest, DrawsOneMarkerPerVisiblePointWithoutWidening)
{
    const std::vector<double> xs = Ramp(10, 0.0, 10.0); // 0 .. 90
    const auto serie = MakeSerie<CChartPointsSerie>(xs, xs);
    serie->SetColor(ChartRgb(0, 150, 0));
    SetRanges(20, 50, 0, 100);
    unsigned first = 0;
    unsigned last = 0;
    ASSERT_TRUE(serie->GetVisiblePoints(first, last));
    serie->DrawAll(canvas);
    const auto markers = canvas.GetOps(ChartCanvasOpKind::Ellipse);
    // There are exactly last - first + 1 markers, so no point outside the visible X range of 20 to
    // 50 is added on either side, and the last-drawn index ends one past last.
    ASSERT_EQ(markers.size(), last - first + 1);
    EXPECT_EQ(markers.front()->rect, Around(PixelOf(xs[first], xs[first]), 2));
    EXPECT_EQ(markers.front()->brush, (ChartBrush{ChartRgb(0, 150, 0), ChartBrushStyle::Solid}));
    EXPECT_EQ(markers.front()->pen, (ChartPen{kChartBlack, 1, ChartPenStyle::Solid}));
    EXPECT_EQ(markers.front()->clip, serie->GetPlottingRect());
    EXPECT_EQ(serie->GetLastDrawnIndex(), last + 1);
}

TEST_F(ChartPointsSerieTest, ShapesAndShadow)
{
    const auto serie = MakeSerie<CChartPointsSerie>({50}, {50});
    const ChartPoint center = PixelOf(50, 50);
    // A width of 8 and a height of 6 give half-sizes of 4 and 3 around the centre.
    serie->SetPointSize(8, 6);
    serie->SetPointType(PointShape::Rectangle);
    serie->DrawAll(canvas);
    const auto rectangles = canvas.GetOps(ChartCanvasOpKind::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0]->rect, (ChartRect{center.x - 4, center.y - 3, center.x + 4, center.y + 3}));

    canvas.ClearOps();
    serie->SetPointType(PointShape::Triangle);
    serie->SetShadow(true);
    serie->DrawAll(canvas);
    // With a shadow, each triangle is drawn twice: first in grey, shifted 2 pixels right and down,
    // then in place with its apex on top.
    const auto triangles = canvas.GetOps(ChartCanvasOpKind::Polygon);
    ASSERT_EQ(triangles.size(), 2u);
    EXPECT_EQ(triangles[0]->brush.color, ChartRgb(150, 150, 150));
    EXPECT_EQ(triangles[1]->points, (std::vector<ChartPoint>{{center.x - 4, center.y + 3},
                                                             {center.x + 4, center.y + 3},
                                                             {center.x, center.y - 3}}));
    EXPECT_EQ(triangles[0]->points[0], (ChartPoint{center.x - 4 + 2, center.y + 3 + 2}));
}

TEST_F(ChartPointsSerieTest, NewPointsContinueFromTheLastDrawnOne)
{
    CChartRecordingCanvas memory;
    // With a memory canvas, AddPoint draws each new point at once, so two additions leave two
    // ellipses and a last-drawn index of 2.
    host.memoryCanvas = &memory;
    const auto serie = MakeSerie<CChartPointsSerie>({}, {});
    serie->AddPoint(10, 10);
    serie->AddPoint(20, 20);
    EXPECT_EQ(memory.CountOps(ChartCanvasOpKind::Ellipse), 2u);
    EXPECT_EQ(serie->GetLastDrawnIndex(), 2u);
    serie->ClearSerie();
    EXPECT_EQ(serie->GetPointsCount(), 0u);
    EXPECT_EQ(serie->GetLastDrawnIndex(), 0u);
}

TEST_F(ChartPointsSerieTest, HitTestLeavesOutTheLastVisiblePoint)
{
    const auto serie = MakeSerie<CChartPointsSerie>({10, 50, 90}, {10, 50, 90});
    int index = 99;
    // Offsets of 5 pixels on both axes still hit, while 6 pixels along X alone misses, so the
    // tolerance is a square rather than a circle; a miss sets index to -1.
    EXPECT_TRUE(serie->IsPointOnSerie({PixelOf(50, 50).x + 5, PixelOf(50, 50).y - 5}, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(serie->IsPointOnSerie({PixelOf(50, 50).x + 6, PixelOf(50, 50).y}, index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(serie->IsPointOnSerie(PixelOf(90, 90), index));
}

TEST_F(ChartPointsSerieTest, LegendSymbolIsCentredWhenTheRectangleIsLarger)
{
    const auto serie = MakeSerie<CChartPointsSerie>({50}, {50});
    serie->SetName(L"standards");
    serie->DrawLegend(canvas, ChartRect{2, 5, 18, 22});
    serie->SetPointSize(20, 20);
    serie->DrawLegend(canvas, ChartRect{2, 5, 18, 22});
    const auto ellipses = canvas.GetOps(ChartCanvasOpKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    // The 16 x 17 rectangle centres the small default symbol, and once the symbol is 20 x 20 it is
    // drawn to fill the rectangle.
    EXPECT_EQ(ellipses[0]->rect, (ChartRect{7, 11, 12, 16}));
    EXPECT_EQ(ellipses[1]->rect, (ChartRect{2, 5, 18, 22}));
}
