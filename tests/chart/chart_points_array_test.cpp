/*
 * Checks how CChartPointsArray stores its points. It keeps them sorted by X, by Y or in arrival
 * order, with equal keys left in insertion order. AddPoint grows the buffer in steps of 1000,
 * while SetPoints sizes it to the count. The extremes follow each change but survive Clear, NaN
 * keys sort last, and FindNearIndex bisects the stored keys. Each test fills a fresh array through
 * AddPoint or SetPoints and reads it back.
 */
#include "chart/chart_points_array.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Copies the range that GetPoints returns into a vector, so a whole array compares with EXPECT_EQ
// and prints on failure.
std::vector<SChartXYPoint> Contents(const CChartPointsArray& array)
{
    const auto points = array.GetPoints();
    return std::vector<SChartXYPoint>(points.begin(), points.end());
}

} // namespace

TEST(ChartPointsArray, AddPointKeepsTheOrderingAndEqualKeysInInsertionOrder)
{
    struct Case {
        const char* name;
        PointsOrdering ordering;
        std::vector<SChartXYPoint> expected;
    };
    // Three points share X = 2 with Y 1, 2 and 3 in that order, so the by-X case shows equal keys
    // keeping their insertion order.
    const std::vector<SChartXYPoint> added{{3, 30}, {1, 50}, {2, 1}, {2, 2}, {0, 20}, {2, 3}};
    const Case cases[] = {
        {"by X", PointsOrdering::ByX, {{0, 20}, {1, 50}, {2, 1}, {2, 2}, {2, 3}, {3, 30}}},
        {"by Y", PointsOrdering::ByY, {{2, 1}, {2, 2}, {2, 3}, {0, 20}, {3, 30}, {1, 50}}},
        {"none", PointsOrdering::None, added},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChartPointsArray array;
        array.SetOrdering(c.ordering);
        for (const SChartXYPoint& point : added) {
            array.AddPoint(point);
        }
        EXPECT_EQ(Contents(array), c.expected);
        EXPECT_EQ(array.GetMinX(), 0.0);
        EXPECT_EQ(array.GetMaxX(), 3.0);
        EXPECT_EQ(array.GetMinY(), 1.0);
        EXPECT_EQ(array.GetMaxY(), 50.0);
    }
}

TEST(ChartPointsArray, GrowsInStepsOfAThousandAndKeepsEveryPoint)
{
    CChartPointsArray array;
    EXPECT_EQ(array.GetCapacity(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        array.AddPoint({static_cast<double>(i), static_cast<double>(-i)});
    }
    EXPECT_EQ(array.GetCapacity(), 1000u);
    array.AddPoint({1000, -1000});
    EXPECT_EQ(array.GetCapacity(), 2000u);
    // inserting in front of a full array moves everything up one place
    for (int i = 1001; i < 2000; ++i) {
        array.AddPoint({static_cast<double>(i), static_cast<double>(-i)});
    }
    // X = -1 goes in front of a full 2000-point buffer: the buffer grows to 3000 and every stored
    // point shifts up one place, as the loop below checks point by point.
    array.AddPoint({-1, 1});
    EXPECT_EQ(array.GetCount(), 2001u);
    EXPECT_EQ(array.GetCapacity(), 3000u);
    EXPECT_EQ(array[0], (SChartXYPoint{-1, 1}));
    for (unsigned i = 1; i < array.GetCount(); ++i) {
        ASSERT_EQ(array[i].X, static_cast<double>(i - 1));
    }
}

TEST(ChartPointsArray, ClearShrinksButKeepsTheExtremesUntilTheNextPoint)
{
    CChartPointsArray array;
    for (int i = 0; i < 1500; ++i) {
        array.AddPoint({static_cast<double>(i), 5});
    }
    // Clear drops the count to zero and the buffer from 2000 back to 1000, yet the old maximum X
    // of 1499 is still reported.
    array.Clear();
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(array.GetCapacity(), 1000u);
    EXPECT_EQ(array.GetMaxX(), 1499.0);
    // The first point after Clear resets every extreme to its own coordinates instead of merging
    // with the stale ones.
    array.AddPoint({7, 8});
    EXPECT_EQ(array.GetMinX(), 7.0);
    EXPECT_EQ(array.GetMaxX(), 7.0);
    EXPECT_EQ(array.GetMinY(), 8.0);
}

TEST(ChartPointsArray, SetPointsSortsAndRecomputesTheExtremes)
{
    CChartPointsArray array;
    array.AddPoint({-100, -100});
    const std::vector<SChartXYPoint> shuffled{{5, 1}, {1, 9}, {3, -2}, {4, 0}};
    // The earlier point at (-100, -100) leaves no trace, because SetPoints replaces both the
    // contents and the extremes.
    array.SetPoints(shuffled);
    EXPECT_EQ(Contents(array), (std::vector<SChartXYPoint>{{1, 9}, {3, -2}, {4, 0}, {5, 1}}));
    EXPECT_EQ(array.GetMinX(), 1.0);
    EXPECT_EQ(array.GetMaxX(), 5.0);
    EXPECT_EQ(array.GetMinY(), -2.0);
    EXPECT_EQ(array.GetMaxY(), 9.0);
    EXPECT_EQ(array.GetCapacity(), 1000u);

    // descending X (wavenumber units) ends ascending
    std::vector<SChartXYPoint> descending;
    for (int i = 3699; i >= 0; --i) {
        descending.push_back({static_cast<double>(i), static_cast<double>(i % 7)});
    }
    // Unlike AddPoint, SetPoints sizes the buffer to exactly 3700 rather than to a multiple of
    // 1000.
    array.SetPoints(descending);
    EXPECT_EQ(array.GetCount(), 3700u);
    EXPECT_EQ(array.GetCapacity(), 3700u);
    EXPECT_EQ(array[0].X, 0.0);
    EXPECT_EQ(array[3699].X, 3699.0);
    // Each Y travels with its X through the sort: 3699 % 7 = 3699 - 3696 = 3.
    EXPECT_EQ(array[3699].Y, 3699.0 - 7 * 528);

    // fewer points keep the buffer
    array.SetPoints(shuffled);
    EXPECT_EQ(array.GetCapacity(), 3700u);
    EXPECT_EQ(array.GetCount(), 4u);
}

TEST(ChartPointsArray, NaNKeysSortLastAndNeverBecomeExtremes)
{
    const double nan = std::nan("");
    CChartPointsArray array;
    // Each coordinate counts on its own: the Y = 1 of a point whose X is NaN still becomes the
    // minimum Y, and the X = 2 of a NaN-Y point becomes the maximum X.
    const std::vector<SChartXYPoint> points{{nan, 1}, {2, nan}, {1, 3}, {nan, 2}, {0, 4}};
    array.SetPoints(points);
    EXPECT_EQ(array[0].X, 0.0);
    EXPECT_EQ(array[1].X, 1.0);
    EXPECT_EQ(array[2].X, 2.0);
    EXPECT_TRUE(std::isnan(array[3].X));
    EXPECT_TRUE(std::isnan(array[4].X));
    EXPECT_EQ(array.GetMinX(), 0.0);
    EXPECT_EQ(array.GetMaxX(), 2.0);
    EXPECT_EQ(array.GetMinY(), 1.0);
    EXPECT_EQ(array.GetMaxY(), 4.0);
    array.AddPoint({nan, 9});
    // 1.5 lands at index 2, after X = 1 and ahead of X = 2 and both NaN keys.
    array.AddPoint({1.5, 9});
    EXPECT_EQ(array[2].X, 1.5);
    EXPECT_EQ(array.GetMaxY(), 9.0);
}

TEST(ChartPointsArray, SetOrderingSortsStably)
{
    CChartPointsArray array;
    array.SetOrdering(PointsOrdering::None);
    for (const SChartXYPoint& point : {SChartXYPoint{2, 1}, SChartXYPoint{1, 2}, SChartXYPoint{2, 3},
                                       SChartXYPoint{1, 4}}) {
        array.AddPoint(point);
    }
    // Sorting by X is stable: the X = 1 points keep Y 2 before Y 4, and the X = 2 points keep Y 1
    // before Y 3.
    array.SetOrdering(PointsOrdering::ByX);
    EXPECT_EQ(Contents(array), (std::vector<SChartXYPoint>{{1, 2}, {1, 4}, {2, 1}, {2, 3}}));
    array.SetOrdering(PointsOrdering::ByY);
    EXPECT_EQ(Contents(array), (std::vector<SChartXYPoint>{{2, 1}, {1, 2}, {2, 3}, {1, 4}}));
}

TEST(ChartPointsArray, BisectionLandsNextToTheValue)
{
    CChartPointsArray array;
    for (int i = 0; i < 100; ++i) {
        array.AddPoint({static_cast<double>(i), 0});
    }
    struct Case {
        double value;
        unsigned lo;
        unsigned expected;
    };
    // Each result is the exact index or its neighbour. 10 from lo 0 gives 10, but 20 from lo 10
    // gives 21 and 0 gives 1. Values beyond either end give that end, and 50 searched from lo 60
    // gives 60.
    const Case cases[] = {
        {10, 0, 10}, {20, 10, 21}, {10.5, 0, 10}, {-5, 0, 0}, {1000, 0, 99}, {99, 0, 99}, {0, 0, 1}, {50, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        const unsigned index = array.FindNearIndex(c.value, c.lo, 99);
        EXPECT_EQ(index, c.expected);
    }
}
