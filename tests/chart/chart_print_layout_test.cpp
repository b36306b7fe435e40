/*
 * Checks CChartPrintLayout::Create, which turns a printer's resolution and printable pixels,
 * together with the screen's resolution, into a logical page in screen pixels. From that page it
 * derives the bands for title, chart and notes and the print fonts, and it returns nothing for
 * devices it cannot lay out.
 */
#include "chart/chart_print_layout.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

// An A4 page at 600 dpi, printable area 4960 x 7015 pixels, with a 96 dpi screen: the logical
// page is 96 * 4960 / 600 * 3 / 4 = 594 wide and 96 * 7015 / 600 * 3 / 4 = 841 high.
constexpr ChartPrintDevice kA4Portrait{{600, 600}, {4960, 7015}, {96, 96}};

} // namespace

TEST(ChartPrintLayout, LogicalPageIsThreeQuartersOfThePageInScreenPixels)
{
    const std::optional<CChartPrintLayout> layout = CChartPrintLayout::Create(kA4Portrait, true);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->GetLogicalSize(), (ChartSize{594, 841}));
    EXPECT_EQ(layout->GetPageSizePx(), (ChartSize{4960, 7015}));
    // The scales map logical units to printer pixels separately per axis: 4960 / 594 across and
    // 7015 / 841 down.
    EXPECT_DOUBLE_EQ(layout->GetScaleX(), 4960.0 / 594.0);
    EXPECT_DOUBLE_EQ(layout->GetScaleY(), 7015.0 / 841.0);

    const ChartPrintDevice landscape{{600, 600}, {7015, 4960}, {96, 96}};
    EXPECT_EQ(CChartPrintLayout::Create(landscape, false)->GetLogicalSize(), (ChartSize{841, 594}));
    // Different resolutions across and down are honoured separately.
    const ChartPrintDevice uneven{{300, 600}, {2480, 7015}, {96, 120}};
    // Each step drops its fraction. Across A4, 96 * 4960 / 600 = 793.6 is cut to 793 before the 3
    // / 4 step gives 594, not 595. Here, down the page, 120 * 7015 / 600 = 1403, and 3 / 4 of that
    // gives 1052.
    EXPECT_EQ(CChartPrintLayout::Create(uneven, false)->GetLogicalSize(), (ChartSize{594, 1052}));
}

TEST(ChartPrintLayout, BandsWithAndWithoutNotes)
{
    const CChartPrintLayout withNotes = *CChartPrintLayout::Create(kA4Portrait, true);
    // The notes take the page below 757, and the chart stops 10 units above them at 747; without
    // notes, the chart stops 10 units above the page bottom at 831.
    EXPECT_EQ(withNotes.GetTitleBand(), (ChartRect{0, 21, 594, 56}));
    EXPECT_EQ(withNotes.GetChartBottom(), 841 - 84);
    EXPECT_EQ(withNotes.GetChartRect(), (ChartRect{0, 56, 594, 747}));
    EXPECT_EQ(withNotes.GetNotesRect(), (ChartRect{29, 757, 594, 841}));

    const CChartPrintLayout withoutNotes = *CChartPrintLayout::Create(kA4Portrait, false);
    EXPECT_EQ(withoutNotes.GetChartRect(), (ChartRect{0, 56, 594, 831}));
    EXPECT_TRUE(withoutNotes.GetNotesRect().IsEmpty());
}

TEST(ChartPrintLayout, PrintFontsHaveTheirCharacterHeightAtTheScreenResolution)
{
    const CChartPrintLayout layout = *CChartPrintLayout::Create(kA4Portrait, false);
    EXPECT_EQ(layout.GetSmallFont().face, L"Arial");
    EXPECT_EQ(layout.GetSmallFont().sizeTenthsPt, 75); // 10 px at 96 dpi = 7.5 pt
    EXPECT_EQ(layout.GetLargeFont().sizeTenthsPt, 150);
    EXPECT_FALSE(layout.GetLargeFont().bold);
    EXPECT_FALSE(layout.GetLargeFont().italic);
}

TEST(ChartPrintLayout, RefusesDevicesWithoutResolutionOrPage)
{
    // Zero or negative resolutions and sizes fail, and a 1-pixel page gives 96 * 1 / 600 = 0
    // logical units.
    const ChartPrintDevice broken[] = {
        {{0, 600}, {4960, 7015}, {96, 96}},
        {{600, 600}, {4960, 0}, {96, 96}},
        {{600, 600}, {4960, 7015}, {-96, 96}},
        {{600, 600}, {1, 1}, {96, 96}},              // smaller than one logical unit
        {{1, 1}, {2000000000, 2000000000}, {96, 96}}, // larger than a coordinate holds
    };
    for (const ChartPrintDevice& device : broken) {
        EXPECT_FALSE(CChartPrintLayout::Create(device, true).has_value());
    }
}
