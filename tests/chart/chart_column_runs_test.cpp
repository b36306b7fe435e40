/*
 * Checks BuildColumnRuns, which turns a polyline into one rectangle per pixel column, each
 * covering the rows the line passes through in that column and clipped to a window. It returns an
 * empty optional when the x values do not keep to one direction. A table of cases compares exact
 * rectangles, with right and bottom one past the last covered pixel. Two further tests show that
 * the point order does not matter and that end points far outside the window cost only the columns
 * inside it.
 */
#include "chart/chart_column_runs.h"

#include <gtest/gtest.h>

namespace {

// The window is large enough that none of the table's cases is clipped.
const ChartRect kWindow{0, 0, 1000, 1000};

using Runs = std::vector<ChartRect>;

} // namespace

TEST(BuildColumnRuns, CoversEachColumnWithOneRun)
{
    struct Case {
        const char* name;
        std::vector<ChartPoint> points;
        Runs runs;
    };
    // Spike trace: column 0 runs from 50 up to 30, the half-way row toward 10. Column 1 takes both
    // halves, 10 to 30. Column 2 mirrors column 0. Neighbouring columns share the half-way row.
    const Case cases[] = {
        {"horizontal", {{10, 5}, {13, 5}}, {{10, 5, 11, 6}, {11, 5, 12, 6}, {12, 5, 13, 6}, {13, 5, 14, 6}}},
        {"vertical up and down in one column", {{10, 20}, {10, 5}, {10, 30}}, {{10, 5, 11, 31}}},
        // a steep segment splits its rows between its two columns at the half-way row
        {"steep", {{10, 0}, {11, 10}}, {{10, 0, 11, 6}, {11, 5, 12, 11}}},
        // a 45-degree line: thickness 0.71 along the column, one row per column
        {"diagonal", {{0, 0}, {3, 3}}, {{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}, {3, 3, 4, 4}}},
        {"single point", {{7, 7}}, {{7, 7, 8, 8}}},
        {"spike", {{0, 50}, {1, 10}, {2, 50}}, {{0, 30, 1, 51}, {1, 10, 2, 31}, {2, 30, 3, 51}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto runs = BuildColumnRuns(c.points, kWindow);
        ASSERT_TRUE(runs.has_value());
        EXPECT_EQ(*runs, c.runs);
    }
}

TEST(BuildColumnRuns, TakesEitherDirectionButRefusesACurveThatTurnsBack)
{
    const std::vector<ChartPoint> forwards{{0, 50}, {1, 10}, {2, 50}, {2, 60}};
    // The same points in reverse order must give the same runs, still ordered by column.
    const std::vector<ChartPoint> backwards(forwards.rbegin(), forwards.rend());
    EXPECT_EQ(BuildColumnRuns(backwards, kWindow), BuildColumnRuns(forwards, kWindow));
    // x goes 10, 12, then back to 11, so the curve turns back and no runs are built.
    const std::vector<ChartPoint> turning{{10, 0}, {12, 0}, {11, 0}};
    EXPECT_FALSE(BuildColumnRuns(turning, kWindow).has_value());
}

TEST(BuildColumnRuns, KeepsToTheWindow)
{
    // End points millions of pixels away cost only the columns inside the window.
    const std::vector<ChartPoint> far{{-4'000'000, 100}, {4'000'000, 100}};
    // Only columns 100 to 299 are built, because the window's right edge 300 is exclusive. That
    // gives 200 runs, each one row high at y 100.
    const auto runs = BuildColumnRuns(far, ChartRect{100, 50, 300, 150});
    ASSERT_TRUE(runs.has_value());
    ASSERT_EQ(runs->size(), 200u);
    EXPECT_EQ(runs->front(), (ChartRect{100, 100, 101, 101}));
    EXPECT_EQ(runs->back(), (ChartRect{299, 100, 300, 101}));

    const std::vector<ChartPoint> tall{{150, -4'000'000}, {150, 4'000'000}};
    // The vertical line is cut to the window's rows 50 to 149. Its bottom 150 is exclusive.
    EXPECT_EQ(*BuildColumnRuns(tall, ChartRect{100, 50, 300, 150}), (Runs{{150, 50, 151, 150}}));
    // An empty window still gives a value, but with no runs, rather than a refusal.
    EXPECT_TRUE(BuildColumnRuns(tall, ChartRect{}).value().empty());
}
