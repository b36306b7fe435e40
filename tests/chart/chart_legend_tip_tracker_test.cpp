#include "chart/chart_legend_tip_tracker.h"

#include <gtest/gtest.h>

TEST(ChartLegendTipTracker, TextChangesOnlyWhenAnotherEntryComesUnderThePointer)
{
    CChartLegendTipTracker tracker;
    EXPECT_EQ(tracker.Update(1, L"C:\\data\\first.txt"), L"C:\\data\\first.txt");
    // Still on the same entry: the text stays as it is.
    EXPECT_EQ(tracker.Update(1, L"C:\\data\\first.txt"), std::nullopt);
    EXPECT_EQ(tracker.Update(2, L"C:\\data\\second.txt"), L"C:\\data\\second.txt");
    EXPECT_EQ(tracker.Update(CChartLegendTipTracker::kNoEntry, L""), L"");
    EXPECT_EQ(tracker.GetShownEntry(), CChartLegendTipTracker::kNoEntry);
    // Coming back onto the entry shown before counts as a change.
    EXPECT_EQ(tracker.Update(2, L"C:\\data\\second.txt"), L"C:\\data\\second.txt");
}

TEST(ChartLegendTipTracker, SingleEntryLegendGivesNoText)
{
    // With one entry the legend's hit test answers 0 and leaves the name empty.
    CChartLegendTipTracker tracker;
    EXPECT_EQ(tracker.Update(0, L""), L"");
    EXPECT_EQ(tracker.Update(0, L""), std::nullopt);
}
