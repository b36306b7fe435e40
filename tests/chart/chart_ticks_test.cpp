/*
 * Tests how chart axes get their ticks. ComputeTickIncrement picks a step and a decimal count from
 * the value range and the axis length in pixels. ComputeFirstTick and NextTickValue then walk from
 * the first multiple of the step up to the maximum, and FormatTickLabel turns each tick into text.
 * WalkTicks chains the walk the way an axis does, so each range case checks the step, the decimals
 * and the finished labels together. Other tests cover empty, reversed, non-finite and huge ranges,
 * exponent labels, and the removal of negative zero.
 */
#include "chart/chart_ticks.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Walks the ticks from the first one as an axis does.
std::vector<double> WalkTicks(double minValue, double maxValue, double step)
{
    // The first tick seeds the list, so ticks.back() in the loop always has an element.
    std::vector<double> ticks{ComputeFirstTick(minValue, step)};
    // The cap bounds the walk even if NextTickValue keeps answering, as with a step below the
    // resolution of the values.
    while (ticks.size() < static_cast<std::size_t>(kMaxTickCount)) {
        const std::optional<double> next = NextTickValue(ticks.back(), maxValue, step);
        // An empty answer ends the walk, either because the next tick would pass the maximum or
        // because the step is zero.
        if (!next) {
            break;
        }
        ticks.push_back(*next);
    }
    return ticks;
}

} // namespace

TEST(ChartTicks, StepFirstTickAndLabelsForRangesAndLengths)
{
    struct Case {
        const char* name;
        double minValue;
        double maxValue;
        int startPx;
        int endPx;
        double step;
        int decimals;
        std::vector<std::wstring> labels;
    };
    // In "-0.3..1.2 on 300 px" the first multiple of 0.5 not below -0.3 is 0, so the labels start
    // at "0.0" and -0.3 gets no tick. The "vertical" case runs from 420 up to 20 and still gets a
    // positive step of 1000.
    const Case cases[] = {
        {"0..1100 on 550 px", 0, 1100, 0, 550, 100, 0,
         {L"0", L"100", L"200", L"300", L"400", L"500", L"600", L"700", L"800", L"900", L"1000", L"1100"}},
        {"0..5000 on 300 px", 0, 5000, 0, 300, 1000, 0, {L"0", L"1000", L"2000", L"3000", L"4000", L"5000"}},
        {"0..0.5 on 500 px", 0, 0.5, 0, 500, 0.05, 2,
         {L"0.00", L"0.05", L"0.10", L"0.15", L"0.20", L"0.25", L"0.30", L"0.35", L"0.40", L"0.45", L"0.50"}},
        {"0..1 on 500 px", 0, 1, 100, 600, 0.1, 1,
         {L"0.0", L"0.1", L"0.2", L"0.3", L"0.4", L"0.5", L"0.6", L"0.7", L"0.8", L"0.9", L"1.0"}},
        {"-1..1 on 400 px", -1, 1, 0, 400, 0.5, 1, {L"-1.0", L"-0.5", L"0.0", L"0.5", L"1.0"}},
        {"-0.3..0.7 on 500 px", -0.3, 0.7, 0, 500, 0.1, 1,
         {L"-0.3", L"-0.2", L"-0.1", L"0.0", L"0.1", L"0.2", L"0.3", L"0.4", L"0.5", L"0.6", L"0.7"}},
        {"-0.3..1.2 on 300 px", -0.3, 1.2, 0, 300, 0.5, 1, {L"0.0", L"0.5", L"1.0"}},
        {"-5000..0 on 300 px", -5000, 0, 0, 300, 1000, 0,
         {L"-5000", L"-4000", L"-3000", L"-2000", L"-1000", L"0"}},
        {"vertical 0..5000, start below end", 0, 5000, 420, 20, 1000, 0,
         {L"0", L"1000", L"2000", L"3000", L"4000", L"5000"}},
        {"400..800 nm on 1000 px", 400, 800, 0, 1000, 20, 0,
         {L"400", L"420", L"440", L"460", L"480", L"500", L"520", L"540", L"560", L"580", L"600", L"620", L"640",
          L"660", L"680", L"700", L"720", L"740", L"760", L"780", L"800"}},
        {"tiny span 0..1e-7 on 100 px", 0, 1e-7, 0, 100, 5e-8, 8, {L"0.00000000", L"0.00000005", L"0.00000010"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty previous increment is passed because it only matters on axes too short for new
        // ticks.
        const ChartTickIncrement increment =
            ComputeTickIncrement(c.minValue, c.maxValue, c.startPx, c.endPx, ChartTickIncrement{});
        // The tolerance scales with the step, because steps such as 0.05 or 5e-8 are not exact in
        // binary.
        EXPECT_NEAR(increment.step, c.step, c.step * 1e-12);
        EXPECT_EQ(increment.decimals, c.decimals);
        std::vector<std::wstring> labels;
        for (const double tick : WalkTicks(c.minValue, c.maxValue, increment.step)) {
            labels.push_back(FormatTickLabel(tick, increment.decimals));
        }
        EXPECT_EQ(labels, c.labels);
    }
}

TEST(ChartTicks, EmptyOrShortAxesKeepASingleTickOrTheOldStep)
{
    // This is what a short axis is expected to keep unchanged, and the decimals a zero-width range
    // keeps.
    const ChartTickIncrement previous{250.0, 3};
    // min = max: step 0, one tick at the minimum, decimals kept
    EXPECT_EQ(ComputeTickIncrement(7, 7, 0, 500, previous), (ChartTickIncrement{0.0, 3}));
    EXPECT_EQ(WalkTicks(7, 7, 0.0), std::vector<double>{7.0});
    // an axis shorter than 50 pixels keeps what it had
    EXPECT_EQ(ComputeTickIncrement(0, 1000, 0, 40, previous), previous);
    // This axis runs from 420 to 380, which is 40 pixels upward, and it keeps the old step just as
    // the 40-pixel case above does.
    EXPECT_EQ(ComputeTickIncrement(0, 1000, 420, 380, previous), previous);
    // reversed and non-finite ranges give a single tick instead of a garbage step
    EXPECT_EQ(ComputeTickIncrement(10, 2, 0, 500, previous).step, 0.0);
    EXPECT_EQ(ComputeTickIncrement(0, std::numeric_limits<double>::infinity(), 0, 500, previous).step, 0.0);
    EXPECT_EQ(ComputeTickIncrement(std::nan(""), 1, 0, 500, previous).step, 0.0);
}

// A range wider than the largest double gets its ticks as any other; labels of such values carry
// an exponent.
TEST(ChartTicks, RangesWiderThanTheLargestDoubleHaveTicks)
{
    const ChartTickIncrement previous{250.0, 3};
    // The span is 2e308, and subtracting the ends in double arithmetic would overflow to infinity.
    // The expected step of 2e307 divides it into ten intervals.
    EXPECT_EQ(ComputeTickIncrement(-1e308, 1e308, 0, 500, previous), (ChartTickIncrement{2e307, 0}));
    std::vector<std::wstring> labels;
    // The third argument is the step. With a step of 5e307, 1.0e308 keeps one digit after the
    // point while 5e+307 needs none. The first tick is -1.0e308, the smallest multiple of 5e307
    // not below -1.2e308.
    for (const double tick : WalkTicks(-1.2e308, 1.2e308, 5e307)) labels.push_back(FormatTickLabel(tick, 0, 5e307));
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"-1.0e+308", L"-5e+307", L"0", L"5e+307", L"1.0e+308"}));
    // The whole double range on a short axis would need a step beyond the largest double.
    const double largest = std::numeric_limits<double>::max();
    // At 50 pixels, spacing the ticks over the full double range would need a step that cannot be
    // stored, so the step is 0.
    EXPECT_EQ(ComputeTickIncrement(-largest, largest, 0, 50, previous).step, 0.0);
}

TEST(ChartTicks, FirstTickIsTheSmallestMultipleNotBelowTheMinimum)
{
    struct Case {
        double minValue;
        double step;
        double first;
    };
    const Case cases[] = {
        {-73, 20, -60}, {73, 20, 80}, {0, 20, 0}, {60, 20, 60}, {-60, 20, -60},
        {5, 0, 5},  // step 0: the minimum itself
        {0.3, 0.1, 0.3}, {-0.3, 0.1, -0.3}, {0.05, 0.05, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "min " << c.minValue << " step " << c.step);
        // The tolerance allows for cases like 0.3 and 0.1, whose quotient is not exactly 3 in
        // binary.
        EXPECT_NEAR(ComputeFirstTick(c.minValue, c.step), c.first, 1e-12);
    }
}

TEST(ChartTicks, TickWalkStopsAtTheMaximumAndNeverRunsAway)
{
    // A zero step never advances, so it yields no next tick.
    EXPECT_FALSE(NextTickValue(5, 10, 0.0).has_value());
    EXPECT_FALSE(NextTickValue(10, 10, 1.0).has_value());
    // A next tick exactly equal to the maximum is still part of the walk.
    EXPECT_EQ(NextTickValue(9, 10, 1.0), 10.0);
    // a step far below the resolution of the values: the walk is bounded
    const std::vector<double> ticks = WalkTicks(1e10, 1e10 + 1.0, 1e-9);
    EXPECT_LE(ticks.size(), static_cast<std::size_t>(kMaxTickCount));
    // accumulated rounding does not lose the last tick
    EXPECT_EQ(WalkTicks(0, 0.3, 0.1).size(), 4u);
}

TEST(ChartTicks, LabelsAreFixedPointWithoutNegativeZero)
{
    EXPECT_EQ(FormatTickLabel(1100, 0), L"1100");
    // Stray binary digits vanish once the value is rounded to two decimals.
    EXPECT_EQ(FormatTickLabel(0.15000000000000002, 2), L"0.15");
    // A tiny negative value that rounds to zero must print as "0.0", not "-0.0"; the same holds
    // for -0.0 and -0.04 below.
    EXPECT_EQ(FormatTickLabel(-2.5e-17, 1), L"0.0");
    EXPECT_EQ(FormatTickLabel(-0.0, 0), L"0");
    EXPECT_EQ(FormatTickLabel(-0.04, 1), L"0.0");
    EXPECT_EQ(FormatTickLabel(-0.06, 1), L"-0.1");
    // A negative decimal count behaves as zero decimals.
    EXPECT_EQ(FormatTickLabel(12.5, -3), L"12");
    // 1e20 still prints in fixed point with all 21 digits.
    EXPECT_EQ(FormatTickLabel(1e20, 0), L"100000000000000000000");
}

// Values that would take hundreds of digits get an exponent, with the digits their ticks need.
TEST(ChartTicks, LabelsOfHugeValuesHaveAnExponent)
{
    struct Case {
        double value;
        double step;
        const wchar_t* label;
    };
    const Case cases[] = {
        {1.2e308, 2e307, L"1.2e+308"},   {-8e307, 2e307, L"-8e+307"},  {1e307, 1e307, L"1e+307"},
        {1e21, 1e20, L"1.0e+21"},        {1.000001e21, 1e15, L"1.000001e+21"},
        {-1.2e308, 0.0, L"-1.2e+308"},   {1.7976931348623157e308, 0.0, L"1.79769e+308"},
        {1e21, std::numeric_limits<double>::infinity(), L"1e+21"},
        {9e20, 1e20, L"900000000000000000000"},
    };
    for (const Case& c : cases) {
        // 9e20 stays fixed point while 1e21 switches to an exponent. The digits follow the step:
        // 1.000001e21 with step 1e15 keeps six decimals. With a zero step, the largest double
        // shows as 1.79769e+308, and with an infinite step 1e21 shows as "1e+21".
        EXPECT_EQ(FormatTickLabel(c.value, 0, c.step), c.label) << c.value;
    }
}
