/*
 * Tests the serie base through line series on the fixture's axes. It covers ids drawn from one
 * counter shared by all hosts, the defaults and which setters redraw, the visible point range and
 * extremes for each ordering, and the refusal of arrays of different lengths. It also covers
 * clearing, and leaving the axes on destruction. Each test resets no state except the id counter,
 * which is reset only where the ids are checked.
 */
#include "chart/chart_serie.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_line_serie.h"
#include "chart_serie_fixture.h"

namespace {

using ChartSerieTest = ChartSerieFixture;

} // namespace

TEST_F(ChartSerieTest, IdsCountAcrossAllChartsAndAreNeverReused)
{
    // The counter is global, so it is reset to make the ids predictable; series on either host
    // draw from it.
    CChartSerie::ResetSerieIdCounter(0);
    CChartTestHost otherChart;
    std::vector<std::unique_ptr<CChartLineSerie>> series;
    for (int i = 0; i < 101; ++i) {
        series.push_back(std::make_unique<CChartLineSerie>(i % 2 == 0 ? &host : &otherChart));
    }
    EXPECT_EQ(series.front()->GetSerieId(), 0u);
    EXPECT_EQ(series.back()->GetSerieId(), 100u);
    series.clear();
    // Destroying the 101 series frees no ids, so the next one gets 101 and the counter moves on to
    // 102.
    EXPECT_EQ(CChartLineSerie(&host).GetSerieId(), 101u);
    EXPECT_EQ(CChartSerie::GetNextSerieId(), 102u);
}

TEST_F(ChartSerieTest, DefaultsAndRedrawingSetters)
{
    CChartLineSerie serie(&host);
    EXPECT_TRUE(serie.IsVisible());
    EXPECT_FALSE(serie.HasShadow());
    EXPECT_FALSE(serie.HasPeakMarker());
    EXPECT_EQ(serie.GetColor(), kChartBlack);
    EXPECT_EQ(serie.GetShadowColor(), ChartRgb(150, 150, 150));
    EXPECT_EQ(serie.GetShadowDepth(), 2);
    EXPECT_EQ(serie.GetWidth(), 1);
    EXPECT_EQ(serie.GetPenStyle(), ChartPenStyle::Solid);
    EXPECT_TRUE(serie.IsNotifiedOnClick());
    EXPECT_FALSE(serie.IsNotifiedOnMove());
    EXPECT_EQ(serie.GetPointsArray().GetOrdering(), PointsOrdering::ByX);
    const int before = host.refreshCount;
    serie.SetName(L"spectrum");
    serie.SetColor(ChartRgb(255, 0, 0));
    // SetName and SetColor each refresh the host once.
    EXPECT_EQ(host.refreshCount, before + 2);
    EXPECT_EQ(serie.GetName(), L"spectrum");
}

TEST_F(ChartSerieTest, VisibleExtremesLeaveOutTheLastBisectedPoint)
{
    const auto serie = MakeSerie<CChartLineSerie>(Ramp(10), {5, 1, 2, 3, 4, 100, -50, 7, 8, 9});
    // With X 0 to 9 and an X range of 0 to 5, the visible range runs from index 0 to index 6, one
    // point past X 5. Y extremes are taken over indexes 0 to 5 only (5,1,2,3,4,100), giving 1 and
    // 100, so the -50 at index 6 is left out.
    SetRanges(0, 5, 0, 1);
    unsigned first = 0;
    unsigned last = 0;
    ASSERT_TRUE(serie->GetVisiblePoints(first, last));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 6u);
    double lo = 0;
    double hi = 0;
    ASSERT_TRUE(serie->GetVisibleYMinMax(lo, hi));
    EXPECT_EQ(lo, 1.0);
    EXPECT_EQ(hi, 100.0);
    // The whole serie's extremes include every point, so the minimum is -50.
    ASSERT_TRUE(serie->GetSerieYMinMax(lo, hi));
    EXPECT_EQ(lo, -50.0);
    // only an X-ordered serie has visible Y extremes, only a Y-ordered one visible X extremes
    EXPECT_FALSE(serie->GetVisibleXMinMax(lo, hi));
    serie->SetPointsOrdering(PointsOrdering::ByY);
    EXPECT_FALSE(serie->GetVisibleYMinMax(lo, hi));
    // For a serie ordered by Y, the vertical range 0 to 5 decides which points are visible.
    SetRanges(0, 100, 0, 5);
    ASSERT_TRUE(serie->GetVisibleXMinMax(lo, hi));
    // An unordered serie counts all ten points as visible, 0 to 9.
    serie->SetPointsOrdering(PointsOrdering::None);
    EXPECT_TRUE(serie->GetVisiblePoints(first, last));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 9u);
}

TEST_F(ChartSerieTest, SetPointsRefusesArraysOfDifferentLength)
{
    const auto serie = MakeSerie<CChartLineSerie>({1, 2, 3}, {4, 5, 6});
    const std::vector<double> xs{1, 2};
    const std::vector<double> ys{1};
    EXPECT_FALSE(serie->SetPoints(xs, ys));
    EXPECT_EQ(serie->GetPointsCount(), 3u);
    // SetPoints neither redraws nor asks the axes
    const int before = host.refreshCount;
    // Arrays of equal length are accepted, here X used for both.
    EXPECT_TRUE(serie->SetPoints(xs, xs));
    EXPECT_EQ(host.refreshCount, before);
    EXPECT_TRUE(host.enableCalls.empty());
}

TEST_F(ChartSerieTest, ClearSerieEmptiesThePointsAndRefreshesTheAxesOnce)
{
    const auto serie = MakeSerie<CChartLineSerie>(Ramp(1500), Ramp(1500));
    // Drawing first sets a last drawn index, which the clear must reset.
    serie->DrawAll(canvas);
    serie->ClearSerie();
    EXPECT_EQ(serie->GetPointsCount(), 0u);
    // Clearing leaves a capacity of 1000, not the 1500 points held before.
    EXPECT_EQ(serie->GetPointsArray().GetCapacity(), 1000u);
    EXPECT_EQ(serie->GetLastDrawnIndex(), 0u);
    // Refresh is disabled and then enabled again, once each, around the clear.
    EXPECT_EQ(host.enableCalls, (std::vector<bool>{false, true}));
}

TEST_F(ChartSerieTest, DestroyedSerieLeavesItsAxes)
{
    {
        // The serie is registered on both axes; destroying it at the end of the scope removes it
        // from both.
        const auto serie = MakeSerie<CChartLineSerie>({1}, {1});
        EXPECT_EQ(bottom.GetSeries().size(), 1u);
        EXPECT_EQ(left.GetSeries().size(), 1u);
    }
    EXPECT_TRUE(bottom.GetSeries().empty());
    EXPECT_TRUE(left.GetSeries().empty());
}
