/*
 * Tests the serie table, a list of named buffers that keep copies of X and Y arrays. The table
 * passes each copy on to the chart serie that a finder returns for the same name. It also offers
 * two static lookups of the Y value at a given X: one over plain arrays with a count, the other
 * over a serie's points. Each test builds its own table and series, and the finder searches the
 * series by name.
 */
#include "chart/chart_serie_table.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_line_serie.h"
#include "chart_test_host.h"
#include "chart_test_values.h"

namespace {

// A table with the chart series it feeds, found by name as the chart finds them.
class ChartSerieTableTest : public testing::Test {
protected:
    CChartLineSerie& AddChartSerie(const std::wstring& name)
    {
        series.push_back(std::make_unique<CChartLineSerie>(&host));
        series.back()->SetName(name);
        return *series.back();
    }

    // The finder returns the first serie with the exact name, or null when there is none. It
    // captures the fixture, so it is valid only while the fixture lives.
    CChartSerieTable::SerieFinder Finder()
    {
        return [this](const std::wstring& name) -> CChartXYSerie* {
            for (const auto& serie : series) {
                if (serie->GetName() == name) {
                    return serie.get();
                }
            }
            return nullptr;
        };
    }

    CChartTestHost host;
    std::vector<std::unique_ptr<CChartLineSerie>> series;
    CChartSerieTable table;
};

} // namespace

TEST_F(ChartSerieTableTest, BuffersStartEmptyAndInUse)
{
    EXPECT_TRUE(table.IsEmpty());
    table.Add(L"Spectrum");
    ASSERT_EQ(table.GetCount(), 1u);
    const ChartSerieBuffer& buffer = table.GetBuffers().front();
    EXPECT_EQ(buffer.name, L"Spectrum");
    EXPECT_EQ(buffer.count, 0);
    EXPECT_TRUE(buffer.X.empty());
    EXPECT_TRUE(buffer.Y.empty());
    EXPECT_TRUE(buffer.inUse);
    // Reading an untouched buffer gives 0, never a value from before the array.
    EXPECT_EQ(CChartSerieTable::GetValueAtX(buffer.Y, 500.0, buffer.count, buffer.X), 0.0);
}

TEST_F(ChartSerieTableTest, LegendIsHiddenWhileExactlyOneSerieIsListed)
{
    // The legend is shown for an empty table as well; it is hidden only while exactly one buffer
    // is listed.
    EXPECT_TRUE(table.IsLegendShown());
    table.Add(L"a");
    EXPECT_FALSE(table.IsLegendShown());
    table.Add(L"b");
    EXPECT_TRUE(table.IsLegendShown());
    EXPECT_TRUE(table.Remove(L"a"));
    EXPECT_FALSE(table.IsLegendShown());
}

TEST_F(ChartSerieTableTest, PointsAreCopiedIntoTheBufferAndTheSerie)
{
    CChartLineSerie& serie = AddChartSerie(L"Spectrum");
    table.Add(L"Spectrum");
    // 3700 points, X from 200 in steps of 0.25 up to 1124.75, and Y equal to the index.
    const std::vector<double> xs = Ramp(3700, 200.0, 0.25);
    const std::vector<double> ys = Ramp(3700, 0.0, 1.0);
    ASSERT_TRUE(table.SetPoints(L"Spectrum", xs, ys, Finder()));
    const ChartSerieBuffer* buffer = table.Find(L"Spectrum");
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->count, 3700);
    EXPECT_EQ(buffer->X, xs);
    EXPECT_EQ(buffer->Y, ys);
    EXPECT_EQ(serie.GetPointsCount(), 3700u);
    // With Y equal to the index, the last point of 3700 has Y 3699.
    EXPECT_EQ(serie.GetPoint(3699).Y, 3699.0);
}

TEST_F(ChartSerieTableTest, RefusedHandOversChangeNothing)
{
    CChartLineSerie& serie = AddChartSerie(L"Spectrum");
    table.Add(L"Spectrum");
    ASSERT_TRUE(table.SetPoints(L"Spectrum", Ramp(10, 0, 1), Ramp(10, 5, 0), Finder()));

    // One point more than the 3700 accepted above is refused.
    const std::vector<double> tooMany = Ramp(3701, 0, 1);
    EXPECT_FALSE(table.SetPoints(L"Spectrum", tooMany, tooMany, Finder()));
    // X and Y counts that differ, here 10 and 9, are refused too.
    EXPECT_FALSE(table.SetPoints(L"Spectrum", Ramp(10, 0, 1), Ramp(9, 0, 1), Finder()));
    EXPECT_EQ(table.Find(L"Spectrum")->count, 10);
    EXPECT_EQ(serie.GetPointsCount(), 10u);
    // The earlier hand-over, Y all 5, is still in place after both refusals.
    EXPECT_EQ(serie.GetPoint(0).Y, 5.0);
}

TEST_F(ChartSerieTableTest, NamesWithoutSerieOrWithoutBuffer)
{
    table.Add(L"orphan");
    // A buffer whose serie is missing takes the copy, and the hand-over reports the failure.
    EXPECT_FALSE(table.SetPoints(L"orphan", Ramp(3, 0, 1), Ramp(3, 0, 1), Finder()));
    // The buffer keeps its 3 points even though the hand-over to the missing serie failed.
    EXPECT_EQ(table.Find(L"orphan")->count, 3);
    // A name that no buffer has is no failure.
    EXPECT_TRUE(table.SetPoints(L"unknown", Ramp(3, 0, 1), Ramp(3, 0, 1), Finder()));
    EXPECT_EQ(table.Find(L"unknown"), nullptr);
    EXPECT_FALSE(table.Remove(L"unknown"));
    // Names compare case-sensitively and whole.
    EXPECT_EQ(table.Find(L"Orphan"), nullptr);
    EXPECT_EQ(table.Find(L"orph"), nullptr);
}

TEST_F(ChartSerieTableTest, DuplicateNamesShareEveryHandOver)
{
    CChartLineSerie& first = AddChartSerie(L"dup");
    CChartLineSerie& second = AddChartSerie(L"dup");
    table.Add(L"dup");
    table.Add(L"other");
    table.Add(L"dup");
    // Every buffer with the name takes the copy, while "other" stays at 0.
    ASSERT_TRUE(table.SetPoints(L"dup", Ramp(4, 0, 1), Ramp(4, 1, 1), Finder()));
    EXPECT_EQ(table.GetBuffers()[0].count, 4);
    EXPECT_EQ(table.GetBuffers()[1].count, 0);
    EXPECT_EQ(table.GetBuffers()[2].count, 4);
    // Both copies go to the first serie of the name; the second keeps what it had.
    EXPECT_EQ(first.GetPointsCount(), 4u);
    EXPECT_EQ(second.GetPointsCount(), 0u);
    // Remove drops every buffer with the name, taking the table from 3 buffers to 1.
    EXPECT_TRUE(table.Remove(L"dup"));
    ASSERT_EQ(table.GetCount(), 1u);
    EXPECT_EQ(table.GetBuffers()[0].name, L"other");
}

TEST(ChartSerieTableLookup, ValueAtXTakesTheNearestSample)
{
    const std::vector<double> up = Ramp(101, 400, 1);   // 400, 401, ..., 500
    const std::vector<double> upY = Ramp(101, 0, 10);   // Y = 10 * index
    const std::vector<double> down = Ramp(101, 500, -1);
    const std::vector<double> downY = Ramp(101, 1000, -10); // the same Y at the same X
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double x;
        double expected;
    };
    // With Y equal to 10 times the index, 450.5 rounds up to X 451, index 51, giving 510. In the
    // falling array X 451 is index 49, giving 1000 - 490 = 510 as well.
    const Case cases[] = {
        {"tie between samples goes to the larger X", 450.5, 510},
        {"nearer the lower sample", 450.4, 500},
        {"nearer the upper sample", 450.6, 510},
        {"on a sample", 450.0, 500},
        {"first sample", 400.0, 0},
        {"last sample", 500.0, 1000},
        {"below the range", 399.9, 0},
        {"above the range", 500.1, 0},
        {"not a number", nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs on rising and on falling X, which must give the same Y.
        EXPECT_EQ(CChartSerieTable::GetValueAtX(upY, c.x, 101, up), c.expected);
        EXPECT_EQ(CChartSerieTable::GetValueAtX(downY, c.x, 101, down), c.expected);
    }
}

TEST(ChartSerieTableLookup, ValueAtXCountEdges)
{
    const std::vector<double> xs{400, 401, 402};
    const std::vector<double> ys{1, 2, 3};
    // A count of zero or below gives 0 whatever the X.
    EXPECT_EQ(CChartSerieTable::GetValueAtX(ys, 401, 0, xs), 0.0);
    EXPECT_EQ(CChartSerieTable::GetValueAtX(ys, 401, -5, xs), 0.0);
    // One sample: only its own X is inside the range.
    EXPECT_EQ(CChartSerieTable::GetValueAtX(ys, 400, 1, xs), 1.0);
    EXPECT_EQ(CChartSerieTable::GetValueAtX(ys, 401, 1, xs), 0.0);
    // The count covers only the first samples ...
    EXPECT_EQ(CChartSerieTable::GetValueAtX(ys, 402, 2, xs), 0.0);
    // ... and never more than the arrays hold.
    EXPECT_EQ(CChartSerieTable::GetValueAtX(ys, 402, 3700, xs), 3.0);
    // A shorter Y array also bounds the lookup: with one Y value, X 402 at index 2 has no Y, so
    // the result is 0.
    EXPECT_EQ(CChartSerieTable::GetValueAtX(std::vector<double>{1}, 402, 3, xs), 0.0);
}

TEST(ChartSerieTableLookup, SerieValueAtXBisectsThePoints)
{
    CChartTestHost host;
    CChartLineSerie empty(&host);
    // A serie with no points gives 0.
    EXPECT_EQ(CChartSerieTable::GetSerieValueAtX(5.0, empty), 0.0);

    CChartLineSerie single(&host);
    ASSERT_TRUE(single.SetPoints(std::vector<double>{7.0}, std::vector<double>{42.0}));
    // A single point answers for any X, however far off.
    EXPECT_EQ(CChartSerieTable::GetSerieValueAtX(-1000.0, single), 42.0);
    EXPECT_EQ(CChartSerieTable::GetSerieValueAtX(1000.0, single), 42.0);

    CChartLineSerie serie(&host);
    // X 0, 10, ..., 90 and Y 100 to 109. For example, 12 is nearest X 10, giving Y 101, and 48 is
    // nearest X 50, giving Y 105.
    ASSERT_TRUE(serie.SetPoints(Ramp(10, 0, 10), Ramp(10, 100, 1))); // X 0..90, Y 100..109
    struct Case {
        const char* name;
        double x;
        double expected;
    };
    const Case cases[] = {
        {"below the first point takes the first", -50.0, 100},
        {"on the first point", 0.0, 100},
        {"nearest below the middle", 12.0, 101},
        {"nearest above a point", 48.0, 105},
        {"on a point", 70.0, 107},
        {"above the last point takes the last", 500.0, 109},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CChartSerieTable::GetSerieValueAtX(c.x, serie), c.expected);
    }
}
