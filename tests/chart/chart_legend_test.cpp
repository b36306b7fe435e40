/*
 * Checks how the legend lays itself out against the right edge of the chart, draws its box and
 * entries, hit-tests its rows and shortens series names for display. The fixture owns every serie
 * in `owned` and hands the legend only the raw pointers in `series`, so the series outlive each
 * layout and draw. `Layout` must run before `DrawEntries` or any query, because it fills in the
 * box, the row tops and the entry names that the later calls read. It also narrows the chart
 * rectangle it is given.
 */
#include "chart/chart_legend.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_line_serie.h"
#include "chart/chart_recording_canvas.h"
#include "chart_test_host.h"

namespace {

// Recording metrics at 10 pt: 7 pixels per character, 14 per line; "Spectrum View" is 91 wide.
class ChartLegendTest : public testing::Test {
protected:
    // Creates a line serie owned by the fixture and records its pointer for the legend. The object
    // lives on the heap behind a unique_ptr, so the pointer in `series` stays valid as `owned`
    // grows. The downcast holds because the object was built as a CChartLineSerie.
    CChartLineSerie* AddSerie(const std::wstring& name, bool isVisible = true)
    {
        auto serie = std::make_unique<CChartLineSerie>(&host);
        serie->SetName(name);
        serie->SetVisible(isVisible);
        owned.push_back(std::move(serie));
        series.push_back(owned.back().get());
        return static_cast<CChartLineSerie*>(owned.back().get());
    }

    // `Layout` takes `chartRect` by reference and moves its right edge in to make room for the
    // box. Drawing relies on the rectangles that layout computed.
    void LayOutAndDraw()
    {
        legend.Layout(canvas, chartRect, series);
        legend.DrawEntries(canvas, series);
    }

    CChartTestHost host;
    std::vector<std::unique_ptr<CChartSerie>> owned;
    std::vector<const CChartSerie*> series;
    CChartLegend legend;
    CChartRecordingCanvas canvas;
    // The rectangle starts 3 pixels inside an 800 by 600 area. Tests compare against these numbers
    // after layout has narrowed it.
    ChartRect chartRect{3, 3, 797, 597};
};

} // namespace

// The empty name and the hidden serie are both dropped, which leaves two entries.
TEST_F(ChartLegendTest, PlacesTheBoxAtTheRightAndCountsOnlyVisibleNamedSeries)
{
    AddSerie(L"C:\\data\\lamp.data");
    AddSerie(L"");
    AddSerie(L"hidden", false);
    AddSerie(L"reference");
    legend.SetVisible(true);
    LayOutAndDraw();

    // two rows of max(16, 14) + 2, plus 6; 16 + 91 + 12 wide; top from half the height alone
    const int height = 2 * 18 + 6;
    const int width = 16 + 91 + 12;
    // (594 / 2) - (44 / 2) = 297 - 22 = 275. The chart's own top of 3 is not added.
    const int top = (597 - 3) / 2 - (height + 2) / 2;
    // With a width of 119 the box is {672, 275, 791, 317}, 6 pixels in from the chart's right
    // edge.
    EXPECT_EQ(legend.GetRect(), (ChartRect{797 - width - 6, top, 797 - 6, top + height}));
    // The chart area ends 2 pixels left of the box, at 674.
    EXPECT_EQ(chartRect.right, legend.GetRect().left + 2);
    EXPECT_EQ(chartRect.left, 3);

    EXPECT_EQ(legend.GetEntryNames(), (std::vector<std::wstring>{L"C:\\data\\lamp.data", L"reference"}));
    // Rows begin 5 pixels below the box top, here at 280.
    const int firstRow = top + 5;
    EXPECT_EQ(legend.GetRowTops(), (std::vector<int>{firstRow, firstRow + 18}));
    // shadow, box, outline, then per entry its text beside the symbol and the symbol line
    const auto fills = canvas.GetOps(ChartCanvasOpKind::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    const ChartRect& box = legend.GetRect();
    EXPECT_EQ(fills[0]->rect, (ChartRect{box.left + 3, box.top + 3, box.right + 3, box.bottom + 3}));
    EXPECT_EQ(fills[0]->fillColor, CChartLegend::kDefaultShadowColor);
    EXPECT_EQ(fills[1]->rect, box);
    EXPECT_EQ(fills[1]->fillColor, kChartWhite);
    const auto outline = canvas.GetOps(ChartCanvasOpKind::Rectangle);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0]->pen.color, kChartBlack);
    EXPECT_EQ(outline[0]->brush.style, ChartBrushStyle::Hollow);
    const auto texts = canvas.GetOps(ChartCanvasOpKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, L"lamp");
    // The text starts 22 pixels right of the box edge. It is centred on the 17-pixel symbol row:
    // 280 + 8 - 7 = 281.
    EXPECT_EQ(texts[0]->points[0], (ChartPoint{box.left + 2 + 16 + 4, firstRow + 17 / 2 - 14 / 2}));
    EXPECT_EQ(texts[0]->font.face, L"Times New Roman");
    EXPECT_EQ(texts[1]->text, L"reference");
    const auto symbols = canvas.GetOps(ChartCanvasOpKind::Line);
    ASSERT_EQ(symbols.size(), 2u);
    // The symbol line starts at the box's inner edge and sits at half the symbol height, 288.
    EXPECT_EQ(symbols[0]->points[0], (ChartPoint{box.left + 2, firstRow + 17 / 2}));
}

TEST_F(ChartLegendTest, TallTextMovesTheSymbolDownAndAdvancesByTheTextHeight)
{
    AddSerie(L"a");
    AddSerie(L"b");
    legend.SetVisible(true);
    legend.SetFont(200, L"Times New Roman"); // 28-pixel lines
    LayOutAndDraw();
    const ChartRect& box = legend.GetRect();
    // Once text lines are 28 pixels, the symbol is pushed down by 14 - 8 = 6 so it stays centred
    // on the text. Rows then advance by 28 + 2 = 30.
    const int firstRow = box.top + 5 + (28 / 2 - 17 / 2);
    EXPECT_EQ(legend.GetRowTops(), (std::vector<int>{firstRow, box.top + 5 + 30 + (28 / 2 - 17 / 2)}));
    EXPECT_EQ(canvas.GetOps(ChartCanvasOpKind::Text)[0]->points[0], (ChartPoint{box.left + 22, box.top + 5}));
}

// The legend starts hidden, so the first layout leaves the chart rectangle alone. It is then
// shown, but with its only serie hidden, and it still takes no room, draws nothing and hit-tests
// to -1.
TEST_F(ChartLegendTest, HiddenOrEmptyLegendTakesNoRoom)
{
    AddSerie(L"a");
    const ChartRect before = chartRect;
    LayOutAndDraw();
    EXPECT_TRUE(legend.GetRect().IsEmpty());
    EXPECT_EQ(chartRect, before);

    legend.SetVisible(true);
    static_cast<CChartLineSerie*>(owned[0].get())->SetVisible(false);
    LayOutAndDraw();
    EXPECT_TRUE(legend.GetRect().IsEmpty());
    EXPECT_EQ(chartRect, before);
    EXPECT_TRUE(canvas.GetOps().empty());
    std::wstring text = L"unchanged";
    EXPECT_EQ(legend.HitTest(ChartPoint{700, 300}, text), -1);
}

TEST_F(ChartLegendTest, HitTestFindsTheRowUnderThePoint)
{
    AddSerie(L"/home/lab/first.data");
    AddSerie(L"second");
    AddSerie(L"third");
    legend.SetVisible(true);
    LayOutAndDraw();
    const ChartRect& box = legend.GetRect();
    const std::vector<int>& rows = legend.GetRowTops();
    struct Case {
        const char* name;
        ChartPoint point;
        int index;
        std::wstring text;
    };
    const Case cases[] = {
        {"outside", {box.left - 1, rows[0] + 1}, -1, L"before"},
        {"first row", {box.left + 5, rows[0]}, 0, L"/home/lab/first.data"},
        {"second row", {box.left + 5, rows[1] + 3}, 1, L"second"},
        {"last row", {box.left + 5, rows[2] + 1}, 2, L"third"},
        // above the first row the search finds no row and gives the last entry
        {"top padding", {box.left + 5, box.top + 1}, 2, L"third"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring text = L"before";
        EXPECT_EQ(legend.HitTest(c.point, text), c.index);
        EXPECT_EQ(text, c.text);
    }
}

// With one entry the hit test answers 0 and leaves the text empty. The tip tracker tests rely on
// this.
TEST_F(ChartLegendTest, HitTestOnASingleEntryGivesZeroAndNoText)
{
    AddSerie(L"C:\\only.data");
    legend.SetVisible(true);
    LayOutAndDraw();
    std::wstring text;
    EXPECT_EQ(legend.HitTest(ChartPoint{legend.GetRect().left + 3, legend.GetRect().top + 8}, text), 0);
    EXPECT_TRUE(text.empty());
}

TEST_F(ChartLegendTest, HoldsAnEntryForEverySerie)
{
    for (int i = 0; i < 25; ++i) {
        AddSerie(L"s" + std::to_wstring(i));
    }
    legend.SetVisible(true);
    // The taller chart rectangle gives room for all 25 rows. The test then shows that entries are
    // not capped at some smaller count.
    chartRect = ChartRect{3, 3, 797, 1597};
    LayOutAndDraw();
    EXPECT_EQ(legend.GetEntryCount(), 25u);
    std::wstring text;
    EXPECT_EQ(legend.HitTest(ChartPoint{legend.GetRect().left + 3, legend.GetRowTops()[22] + 1}, text), 22);
    EXPECT_EQ(text, L"s22");
}

// Shown text is the part after the last backslash or slash with the final extension removed. A
// name with no separator is shown whole. Anything longer than 14 characters keeps its first and
// last 5 characters around " ... ".
TEST(LegendShownText, ShowsTheFileStemAndShortensLongNames)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"C:\\spectra\\abcdefghijklmnopqrstu.data", L"abcde ... qrstu"}, // 21-character stem
        {L"lamp.data", L"lamp.data"},                                     // no backslash: shown whole
        {L"C:\\spectra\\run.2024.data", L"run.2024"},                     // the stem ends at the last point
        {L"C:\\spectra\\noextension", L"noextension"},
        {L"C:\\old.dir\\file", L"file"},                                  // a point in a folder name
        {L"/home/lab/sample.ab", L"sample"},                              // a path of this platform
        {L"exactly14chars", L"exactly14chars"},
        {L"fifteen-chars15", L"fifte ... ars15"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        // Each case is traced by its length, which is what decides whether the name is shortened.
        SCOPED_TRACE(testing::Message() << static_cast<int>(std::wstring(c.name).size()));
        EXPECT_EQ(LegendShownText(c.name), c.shown);
    }
}
