#include "chart/chart_peak_annotations.h"

#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_line_serie.h"
#include "platform/base/string_table.h"
#include "chart_serie_fixture.h"

namespace {

using ChartPeakAnnotationsTest = ChartSerieFixture;

const ChartPeakDisplay kFwhmOnly{false, true, false};
const ChartPeakDisplay kCwlOnly{false, false, true};
const ChartPeakDisplay kBoth{false, true, true};
const ChartPeakDisplay kValuesOnly{true, false, false};

// Two listed peaks; the third record ends the list although a fourth follows.
const std::vector<ChartPeakInfo> kPeaks{
    {120, 800.0, 546.07, 546.1, 1.234, 545.5, 546.7},
    {300, 400.0, 1013.98, 1014.0, 12.5, 1008.0, 1020.5},
    {0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {400, 10.0, 700.0, 700.0, 1.0, 699.5, 700.5},
};

// The polygon of an arrow pointing down at (x, y) whose tail ends `tail` pixels above it.
std::vector<ChartPoint> Arrow(int x, int y, int tail)
{
    const int head = tail - 5;
    const int tip = tail - 12;
    return {{x - 5, y - head}, {x, y - tip}, {x + 5, y - head}, {x + 1, y - head},
            {x + 1, y - tail}, {x - 1, y - tail}, {x - 1, y - head}};
}

// A peak of 900 at the sample `peakIndex` on a base of 100.
std::vector<double> PeakValues(int count, int peakIndex)
{
    std::vector<double> ys(count, 100.0);
    ys[peakIndex] = 900.0;
    ys[peakIndex - 1] = ys[peakIndex + 1] = 500.0;
    return ys;
}

} // namespace

TEST(PeakTableText, ListsThePeaksUpToTheEndOfTheList)
{
    const std::wstring unitLine = L"                                   Unit: nm\r\n\r\n";
    struct Case {
        const char* name;
        ChartPeakDisplay display;
        std::wstring text;
    };
    const Case cases[] = {
        {"FWHM", kFwhmOnly,
         unitLine + L"ID   Peak          FWHM\r\n==========================\r\n"
                    L"1     546.07          1.23\r\n"
                    L"2     1013.98         12.50\r\n"},
        {"CWL", kCwlOnly,
         unitLine + L"ID   Peak             CWL\r\n==========================\r\n"
                    L"1     546.07        546.10\r\n"
                    L"2     1013.98       1014.00\r\n"},
        {"both", kBoth,
         unitLine + L"ID   Peak          FWHM        CWL\r\n============================\r\n"
                    L"1     546.07          1.23        546.10\r\n"
                    L"2     1013.98         12.50       1014.00\r\n"},
        {"values only", kValuesOnly, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildPeakTableText(kPeaks, c.display), c.text);
    }
    // A view that lists its peaks in another unit names it and chooses the decimals.
    ChartPeakDisplay um = kFwhmOnly;
    um.m_strUnit = L"um";
    um.m_nDecimals = 4;
    EXPECT_EQ(BuildPeakTableText(kPeaks, um),
              L"                                   Unit: um\r\n\r\n"
              L"ID   Peak          FWHM\r\n==========================\r\n"
              L"1     546.0700        1.2340\r\n"
              L"2     1013.9800       12.5000\r\n");
    const std::vector<ChartPeakInfo> startsWithEnd{{0, 1, 2, 3, 4, 5, 6}, {10, 1, 2, 3, 4, 5, 6}};
    EXPECT_EQ(BuildPeakTableText(startsWithEnd, kBoth), L"");
    EXPECT_EQ(BuildPeakTableText({}, kBoth), L"");
}

TEST(PeakTableText, TakesTheColumnWordsFromTheInterfaceLanguage)
{
    SetUiLanguage(UiLanguage::SimplifiedChinese);
    const std::wstring text = BuildPeakTableText(kPeaks, kBoth);
    SetUiLanguage(UiLanguage::English);
    EXPECT_EQ(text.substr(0, text.find(L"\r\n=")),
              L"                                   " + LoadResString(29, UiLanguage::SimplifiedChinese) +
                  L": nm\r\n\r\nID   " + LoadResString(28, UiLanguage::SimplifiedChinese) + L"          " +
                  LoadResString(26, UiLanguage::SimplifiedChinese) + L"     " +
                  LoadResString(27, UiLanguage::SimplifiedChinese));
}

TEST(PeakTable, IsWrittenInGreenInTheTopRightOfThePlot)
{
    CChartRecordingCanvas canvas;
    const ChartRect plot{60, 20, 560, 420};
    DrawPeakTable(canvas, plot, kPeaks, kFwhmOnly);
    const auto boxes = canvas.GetOps(ChartCanvasOpKind::TextBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->rect, (ChartRect{330, 70, 560, 420}));
    EXPECT_EQ(boxes[0]->textColor, kPeakAnnotationColor);
    EXPECT_EQ(boxes[0]->font, ChartFont{}); // the canvas's own font
    EXPECT_FALSE(boxes[0]->wordWrap);
    EXPECT_EQ(canvas.GetTextColor(), kChartBlack);
}

TEST_F(ChartPeakAnnotationsTest, MarksThePeakPointWithNumberArrowAndFwhmBar)
{
    const auto serie = MakeSerie<CChartLineSerie>(Ramp(101), PeakValues(101, 45));
    SetRanges(0, 100, 0, 1000);
    const std::vector<ChartPeakInfo> peaks{{45, 500.0, 45.0, 45.0, 20.0, 35.0, 55.0}};
    DrawSeriePeakAnnotations(canvas, *serie, peaks, kFwhmOnly);

    const ChartPoint peak = PixelOf(45, 900);
    const auto texts = canvas.GetOps(ChartCanvasOpKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, L"1");
    EXPECT_EQ(texts[0]->points[0], (ChartPoint{peak.x - 7 / 2, static_cast<int>((peak.y - 20) - 1.4 * 14)}));
    EXPECT_EQ(texts[0]->textColor, kPeakAnnotationColor);
    const auto polygons = canvas.GetOps(ChartCanvasOpKind::Polygon);
    ASSERT_EQ(polygons.size(), 3u); // the arrow and the bar's two heads
    EXPECT_EQ(polygons[0]->points, Arrow(peak.x, peak.y, 20));
    EXPECT_EQ(polygons[0]->brush.color, kPeakAnnotationColor);

    const int x1 = bottom.ValueToScreen(35);
    const int x2 = bottom.ValueToScreen(55);
    const int y = left.ValueToScreen(500);
    const auto lines = canvas.GetOps(ChartCanvasOpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->points, (std::vector<ChartPoint>{{x1, y}, {x2, y}}));
    EXPECT_EQ(lines[0]->pen, (ChartPen{kPeakAnnotationColor, 2, ChartPenStyle::Solid}));
    EXPECT_EQ(polygons[1]->points, (std::vector<ChartPoint>{{x1, y}, {x1 + 7, y + 5}, {x1 + 5, y}, {x1 + 7, y - 5}}));
    EXPECT_EQ(polygons[2]->points, (std::vector<ChartPoint>{{x2, y}, {x2 - 7, y + 5}, {x2 - 5, y}, {x2 - 7, y - 5}}));
    // Drawing puts the canvas state back.
    EXPECT_EQ(canvas.GetPen(), ChartPen{});
    EXPECT_EQ(canvas.GetTextColor(), kChartBlack);
}

TEST_F(ChartPeakAnnotationsTest, PlacesMarkersByValueWhenTheXValuesDescend)
{
    // Wavenumber-like data: X runs from 100 down to 0, so index 30 of the arrays holds X = 70.
    // The serie keeps its points sorted ascending, where index 30 is X = 30.
    std::vector<double> xs;
    for (int i = 0; i <= 100; ++i) {
        xs.push_back(100.0 - i);
    }
    const auto serie = MakeSerie<CChartLineSerie>(xs, PeakValues(101, 30));
    SetRanges(0, 100, 0, 1000);
    // The lower-index crossing has the larger X.
    const std::vector<ChartPeakInfo> peaks{{30, 500.0, 70.0, 70.0, 8.0, 74.0, 66.0}};
    DrawSeriePeakAnnotations(canvas, *serie, peaks, kFwhmOnly);

    const ChartPoint peak = PixelOf(70, 900);
    const auto polygons = canvas.GetOps(ChartCanvasOpKind::Polygon);
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_EQ(polygons[0]->points, Arrow(peak.x, peak.y, 20));
    const auto lines = canvas.GetOps(ChartCanvasOpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->points[0].x, bottom.ValueToScreen(66));
    EXPECT_EQ(lines[0]->points[1].x, bottom.ValueToScreen(74));
}

TEST_F(ChartPeakAnnotationsTest, LabelsWavelengthsWhenOnlyPeakValuesAreShown)
{
    const auto serie = MakeSerie<CChartLineSerie>(Ramp(101), PeakValues(101, 45));
    SetRanges(0, 100, 0, 1000);
    std::vector<ChartPeakInfo> peaks{{45, 500.0, 45.0, 45.0, 1.0, 44.8, 45.2}, {0, 0, 0, 0, 0, 0, 0},
                                     {60, 1, 60, 60, 1, 59, 61}};
    DrawSeriePeakAnnotations(canvas, *serie, peaks, kValuesOnly);
    const ChartPoint peak = PixelOf(45, 900);
    const auto texts = canvas.GetOps(ChartCanvasOpKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, L"45.00");
    EXPECT_EQ(texts[0]->points[0], (ChartPoint{peak.x - 35 / 2, static_cast<int>((peak.y - 22) - 1.4 * 14)}));
    const auto polygons = canvas.GetOps(ChartCanvasOpKind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->points, Arrow(peak.x, peak.y, 22));
    EXPECT_EQ(canvas.CountOps(ChartCanvasOpKind::Line), 0u);

    // Narrow bars have no heads; a peak outside the serie's X range is not drawn.
    canvas.ClearOps();
    peaks = {peaks[0], {70, 500.0, 150.0, 150.0, 1.0, 149.0, 151.0}};
    DrawSeriePeakAnnotations(canvas, *serie, peaks, kBoth);
    EXPECT_EQ(canvas.CountOps(ChartCanvasOpKind::Polygon), 1u);
    EXPECT_EQ(canvas.CountOps(ChartCanvasOpKind::Line), 1u);
    EXPECT_EQ(canvas.GetTexts(), (std::vector<std::wstring>{L"1"}));

    canvas.ClearOps();
    DrawSeriePeakAnnotations(canvas, *serie, peaks, ChartPeakDisplay{});
    EXPECT_TRUE(canvas.GetOps().empty());
}

TEST_F(ChartPeakAnnotationsTest, FindsTheNearestPointByValue)
{
    const auto serie = MakeSerie<CChartLineSerie>({10, 20, 30, 40}, {1, 2, 3, 4});
    struct Case {
        double x;
        std::optional<unsigned> index;
    };
    const Case cases[] = {{10, 0u}, {24, 1u}, {26, 2u}, {40, 3u}, {9.9, std::nullopt}, {40.1, std::nullopt},
                          {std::nan(""), std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FindPeakPoint(*serie, c.x), c.index);
    }
    serie->SetPointsOrdering(PointsOrdering::None);
    EXPECT_EQ(FindPeakPoint(*serie, 31), std::optional<unsigned>(2u));
}
