/*
 * Checks FindDashRuns, which splits dash boxes into runs and a rest list. A run is evenly spaced
 * one-pixel dashes along a line, reported with its area, dash length and pitch; the rest list
 * holds boxes that form no run. The first test feeds it the clipped dashes of real grids, and the
 * second feeds hand-made boxes that each break one condition of a run.
 */
#include "chart/chart_dash_runs.h"

#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_grid.h"

namespace {

// Turns a segment into the one-pixel box it covers. A segment with equal x becomes a box one pixel
// wide from its lower to its higher y. Any other segment is treated as horizontal: one pixel high
// at from.y, from its lower to its higher x.
ChartRect BoxOf(const ChartLineSegment& s)
{
    return s.from.x == s.to.x ? ChartRect{s.from.x, std::min(s.from.y, s.to.y), s.from.x + 1, std::max(s.from.y, s.to.y)}
                              : ChartRect{std::min(s.from.x, s.to.x), s.from.y, std::max(s.from.x, s.to.x), s.from.y + 1};
}

} // namespace

TEST(ChartDashRuns, EachGridLineIsOneRun)
{
    CChartGrid vertical;
    // Despite its variable name, this grid with SetHorizontal(true) yields the vertical runs at x
    // 30 and 75 checked below.
    vertical.SetHorizontal(true);
    vertical.AddTick(30);
    vertical.AddTick(75);
    CChartGrid horizontal;
    horizontal.SetHorizontal(false);
    horizontal.AddTick(50);
    const ChartRect plot{10, 10, 150, 130};
    std::vector<ChartRect> boxes;
    for (const CChartGrid* grid : {&vertical, &horizontal}) {
        for (const ChartLineSegment& dash : grid->GetDashes(plot)) {
            boxes.push_back(BoxOf(dash));
        }
    }
    std::vector<ChartDashRun> runs;
    std::vector<ChartRect> rest;
    FindDashRuns(boxes, runs, rest);
    EXPECT_TRUE(rest.empty());
    ASSERT_EQ(runs.size(), 3u);
    // Upwards from the plot's bottom: dashes of rows 127..129, 121..123, ... 13..15; rightwards
    // from its left edge 10..12, ... 148..150 (the clip cuts what lies past the plot).
    EXPECT_TRUE(runs[0].isVertical);
    EXPECT_EQ(runs[0].area, (ChartRect{30, 13, 31, 130}));
    EXPECT_EQ(runs[0].dashPx, 3);
    EXPECT_EQ(runs[0].pitchPx, 6);
    EXPECT_EQ(runs[1].area, (ChartRect{75, 13, 76, 130}));
    EXPECT_FALSE(runs[2].isVertical);
    EXPECT_EQ(runs[2].area, (ChartRect{10, 50, 151, 51}));
}

TEST(ChartDashRuns, IrregularAndShortSequencesStayRectangles)
{
    const std::vector<ChartRect> boxes{
        {5, 0, 6, 3},   {5, 6, 6, 9},                       // two dashes only
        {8, 0, 9, 3},   {8, 6, 9, 9},   {8, 13, 9, 16},     // pitch changes
        {0, 20, 2, 21}, {0, 30, 2, 31}, {0, 40, 2, 41},     // two pixels wide
        {0, 50, 0, 60},                                     // empty: dropped
        {20, 0, 21, 3}, {20, 6, 21, 9}, {20, 12, 21, 15},   // a run
        {40, 0, 41, 6}, {40, 6, 41, 12}, {40, 12, 41, 18},  // touching: no gap, no run
    };
    std::vector<ChartDashRun> runs;
    std::vector<ChartRect> rest;
    FindDashRuns(boxes, runs, rest);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].area, (ChartRect{20, 0, 21, 15}));
    // Eleven boxes land in rest, since each group that breaks a rule keeps all its boxes there.
    // The three regular boxes at x 20 form runs[0], and the empty box appears in neither list.
    EXPECT_EQ(rest.size(), 2u + 3u + 3u + 3u);
}
