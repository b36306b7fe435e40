#include "chart/chart_peak_annotations.h"

#include <optional>
#include <string>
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
    const std::wstring shortRule = L"==========================";
    const std::wstring longRule = L"============================";
    struct Case {
        const char* name;
        ChartPeakDisplay display;
        std::vector<std::wstring> headings;
        std::wstring rule;
        std::vector<std::vector<std::wstring>> rows;
    };
    const Case cases[] = {
        {"FWHM", kFwhmOnly, {L"ID", L"Peak", L"FWHM"}, shortRule,
         {{L"1", L"546.07", L"1.23"}, {L"2", L"1013.98", L"12.50"}}},
        {"CWL", kCwlOnly, {L"ID", L"Peak", L"   CWL"}, shortRule,
         {{L"1", L"546.07", L"546.10"}, {L"2", L"1013.98", L"1014.00"}}},
        {"both", kBoth, {L"ID", L"Peak", L"FWHM", L"   CWL"}, longRule,
         {{L"1", L"546.07", L"1.23", L"546.10"}, {L"2", L"1013.98", L"12.50", L"1014.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PeakTableText> table = BuildPeakTableText(kPeaks, c.display);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->unitLine, L"Unit: nm");
        EXPECT_EQ(table->headings, c.headings);
        EXPECT_EQ(table->rule, c.rule);
        EXPECT_EQ(table->rows, c.rows);
    }
    // A view that lists its peaks in another unit names it and chooses the decimals.
    ChartPeakDisplay um = kFwhmOnly;
    um.m_strUnit = L"um";
    um.m_nDecimals = 4;
    const std::optional<PeakTableText> inUm = BuildPeakTableText(kPeaks, um);
    ASSERT_TRUE(inUm);
    EXPECT_EQ(inUm->unitLine, L"Unit: um");
    EXPECT_EQ(inUm->rows, (std::vector<std::vector<std::wstring>>{{L"1", L"546.0700", L"1.2340"},
                                                                  {L"2", L"1013.9800", L"12.5000"}}));
    // No table: values alone, or a list that ends at once.
    EXPECT_FALSE(BuildPeakTableText(kPeaks, kValuesOnly));
    const std::vector<ChartPeakInfo> startsWithEnd{{0, 1, 2, 3, 4, 5, 6}, {10, 1, 2, 3, 4, 5, 6}};
    EXPECT_FALSE(BuildPeakTableText(startsWithEnd, kBoth));
    EXPECT_FALSE(BuildPeakTableText({}, kBoth));
}

TEST(PeakTableText, TakesTheColumnWordsFromTheInterfaceLanguage)
{
    SetUiLanguage(UiLanguage::SimplifiedChinese);
    const std::optional<PeakTableText> table = BuildPeakTableText(kPeaks, kBoth);
    SetUiLanguage(UiLanguage::English);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->unitLine, LoadResString(29, UiLanguage::SimplifiedChinese) + L": nm");
    EXPECT_EQ(table->headings,
              (std::vector<std::wstring>{L"ID", LoadResString(28, UiLanguage::SimplifiedChinese),
                                         LoadResString(26, UiLanguage::SimplifiedChinese),
                                         LoadResString(27, UiLanguage::SimplifiedChinese)}));
}

// The cell of the laid-out table with this text (the first one).
const PeakTableCell* CellOf(const PeakTableLayout& layout, const std::wstring& text)
{
    for (const PeakTableCell& cell : layout.cells) {
        if (cell.text == text) {
            return &cell;
        }
    }
    return nullptr;
}

TEST(PeakTable, AlignsItsColumnsByMeasuredWidthsUnderARuleThatSpansIt)
{
    // Characters of different widths, as in a proportional font: digits 6 pixels, blanks 3,
    // "=" 9, every other character 8; lines 14 pixels high.
    const auto measure = [](const std::wstring& text) {
        int width = 0;
        for (const wchar_t c : text) {
            width += c == L' ' ? 3 : c == L'=' ? 9 : (c >= L'0' && c <= L'9') || c == L'.' ? 6 : 8;
        }
        return ChartSize{width, 14};
    };
    struct Case {
        const char* name;
        ChartPeakDisplay display;
        int width; // the rule's: wider than the columns
    };
    const Case cases[] = {{"FWHM", kFwhmOnly, 26 * 9}, {"both", kBoth, 28 * 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PeakTableText text = *BuildPeakTableText(kPeaks, c.display);
        const PeakTableLayout layout = LayoutPeakTable(text, measure);
        EXPECT_EQ(layout.size, (ChartSize{c.width, 14 * 6})); // unit, empty line, headings, rule, 2 rows
        ASSERT_EQ(layout.cells.size(), 2 + text.headings.size() * 3);
        // The unit line stands at the right of the first line, the rule spans the fourth.
        EXPECT_EQ(CellOf(layout, L"Unit: nm")->topLeft, (ChartPoint{c.width - measure(L"Unit: nm").cx, 0}));
        EXPECT_EQ(CellOf(layout, text.rule)->topLeft, (ChartPoint{0, 3 * 14}));
        // IDs line up at the left; every value column ends with its heading, the last one with
        // the rule.
        EXPECT_EQ(CellOf(layout, L"ID")->topLeft, (ChartPoint{0, 2 * 14}));
        EXPECT_EQ(CellOf(layout, L"1")->topLeft, (ChartPoint{0, 4 * 14}));
        EXPECT_EQ(CellOf(layout, L"2")->topLeft, (ChartPoint{0, 5 * 14}));
        for (std::size_t column = 1; column < text.headings.size(); ++column) {
            SCOPED_TRACE(column);
            const PeakTableCell* heading = CellOf(layout, text.headings[column]);
            const int right = heading->topLeft.x + measure(heading->text).cx;
            for (const std::vector<std::wstring>& row : text.rows) {
                const PeakTableCell* cell = CellOf(layout, row[column]);
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->topLeft.x + measure(cell->text).cx, right) << testing::PrintToString(cell->text);
            }
            if (column + 1 == text.headings.size()) {
                EXPECT_EQ(right, c.width);
            }
        }
        // Neighbouring columns keep at least three blanks apart.
        const PeakTableCell* wideId = CellOf(layout, L"ID");
        const PeakTableCell* widestPeak = CellOf(layout, L"1013.98");
        EXPECT_GE(widestPeak->topLeft.x - (wideId->topLeft.x + measure(L"ID").cx), 9);
    }
    // Columns wider than the rule make the table wider than it.
    const std::vector<ChartPeakInfo> wide{{120, 800.0, 123456789.0, 123456789.0, 123456789.0, 1.0, 2.0}};
    const PeakTableLayout wideLayout = LayoutPeakTable(*BuildPeakTableText(wide, kBoth), measure);
    const int numbers = measure(L"123456789.00").cx;
    EXPECT_EQ(wideLayout.size.cx, measure(L"ID").cx + 3 * numbers + 3 * 9);
}

TEST(PeakTable, IsWrittenInGreenInsideTheTopRightOfThePlot)
{
    CChartRecordingCanvas canvas;
    const ChartRect plot{60, 20, 560, 420};
    DrawPeakTable(canvas, plot, kPeaks, kFwhmOnly);
    const auto texts = canvas.GetOps(ChartCanvasOpKind::Text);
    ASSERT_EQ(texts.size(), 11u); // unit line, three headings, the rule, two rows of three
    // The recording canvas's characters are 7 pixels wide: the 26-sign rule is the widest line.
    const int width = 26 * 7;
    const ChartRect table{plot.right - kPeakTableRightMarginPx - width, plot.top + kPeakTableTopOffsetPx,
                          plot.right - kPeakTableRightMarginPx, plot.top + kPeakTableTopOffsetPx + 6 * 14};
    for (const ChartCanvasOp* text : texts) {
        SCOPED_TRACE(testing::PrintToString(text->text));
        EXPECT_EQ(text->textColor, kPeakAnnotationColor);
        EXPECT_EQ(text->font, ChartFont{}); // the canvas's own font
        EXPECT_GE(text->points[0].x, table.left);
        EXPECT_LE(text->points[0].x + 7 * static_cast<int>(text->text.size()), table.right);
        EXPECT_GE(text->points[0].y, table.top);
        EXPECT_LT(text->points[0].y, table.bottom);
        EXPECT_EQ(text->clip, plot);
    }
    EXPECT_EQ(texts[0]->text, L"Unit: nm");
    EXPECT_EQ(canvas.GetTextColor(), kChartBlack);
    EXPECT_EQ(canvas.GetClipDepth(), 0u);
    EXPECT_EQ(PeakTableRect(plot, ChartSize{width, 6 * 14}), table);

    // In a plot narrower than the table it starts at the plot's left and is cut off at its right.
    const ChartRect narrow{60, 20, 160, 420};
    EXPECT_EQ(PeakTableRect(narrow, ChartSize{width, 84}).left, narrow.left + kPeakTableRightMarginPx);
    canvas.ClearOps();
    DrawPeakTable(canvas, narrow, kPeaks, kBoth);
    for (const ChartCanvasOp* text : canvas.GetOps(ChartCanvasOpKind::Text)) {
        EXPECT_EQ(text->clip, narrow);
    }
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
