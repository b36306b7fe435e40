/*
 * Tests the standard chart axis with a test host that gives a fixed plot rectangle and counts
 * refreshes, and with a canvas that records drawing operations instead of drawing. MakeAxis sets
 * up each axis in the order it needs: attach at a position, set the range, take the geometry, then
 * compute the tick step and the first tick. The tests check the value-to-pixel mapping in both
 * directions, the screen map that series drawing uses, discrete and collapsed ranges, clamping,
 * ticks, zoom and pan, margins, the drawn output, series extremes, scroll bars and detaching from
 * series.
 */
#include "chart/chart_axis.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_axis_label.h"
#include "chart/chart_grid.h"
#include "chart/chart_line_serie.h"
#include "chart/chart_recording_canvas.h"
#include "chart/chart_scroll_bar.h"
#include "chart/chart_standard_axis.h"
#include "chart_test_host.h"

namespace {

// The host's plot is (60, 20, 560, 420): horizontal axes run 60..560, vertical ones 420..20.
class ChartAxisTest : public testing::Test {
protected:
    std::unique_ptr<CChartStandardAxis> MakeAxis(ChartAxisPosition position, double minValue, double maxValue)
    {
        // The position decides the axis' orientation and whether it is a secondary axis.
        auto axis = std::make_unique<CChartStandardAxis>();
        axis->AttachToChart(&host, position);
        axis->SetMinMax(minValue, maxValue);
        axis->SetGeometry(host.plot, chart);
        axis->RefreshTickIncrement();
        axis->RefreshFirstTick();
        return axis;
    }

    // Holds the plot rectangle the axes take their geometry from, and counts the refreshes and
    // scroll refreshes they ask for.
    CChartTestHost host;
    // The whole chart area that margins are taken from and that the axis bands reach to.
    ChartRect chart{0, 0, 600, 450};
    CChartRecordingCanvas canvas;
};

} // namespace

TEST_F(ChartAxisTest, CreationSetsOrientationAndDefaults)
{
    // The left axis is primary and vertical, and so are its label and grid; the top axis is
    // horizontal and secondary.
    const auto left = MakeAxis(ChartAxisPosition::Left, 0, 1);
    const auto top = MakeAxis(ChartAxisPosition::Top, 0, 1);
    EXPECT_FALSE(left->IsHorizontal());
    EXPECT_FALSE(left->IsSecondary());
    EXPECT_FALSE(left->GetLabel()->IsHorizontal());
    EXPECT_TRUE(left->GetLabel()->GetFont().vertical);
    EXPECT_FALSE(left->GetGrid()->IsHorizontal());
    EXPECT_TRUE(top->IsHorizontal());
    EXPECT_TRUE(top->IsSecondary());

    // An axis that is never attached shows the bare defaults.
    CChartStandardAxis fresh;
    EXPECT_EQ(fresh.GetMinValue(), 0.0);
    EXPECT_EQ(fresh.GetMaxValue(), 0.0);
    EXPECT_EQ(fresh.GetTickIncrement(), 1.0);
    EXPECT_EQ(fresh.GetZoomLimit(), 0.001);
    EXPECT_EQ(fresh.GetFont().face, L"Microsoft Sans Serif");
    EXPECT_EQ(fresh.GetFont().sizeTenthsPt, 100);
    EXPECT_EQ(fresh.GetGrid()->GetColor(), ChartRgb(128, 128, 128));
    EXPECT_TRUE(fresh.IsAutoTicks());
    EXPECT_TRUE(fresh.IsAutoMargin());
    EXPECT_FALSE(fresh.GetScrollBar()->IsEnabled());
}

TEST_F(ChartAxisTest, ValueAndPixelRoundTrip)
{
    struct Case {
        const char* name;
        ChartAxisPosition position;
        bool isInverted;
        int minPx; // pixel of the minimum
        int maxPx; // pixel of the maximum
    };
    // The bottom axis runs left to right over 60..560 and the left axis runs upward from 420 to
    // 20; inverting swaps the ends. The middle value 600 lands on (60 + 560) / 2 = 310.
    const Case cases[] = {
        {"bottom", ChartAxisPosition::Bottom, false, 60, 560},
        {"bottom inverted", ChartAxisPosition::Bottom, true, 560, 60},
        {"left", ChartAxisPosition::Left, false, 420, 20},
        {"left inverted", ChartAxisPosition::Left, true, 20, 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto axis = MakeAxis(c.position, 400, 800);
        axis->SetInverted(c.isInverted);
        EXPECT_EQ(axis->ValueToScreen(400), c.minPx);
        EXPECT_EQ(axis->ValueToScreen(800), c.maxPx);
        EXPECT_EQ(axis->ValueToScreen(600), (c.minPx + c.maxPx) / 2);
        EXPECT_DOUBLE_EQ(axis->ScreenToValue(c.minPx), 400.0);
        EXPECT_DOUBLE_EQ(axis->ScreenToValue(c.maxPx), 800.0);
        const int lo = std::min(c.minPx, c.maxPx);
        const int hi = std::max(c.minPx, c.maxPx);
        // The round trip is also checked 30 pixels beyond each end, so values outside the range
        // must map back exactly too.
        for (int px = lo - 30; px <= hi + 30; ++px) {
            ASSERT_EQ(axis->ValueToScreen(axis->ScreenToValue(px)), px) << "pixel " << px;
        }
    }
}

TEST_F(ChartAxisTest, OddRangesRoundTripToo)
{
    // A range with no exact binary ends, and then 3.7 units on top of 1e6, where little precision
    // is left per pixel; every pixel must still come back.
    const auto axis = MakeAxis(ChartAxisPosition::Bottom, -0.3, 0.7);
    for (int px = 60; px <= 560; ++px) {
        ASSERT_EQ(axis->ValueToScreen(axis->ScreenToValue(px)), px) << "pixel " << px;
    }
    axis->SetMinMax(1e6, 1e6 + 3.7);
    for (int px = 60; px <= 560; ++px) {
        ASSERT_EQ(axis->ValueToScreen(axis->ScreenToValue(px)), px) << "pixel " << px;
    }
}

// The inlined floor and ceiling of the pixel loops give what std::floor and std::ceil give, at the
// edges of the truncation they are built on too.
TEST(ChartAxisScreenMap, FloorAndCeilAreTheLibraryOnes)
{
    // 2^52: from here on doubles have no fractional part, so values on both sides of it test the
    // truncation-based floor and ceiling.
    constexpr double kTwo52 = 4503599627370496.0;
    const double inf = std::numeric_limits<double>::infinity();
    for (const double x : {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 2.9999999, -2.0000001, 1e-300, -1e-300, 123456.75, -123456.75,
                           kTwo52 - 0.5, -(kTwo52 - 0.5), kTwo52, -kTwo52, kTwo52 * 3.0, 1e300, -1e300, inf, -inf}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(FloorPx(x), std::floor(x));
        EXPECT_EQ(CeilPx(x), std::ceil(x));
    }
    // NaN stays NaN through both functions instead of turning into a number.
    EXPECT_TRUE(std::isnan(FloorPx(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(CeilPx(std::numeric_limits<double>::quiet_NaN())));
}

// The map a serie's drawing uses is the axis' own mapping, point for point; a discrete axis and an
// empty range have none.
TEST_F(ChartAxisTest, ScreenMapMapsAsTheAxis)
{
    for (const ChartAxisPosition position : {ChartAxisPosition::Bottom, ChartAxisPosition::Left}) {
        for (const bool inverted : {false, true}) {
            const auto axis = MakeAxis(position, -3.5, 1234.25);
            axis->SetInverted(inverted);
            const std::optional<ChartAxisScreenMap> map = axis->GetScreenMap();
            ASSERT_TRUE(map.has_value());
            // A step of 0.37 from -100 to 1400 covers values outside the range and values that
            // fall between pixels.
            for (double value = -100.0; value <= 1400.0; value += 0.37) {
                ASSERT_EQ((*map)(value), axis->ValueToScreen(value)) << value;
            }
            EXPECT_EQ((*map)(1e300), axis->ValueToScreen(1e300));
            EXPECT_EQ((*map)(-1e300), axis->ValueToScreen(-1e300));
        }
    }
    const auto discrete = MakeAxis(ChartAxisPosition::Bottom, 0, 1000);
    discrete->SetDiscrete(true);
    // A discrete axis maps through its steps, so it has no linear map to give.
    EXPECT_FALSE(discrete->GetScreenMap().has_value());
    const auto empty = MakeAxis(ChartAxisPosition::Bottom, 5, 5);
    EXPECT_FALSE(empty->GetScreenMap().has_value());
}

// Ranges whose span or whose distances overflow a double (values near its ends) map as any
// other: the ends to the plot's edges, and through the screen map a serie's drawing uses.
TEST_F(ChartAxisTest, RangesAtTheEndsOfTheDoublesMapAsAnyOther)
{
    constexpr double kLargest = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        double minValue;
        double maxValue;
        std::vector<std::pair<double, int>> pixels;  // value, pixel on the bottom axis (60..560)
    };
    // On -1.2e308..1.2e308 the span overflows, yet 0 lands at the middle, 310. 1e308 lies 2.2/2.4
    // of the way along, 458.3 pixels, giving 518. On 0..1.1e308, 1e308 is at 454.5 and lands on
    // 514, and -1.1e308 lies a whole span, 500 pixels, below 60.
    const Case cases[] = {
        {"span beyond the largest double", -1.2e308, 1.2e308, {{-1.2e308, 60}, {0.0, 310}, {1e308, 518}, {1.2e308, 560}}},
        {"the whole double range", -kLargest, kLargest, {{-kLargest, 60}, {0.0, 310}, {kLargest, 560}}},
        {"a finite span of huge values", 0.0, 1.1e308, {{0.0, 60}, {1e308, 514}, {1.1e308, 560}, {-1.1e308, 60 - 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const ChartAxisPosition position : {ChartAxisPosition::Bottom, ChartAxisPosition::Left}) {
            const auto axis = MakeAxis(position, c.minValue, c.maxValue);
            const std::optional<ChartAxisScreenMap> map = axis->GetScreenMap();
            ASSERT_TRUE(map.has_value());
            for (const auto& [value, px] : c.pixels) {
                // Converts a bottom pixel to the left axis: 400 pixels for every 500, counted up
                // from 420. For example, 310 gives 420 - 250 * 400 / 500 = 220.
                const int expected = position == ChartAxisPosition::Bottom ? px : 420 - (px - 60) * 400 / 500;
                if (position == ChartAxisPosition::Bottom) {
                    EXPECT_EQ(axis->ValueToScreen(value), expected) << value;
                }
                // For the left axis only the screen map is compared with ValueToScreen.
                EXPECT_EQ((*map)(value), axis->ValueToScreen(value)) << value;
            }
            const int lo = position == ChartAxisPosition::Bottom ? 60 : 20;
            const int hi = position == ChartAxisPosition::Bottom ? 560 : 420;
            for (int px = lo; px <= hi; ++px) {
                const double value = axis->ScreenToValue(px);
                // Every pixel of the plot must read back a finite value, even where the span
                // itself overflows.
                ASSERT_TRUE(std::isfinite(value)) << px;
                ASSERT_EQ(axis->ValueToScreen(value), px) << "pixel " << px;
            }
        }
    }
}

TEST_F(ChartAxisTest, DiscreteAxisMapsValuesToTheMiddleOfTheirStep)
{
    const auto axis = MakeAxis(ChartAxisPosition::Bottom, 0, 1000);
    // 0..1000 gets an automatic step of 100.
    ASSERT_EQ(axis->GetTickIncrement(), 100.0);
    axis->SetDiscrete(true);
    const int middle = axis->ValueToScreenStandard(150);
    // 100, 150 and 199.99 all lie in the step from 100 to 200 and map to the pixel of its middle,
    // 150.
    EXPECT_EQ(axis->ValueToScreen(100), middle);
    EXPECT_EQ(axis->ValueToScreen(150), middle);
    EXPECT_EQ(axis->ValueToScreen(199.99), middle);
    EXPECT_EQ(axis->ValueToScreen(200), axis->ValueToScreenStandard(250));
    // a pixel read back and mapped again lands on the middle of its step
    for (int px = 60; px < 560; ++px) {
        const double value = axis->ScreenToValue(px);
        const double intoStep = std::fmod(value, 100.0);
        if (intoStep < 1e-6 || intoStep > 100.0 - 1e-6) {
            continue; // on a step boundary, where rounding decides the side
        }
        // For example, a value of 237 has its step middle at 250.
        const double stepMiddle = std::floor(value / 100.0) * 100.0 + 50.0;
        ASSERT_EQ(axis->ValueToScreen(value), axis->ValueToScreenStandard(stepMiddle)) << "pixel " << px;
    }
    // ticks stay on the step boundaries, with one extra step before the first
    EXPECT_EQ(axis->GetTickPos(100), axis->ValueToScreenStandard(100));
    // The first tick is one step before the start of the range: 0 - 100 = -100.
    EXPECT_EQ(axis->GetFirstTickValue(), -100.0);
}

TEST_F(ChartAxisTest, CollapsedRangeMapsToTheMiddleWithOneTick)
{
    const auto bottom = MakeAxis(ChartAxisPosition::Bottom, 3, 3);
    const auto left = MakeAxis(ChartAxisPosition::Left, 3, 3);
    // A collapsed range maps every value to the plot's middle: 60 + 500 / 2 = 310 on the bottom
    // axis and 420 - 400 / 2 = 220 on the left one.
    EXPECT_EQ(bottom->ValueToScreen(-50), 60 + 250);
    EXPECT_EQ(left->ValueToScreen(1e9), 420 - 200);
    // Every pixel reads back the single value 3, which is also the only tick and its label.
    EXPECT_EQ(bottom->ScreenToValue(77), 3.0);
    EXPECT_EQ(bottom->GetTickValues(), std::vector<double>{3.0});
    bottom->Draw(canvas);
    EXPECT_EQ(canvas.GetTexts(), std::vector<std::wstring>{L"3"});
}

TEST_F(ChartAxisTest, ValuesBeyondAPixelAreClamped)
{
    const auto bottom = MakeAxis(ChartAxisPosition::Bottom, 0, 1);
    const auto left = MakeAxis(ChartAxisPosition::Left, 0, 1e-300);
    const int limit = static_cast<int>(kMaxPixelOffset);
    // On 0..1, 1e300 would be far beyond any int pixel, so it is clamped to kMaxPixelOffset past
    // the minimum's pixel.
    EXPECT_EQ(bottom->ValueToScreen(1e300), 60 + limit);
    EXPECT_EQ(bottom->ValueToScreen(-std::numeric_limits<double>::infinity()), 60 - limit);
    // NaN maps to the minimum's pixel, 60.
    EXPECT_EQ(bottom->ValueToScreen(std::nan("")), 60);
    // On 0..1e-300, 1.0 lies about 1e300 spans above the top, so it is clamped upward from 420.
    EXPECT_EQ(left->ValueToScreen(1.0), 420 - limit);
    EXPECT_EQ(left->ValueToScreen(-1e308), 420 + limit);
    // a plot of zero size reads back the minimum
    CChartStandardAxis flat;
    flat.SetMinMax(1, 2);
    EXPECT_EQ(flat.ScreenToValue(10), 1.0);
}

TEST_F(ChartAxisTest, VerticalAxisTicksFromBottomToTop)
{
    const auto left = MakeAxis(ChartAxisPosition::Left, 0, 5000);
    // 0..5000 gets a step of 1000: six ticks 400 / 5 = 80 pixels apart, from 420 up to 20.
    EXPECT_EQ(left->GetTickIncrement(), 1000.0);
    left->Draw(canvas);
    EXPECT_EQ(canvas.GetTexts(), (std::vector<std::wstring>{L"0", L"1000", L"2000", L"3000", L"4000", L"5000"}));
    EXPECT_EQ(left->GetGrid()->GetTicks(), (std::vector<int>{420, 340, 260, 180, 100, 20}));
    const auto marks = canvas.GetOps(ChartCanvasOpKind::LineSegments);
    ASSERT_FALSE(marks.empty());
    ASSERT_EQ(marks.front()->segments.size(), 6u);
    // tick marks run from the axis line 3 pixels into the band
    EXPECT_EQ(marks.front()->segments[0], (ChartLineSegment{{59, 420}, {56, 420}}));
}

TEST_F(ChartAxisTest, TickCountIsBoundedWithATinyManualStep)
{
    const auto axis = MakeAxis(ChartAxisPosition::Bottom, 0, 1000);
    axis->SetAutoTicks(false);
    ASSERT_TRUE(axis->SetTickIncrement(1e-9));
    axis->RefreshFirstTick();
    // Without the cap, 1000 / 1e-9 would give 1e12 ticks.
    EXPECT_EQ(axis->GetTickValues().size(), static_cast<std::size_t>(kMaxTickCount));
    // A negative or NaN increment is refused and leaves the tick step as it was.
    EXPECT_FALSE(axis->SetTickIncrement(-1));
    EXPECT_FALSE(axis->SetTickIncrement(std::nan("")));
}

TEST_F(ChartAxisTest, ZoomKeepsARangeThatCannotCollapse)
{
    struct Case {
        const char* name;
        double fromMin;
        double fromMax;
        double zoomMin;
        double zoomMax;
        double expectMin;
        double expectMax;
    };
    const double nan = std::nan("");
    // The default zoom limit is 0.001. A span narrower than that is widened from the zoom's
    // minimum, for example 5..5.0004 becomes 5..5.001. A reversed zoom keeps its first value as
    // the minimum. Refused zooms keep the range, and the range to return to stays the one set
    // before.
    const Case cases[] = {
        {"narrow zoom widened to the limit", 0, 10, 5, 5.0004, 5, 5.001},
        {"point zoom", 0, 10, 5, 5, 5, 5.001},
        {"reversed zoom", 0, 10, 7, 3, 7, 7.001},
        {"ordinary zoom", 0, 10, 2, 4, 2, 4},
        {"collapsed range does not zoom", 3, 3, 1, 2, 3, 3},
        {"non-finite zoom is refused", 0, 10, nan, 4, 0, 10},
        {"overflowing span is refused", -1e308, 1e308, -1.5e308, 1.5e308, -1e308, 1e308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto axis = MakeAxis(ChartAxisPosition::Bottom, c.fromMin, c.fromMax);
        axis->SetZoomMinMax(c.zoomMin, c.zoomMax);
        EXPECT_DOUBLE_EQ(axis->GetMinValue(), c.expectMin);
        EXPECT_DOUBLE_EQ(axis->GetMaxValue(), c.expectMax);
        EXPECT_EQ(axis->GetUnzoomMin(), c.fromMin);
        EXPECT_EQ(axis->GetUnzoomMax(), c.fromMax);
    }
    // values so large that 0.001 disappears still leave max > min
    const auto large = MakeAxis(ChartAxisPosition::Bottom, 0, 1e20);
    large->SetZoomMinMax(1e18, 1e18);
    EXPECT_GT(large->GetMaxValue(), large->GetMinValue());
    // the zooms that also set the range to return to keep the same floor
    large->ZoomToRange(0, 0);
    EXPECT_EQ(large->GetMinValue(), 0.0);
    EXPECT_EQ(large->GetMaxValue(), 0.001);
    EXPECT_EQ(large->GetUnzoomMax(), 0.001);
    // 10.0 * 1.01 - 0.2 is about 9.9, below 10, so the zoom is reversed and becomes 10..10.001.
    large->ZoomToRange(10, 10.0 * 1.01 - 0.2);
    EXPECT_DOUBLE_EQ(large->GetMaxValue(), 10.001);
}

TEST_F(ChartAxisTest, ZoomLimitAndDisabledZoom)
{
    const auto axis = MakeAxis(ChartAxisPosition::Bottom, 0, 10);
    EXPECT_FALSE(axis->SetZoomLimit(0));
    EXPECT_FALSE(axis->SetZoomLimit(-1));
    // With a limit of 1, 4..4.5 is widened to 4..5.
    ASSERT_TRUE(axis->SetZoomLimit(1));
    axis->SetZoomMinMax(4, 4.5);
    EXPECT_EQ(axis->GetMaxValue(), 5.0);
    axis->SetZoomEnabled(false);
    axis->SetZoomMinMax(1, 2);
    // A disabled zoom leaves 4..5 as it is.
    EXPECT_EQ(axis->GetMinValue(), 4.0);
}

TEST_F(ChartAxisTest, UndoZoomReturnsToTheLastSetRange)
{
    const auto axis = MakeAxis(ChartAxisPosition::Bottom, 400, 800);
    axis->SetZoomMinMax(500, 600);
    axis->SetZoomMinMax(510, 520);
    axis->PanAxis(100, 200);
    const int refreshesBefore = host.refreshCount;
    // After two nested zooms and a pan, a single undo goes back to 400..800 and asks for exactly
    // one refresh.
    axis->UndoZoom();
    EXPECT_EQ(axis->GetMinValue(), 400.0);
    EXPECT_EQ(axis->GetMaxValue(), 800.0);
    EXPECT_EQ(host.refreshCount, refreshesBefore + 1);
}

TEST_F(ChartAxisTest, UnzoomRangeAloneKeepsTheVisibleRangeAndIsWhereUndoZoomReturns)
{
    const auto axis = MakeAxis(ChartAxisPosition::Bottom, 400, 800);
    axis->SetZoomMinMax(500, 600);
    const int refreshesBefore = host.refreshCount;
    axis->SetUnzoomRange(200, 1100);
    EXPECT_EQ(axis->GetMinValue(), 500.0);
    EXPECT_EQ(axis->GetMaxValue(), 600.0);
    EXPECT_EQ(host.refreshCount, refreshesBefore);
    // The NaN range is ignored, so the undo returns to 200..1100 from the call before.
    axis->SetUnzoomRange(std::nan(""), 5);
    axis->UndoZoom();
    EXPECT_EQ(axis->GetMinValue(), 200.0);
    EXPECT_EQ(axis->GetMaxValue(), 1100.0);
}

TEST_F(ChartAxisTest, PanMovesTheContentWithThePointer)
{
    const auto bottom = MakeAxis(ChartAxisPosition::Bottom, 0, 100);
    // 0..100 over 500 pixels is 5 pixels a unit; the content follows the pointer, so the range
    // shifts down.
    bottom->PanAxis(300, 350); // 50 pixels right = 10 units
    EXPECT_DOUBLE_EQ(bottom->GetMinValue(), -10.0);
    EXPECT_DOUBLE_EQ(bottom->GetMaxValue(), 90.0);
    const auto left = MakeAxis(ChartAxisPosition::Left, 0, 100);
    // 0..100 over 400 pixels is 4 pixels a unit, so 40 pixels are 10 units.
    left->PanAxis(200, 160); // 40 pixels up = 10 units
    EXPECT_DOUBLE_EQ(left->GetMinValue(), -10.0);
    EXPECT_DOUBLE_EQ(left->GetMaxValue(), 90.0);
}

TEST_F(ChartAxisTest, SetMinMaxSetsBothRangesAndRefusesNonFiniteValues)
{
    const auto axis = MakeAxis(ChartAxisPosition::Bottom, 400, 800);
    const int refreshesBefore = host.refreshCount;
    // One call sets both the visible range and the range to return to, with one refresh; the
    // non-finite calls after it change nothing.
    axis->SetMinMax(100, 200);
    EXPECT_EQ(host.refreshCount, refreshesBefore + 1);
    EXPECT_EQ(axis->GetUnzoomMin(), 100.0);
    EXPECT_EQ(axis->GetUnzoomMax(), 200.0);
    axis->SetMinMax(std::nan(""), 5);
    axis->SetMinMax(0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(axis->GetMinValue(), 100.0);
    EXPECT_EQ(axis->GetMaxValue(), 200.0);
}

TEST_F(ChartAxisTest, MarginsMakeRoomForLabelsAndTitle)
{
    // recording metrics: 7 pixels a character, 14 a line
    const auto bottom = MakeAxis(ChartAxisPosition::Bottom, 0, 1100);
    // "Wavelength" is 10 characters, 70 x 14, and the title adds 4 pixels each way.
    bottom->GetLabel()->SetText(L"Wavelength"); // 70 x 14 -> 74 x 18
    ChartRect plot = chart;
    bottom->SetGeometry(plot, chart);
    bottom->RefreshTickIncrement();
    bottom->RefreshFirstTick();
    const int margin = bottom->ReservePlotMargin(plot, canvas, chart);
    // The margin is the title's 18, one label line of 14, and 6, so 38 in all; the plot's bottom
    // moves to 412.
    EXPECT_EQ(margin, 18 + 14 + 6);
    EXPECT_EQ(plot.bottom, 450 - 38);
    EXPECT_EQ(plot.right, 600 - 28 / 2 - 3); // half of "1100" and 3 pixels

    const auto left = MakeAxis(ChartAxisPosition::Left, 0, 5000);
    left->GetLabel()->SetText(L"Counts"); // vertical: 18 x 46
    ChartRect leftPlot = chart;
    left->SetGeometry(leftPlot, chart);
    left->RefreshTickIncrement();
    left->RefreshFirstTick();
    // The title's 18, the width 28 of the widest label "5000", and 10 make 56; the top keeps half
    // a label line plus 3 pixels, 10.
    EXPECT_EQ(left->ReservePlotMargin(leftPlot, canvas, chart), 18 + 28 + 10);
    EXPECT_EQ(leftPlot.left, 56);
    EXPECT_EQ(leftPlot.top, 14 / 2 + 3);

    // a hidden axis takes no room; a fixed margin is used as it is
    left->SetVisible(false);
    ChartRect untouched = chart;
    EXPECT_EQ(left->ReservePlotMargin(untouched, canvas, chart), 0);
    EXPECT_EQ(untouched, chart);
    bottom->SetAutoMargin(false);
    bottom->SetMargin(50);
    ChartRect fixed = chart;
    // A fixed margin of 50 moves the plot's bottom to 450 - 50 = 400.
    EXPECT_EQ(bottom->ReservePlotMargin(fixed, canvas, chart), 50);
    EXPECT_EQ(fixed.bottom, 400);
}

TEST_F(ChartAxisTest, BottomAxisDrawsLabelsTitleAndGrid)
{
    const auto bottom = MakeAxis(ChartAxisPosition::Bottom, 0, 1000);
    bottom->GetLabel()->SetText(L"nm");
    bottom->SetTextColor(ChartRgb(1, 2, 3));
    bottom->Draw(canvas);
    const ChartRect& band = bottom->GetAxisRect();
    // The band runs from the plot's bottom, 420, to the chart's bottom, 450, across the chart's
    // whole width.
    EXPECT_EQ(band, (ChartRect{0, 420, 600, 450}));

    const auto lines = canvas.GetOps(ChartCanvasOpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The axis line lies one pixel below the plot, at 421.
    EXPECT_EQ(lines[0]->points, (std::vector<ChartPoint>{{60, 421}, {560, 421}}));

    const auto texts = canvas.GetOps(ChartCanvasOpKind::Text);
    ASSERT_EQ(texts.size(), 12u); // the title and eleven labels
    // the title: centred under the axis middle, mh + 2 below the band top, text 2 pixels lower
    EXPECT_EQ(texts[0]->text, L"nm");
    // The title "nm" is 14 + 4 = 18 wide, so it starts 9 left of the middle, 310.
    EXPECT_EQ(texts[0]->points[0], (ChartPoint{310 - 18 / 2, 420 + 14 + 2 + 2}));
    // the first and the last label, centred under their tick
    EXPECT_EQ(texts[1]->text, L"0");
    // "0" is 7 wide, so it starts 7 / 2 = 3 pixels left of its tick at 60.
    EXPECT_EQ(texts[1]->points[0], (ChartPoint{60 - 7 / 2, 425}));
    EXPECT_EQ(texts[1]->textColor, ChartRgb(1, 2, 3));
    EXPECT_EQ(texts[11]->text, L"1000");
    EXPECT_EQ(texts[11]->points[0], (ChartPoint{560 - 14, 425}));

    EXPECT_EQ(bottom->GetGrid()->GetTicks().size(), 11u);
    const auto dashes = canvas.GetOps(ChartCanvasOpKind::LineSegments);
    ASSERT_EQ(dashes.size(), 2u); // tick marks, then the grid
    EXPECT_EQ(dashes[1]->clip, host.plot);
    EXPECT_EQ(dashes[1]->pen.color, ChartRgb(128, 128, 128));
    // The grid is dashed 3 on and 3 off from the plot's bottom upward, clipped to the plot.
    EXPECT_EQ(dashes[1]->segments.front(), (ChartLineSegment{{60, 420}, {60, 417}}));
    EXPECT_EQ(dashes[1]->segments[1], (ChartLineSegment{{60, 414}, {60, 411}}));
    // the canvas state is left as it was
    EXPECT_EQ(canvas.GetPen(), ChartPen{});
    EXPECT_EQ(canvas.GetFont(), ChartFont{});
    EXPECT_EQ(canvas.GetClipDepth(), 0u);
}

TEST_F(ChartAxisTest, InvertedBottomAxisMirrorsItsLabels)
{
    const auto bottom = MakeAxis(ChartAxisPosition::Bottom, 0, 1000);
    bottom->SetInverted(true);
    bottom->Draw(canvas);
    const auto texts = canvas.GetOps(ChartCanvasOpKind::Text);
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts.front()->text, L"0");
    // Inverted, 0 sits at 560 and 1000 at 60; the labels stay centred under their ticks.
    EXPECT_EQ(texts.front()->points[0].x, 560 - 3);
    EXPECT_EQ(texts.back()->text, L"1000");
    EXPECT_EQ(texts.back()->points[0].x, 60 - 14);
}

TEST_F(ChartAxisTest, LeftAxisTitleReadsUpwardsBesideTheLabels)
{
    const auto left = MakeAxis(ChartAxisPosition::Left, 0, 5000);
    left->GetLabel()->SetText(L"Counts"); // vertical: 18 x 46
    left->Draw(canvas);
    const auto rotated = canvas.GetOps(ChartCanvasOpKind::RotatedText);
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_EQ(rotated[0]->text, L"Counts");
    // The rotated title starts 2 pixels in and below its centre, 220 + 46 / 2, since it reads
    // upward.
    EXPECT_EQ(rotated[0]->points[0], (ChartPoint{0 + 2, 220 + 46 / 2}));
    EXPECT_TRUE(rotated[0]->font.vertical);
    const auto texts = canvas.GetOps(ChartCanvasOpKind::Text);
    ASSERT_FALSE(texts.empty());
    // The first label starts past the title's 18 plus 4, centred in height on the tick at 420.
    EXPECT_EQ(texts[0]->points[0], (ChartPoint{18 + 4, 420 - 7}));
}

TEST_F(ChartAxisTest, SeriesExtremesAreTheUnionOfTheVisibleSeries)
{
    const auto bottom = MakeAxis(ChartAxisPosition::Bottom, 0, 1);
    const auto left = MakeAxis(ChartAxisPosition::Left, 0, 1);
    auto makeSerie = [&](double x0, double x1, double y0, double y1) {
        auto serie = std::make_unique<CChartLineSerie>(&host);
        serie->SetHorizontalAxis(bottom.get());
        serie->SetVerticalAxis(left.get());
        bottom->RegisterSerie(serie.get());
        left->RegisterSerie(serie.get());
        const double xs[] = {x0, x1};
        const double ys[] = {y0, y1};
        EXPECT_TRUE(serie->SetPoints(xs, ys));
        return serie;
    };
    double lo = -1;
    double hi = -1;
    bottom->GetSeriesMinMax(lo, hi);
    EXPECT_EQ(lo, 0.0);
    // With no series, both extremes are 0.
    EXPECT_EQ(hi, 0.0);

    const auto first = makeSerie(400, 800, 10, 20);
    const auto second = makeSerie(300, 700, 15, 40);
    bottom->GetSeriesMinMax(lo, hi);
    // The x ranges 400..800 and 300..700 give 300..800, and the y ranges 10..20 and 15..40 give
    // 10..40.
    EXPECT_EQ(lo, 300.0);
    EXPECT_EQ(hi, 800.0);
    left->GetSeriesMinMax(lo, hi);
    EXPECT_EQ(lo, 10.0);
    EXPECT_EQ(hi, 40.0);
    // a hidden later serie changes nothing; a hidden first one leaves 0 in the union
    second->SetVisible(false);
    bottom->GetSeriesMinMax(lo, hi);
    EXPECT_EQ(lo, 400.0);
    EXPECT_EQ(hi, 800.0);
    second->SetVisible(true);
    first->SetVisible(false);
    bottom->GetSeriesMinMax(lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 700.0);
    // registering twice keeps one entry; unregistering removes it
    bottom->RegisterSerie(second.get());
    // The second registration is not counted again: two entries, one per series.
    EXPECT_EQ(bottom->GetSeries().size(), 2u);
    bottom->UnregisterSerie(first.get());
    EXPECT_EQ(bottom->GetSeries().size(), 1u);
}

TEST_F(ChartAxisTest, AutomaticModesFollowTheSeries)
{
    const auto bottom = MakeAxis(ChartAxisPosition::Bottom, 400, 500);
    const auto left = MakeAxis(ChartAxisPosition::Left, 0, 1);
    CChartLineSerie serie(&host);
    serie.SetHorizontalAxis(bottom.get());
    serie.SetVerticalAxis(left.get());
    bottom->RegisterSerie(&serie);
    left->RegisterSerie(&serie);
    const double xs[] = {300, 400, 450, 500, 900};
    const double ys[] = {-5, 2, 7, 3, 100};
    ASSERT_TRUE(serie.SetPoints(xs, ys));

    // A manual axis ignores the series.
    left->RefreshAutoAxis(); // manual: nothing
    EXPECT_EQ(left->GetMaxValue(), 1.0);
    left->SetAutomaticMode(AxisAutoMode::VisiblePoints);
    left->RefreshAutoAxis();
    // Only the points with x in the visible 400..500 count, with y values 2, 7 and 3, giving 2..7.
    EXPECT_EQ(left->GetMinValue(), 2.0);
    EXPECT_EQ(left->GetMaxValue(), 7.0);
    left->SetAutomaticMode(AxisAutoMode::AllPoints);
    left->RefreshAutoAxis();
    // All points count, so y runs from -5 to 100.
    EXPECT_EQ(left->GetMinValue(), -5.0);
    EXPECT_EQ(left->GetUnzoomMax(), 100.0);
}

TEST_F(ChartAxisTest, ScrollStepsCountTenthsOfTheVisibleRange)
{
    const auto bottom = MakeAxis(ChartAxisPosition::Bottom, 400, 800);
    const auto left = MakeAxis(ChartAxisPosition::Left, 0, 1);
    CChartLineSerie serie(&host);
    serie.SetHorizontalAxis(bottom.get());
    serie.SetVerticalAxis(left.get());
    bottom->RegisterSerie(&serie);
    const double xs[] = {0, 2000};
    const double ys[] = {0, 1};
    ASSERT_TRUE(serie.SetPoints(xs, ys));

    int steps = 0;
    int position = 0;
    bottom->GetScrollbarSteps(steps, position);
    // A tenth of the visible 400..800 is 40; the data's 0..2000 is 2000 / 40 = 50 steps, and 400 /
    // 40 = 10 steps lie before the visible range.
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(position, 10);

    CChartScrollBar& bar = *bottom->GetScrollBar();
    bar.Refresh();
    EXPECT_EQ(bar.GetInfo(), (ChartScrollInfo{0, 49, 10, 10}));
    bar.OnScrollCode(ChartScrollCode::LineDown, 0);
    EXPECT_EQ(bar.GetInfo().position, 11);
    // One line step moves the range by a tenth of itself, 40 units.
    EXPECT_DOUBLE_EQ(bottom->GetMinValue(), 440.0);
    EXPECT_DOUBLE_EQ(bottom->GetMaxValue(), 840.0);
    EXPECT_EQ(host.scrollRefreshCount, 1);
    // The end of a scroll asks for no further refresh.
    bar.OnScrollCode(ChartScrollCode::EndScroll, 0);
    EXPECT_EQ(host.scrollRefreshCount, 1);

    // an inverted horizontal axis counts its position from the far end and scrolls the other way
    bottom->SetInverted(true);
    bar.Refresh();
    bar.OnScrollCode(ChartScrollCode::PageUp, 0);
    // Inverted, a page up moves the range by a whole page of 400 the other way.
    EXPECT_DOUBLE_EQ(bottom->GetMinValue(), 440.0 + 400.0);

    // a visible range tiny next to the data gives a bounded step count
    bottom->SetMinMax(0, 1e-9);
    bottom->GetScrollbarSteps(steps, position);
    EXPECT_GT(steps, 0);
    EXPECT_LE(steps, 1'000'000);
    // without series: one step
    CChartStandardAxis lonely;
    lonely.GetScrollbarSteps(steps, position);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(position, 1);
}

TEST_F(ChartAxisTest, ScrollBarSitsAlongThePlotEdge)
{
    const auto bottom = MakeAxis(ChartAxisPosition::Bottom, 0, 1);
    const auto left = MakeAxis(ChartAxisPosition::Left, 0, 1);
    const int thick = CChartScrollBar::kDefaultThicknessPx;
    // The bar lies along the plot's bottom edge, one pixel in from its left edge, at the default
    // thickness.
    EXPECT_EQ(bottom->GetScrollBar()->GetRect(), (ChartRect{61, 420 - thick, 560, 420}));
    host.plot = ChartRect{100, 50, 500, 300};
    bottom->PlaceScrollBar();
    left->PlaceScrollBar();
    EXPECT_EQ(bottom->GetScrollBar()->GetRect(), (ChartRect{101, 300 - thick, 500, 300}));
    // The left bar runs along the plot's left edge, one pixel inside it at the top and left.
    EXPECT_EQ(left->GetScrollBar()->GetRect(), (ChartRect{101, 51, 101 + thick, 300}));
}

TEST_F(ChartAxisTest, AxisGoingFirstDetachesItselfFromItsSeries)
{
    auto bottom = MakeAxis(ChartAxisPosition::Bottom, 0, 1);
    const auto left = MakeAxis(ChartAxisPosition::Left, 0, 1);
    CChartLineSerie serie(&host);
    serie.SetHorizontalAxis(bottom.get());
    serie.SetVerticalAxis(left.get());
    bottom->RegisterSerie(&serie);
    left->RegisterSerie(&serie);
    // Destroying the axis clears the series' pointer to it but leaves the vertical axis in place.
    bottom.reset();
    EXPECT_EQ(serie.GetHorizontalAxis(), nullptr);
    EXPECT_EQ(serie.GetVerticalAxis(), left.get());
    unsigned first = 0;
    unsigned last = 0;
    const double xs[] = {1, 2};
    const double ys[] = {1, 2};
    ASSERT_TRUE(serie.SetPoints(xs, ys));
    // Without its horizontal axis the series has no visible points and draws no polyline.
    EXPECT_FALSE(serie.GetVisiblePoints(first, last));
    serie.DrawAll(canvas);
    EXPECT_EQ(canvas.CountOps(ChartCanvasOpKind::Polyline), 0u);
}
