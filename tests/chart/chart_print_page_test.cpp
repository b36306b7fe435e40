#include "chart/chart_print_page.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_axis_label.h"
#include "chart/chart_print_layout.h"
#include "chart/chart_printable.h"
#include "chart/chart_recording_canvas.h"
#include "chart/chart_standard_axis.h"
#include "chart_test_host.h"

namespace {

constexpr ChartPrintDevice kA4Portrait{{600, 600}, {4960, 7015}, {96, 96}};

constexpr ChartColor kScreenText = ChartRgb(250, 250, 250);
constexpr ChartColor kBottomTitle = ChartRgb(200, 100, 0);
constexpr ChartColor kLeftTitle = ChartRgb(0, 100, 200);
constexpr ChartColor kBottomAxis = ChartRgb(10, 20, 30);
constexpr ChartColor kLeftAxis = ChartRgb(40, 50, 60);
constexpr ChartColor kBorder = ChartRgb(70, 80, 90);

struct FrameColors {
    ChartColor bottomAxis, leftAxis, bottomText, leftText, bottomTitle, leftTitle, border;

    friend bool operator==(const FrameColors&, const FrameColors&) = default;
};

// A chart with two axes in screen colours that records what printing asked of it.
class FakePrintableChart final : public IChartPrintable {
public:
    FakePrintableChart()
    {
        bottom.AttachToChart(&host, ChartAxisPosition::Bottom);
        left.AttachToChart(&host, ChartAxisPosition::Left);
        bottom.SetAxisColor(kBottomAxis);
        left.SetAxisColor(kLeftAxis);
        bottom.SetTextColor(kScreenText);
        left.SetTextColor(kScreenText);
        bottom.GetLabel()->SetColor(kBottomTitle);
        left.GetLabel()->SetColor(kLeftTitle);
    }

    CChartAxis* GetAxis(ChartAxisPosition position) const override
    {
        if (position == ChartAxisPosition::Bottom) {
            return const_cast<CChartStandardAxis*>(&bottom);
        }
        if (position == ChartAxisPosition::Left) {
            return const_cast<CChartStandardAxis*>(&left);
        }
        return nullptr;
    }
    ChartColor GetBorderColor() const override { return border; }
    void SetBorderColor(ChartColor color) override { border = color; }
    void EnableRefresh(bool enable) override { calls.push_back(enable ? "enable" : "hold"); }
    void DrawChart(CChartCanvas& canvas, const ChartRect& rect) override
    {
        calls.push_back("chart");
        chartRect = rect;
        colorsWhileDrawing = Colors();
        canvas.DrawRectangle(rect);
    }
    void DrawPeakTable(CChartCanvas& canvas) override
    {
        calls.push_back("peaks");
        peakTableFont = canvas.GetFont();
    }

    FrameColors Colors() const
    {
        return {bottom.GetAxisColor(), left.GetAxisColor(), bottom.GetTextColor(), left.GetTextColor(),
                bottom.GetLabel()->GetColor(), left.GetLabel()->GetColor(), border};
    }

    CChartTestHost host;
    CChartStandardAxis bottom;
    CChartStandardAxis left;
    ChartColor border = kBorder;
    std::vector<std::string> calls;
    std::optional<ChartRect> chartRect;
    std::optional<FrameColors> colorsWhileDrawing;
    std::optional<ChartFont> peakTableFont;
};

const FrameColors kScreenColors{kBottomAxis, kLeftAxis, kScreenText, kScreenText, kBottomTitle, kLeftTitle, kBorder};
const FrameColors kAllBlack{kChartBlack, kChartBlack, kChartBlack, kChartBlack, kChartBlack, kChartBlack, kChartBlack};

} // namespace

TEST(ChartPrintPage, TitleNotesChartAndPeakTable)
{
    const CChartPrintLayout layout = *CChartPrintLayout::Create(kA4Portrait, true);
    FakePrintableChart chart;
    CChartRecordingCanvas canvas;
    const std::wstring notes = L"Sample 12, integration time 100 ms, average of 10 scans";
    DrawChartPrintPage(canvas, layout, L"Lamp spectrum", notes, chart);

    const auto texts = canvas.GetOps(ChartCanvasOpKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, L"Lamp spectrum");
    EXPECT_EQ(texts[0]->font, layout.GetLargeFont());
    EXPECT_EQ(texts[0]->textColor, kChartBlack);
    CChartRecordingCanvas measure;
    measure.SetFont(layout.GetLargeFont());
    const int titleWidth = measure.GetTextExtent(L"Lamp spectrum").cx;
    EXPECT_EQ(texts[0]->points.front(), (ChartPoint{(594 - titleWidth) / 2, 841 / 40}));

    const auto boxes = canvas.GetOps(ChartCanvasOpKind::TextBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->text, notes);
    EXPECT_EQ(boxes[0]->rect, layout.GetNotesRect());
    EXPECT_TRUE(boxes[0]->wordWrap);
    EXPECT_EQ(boxes[0]->font, layout.GetSmallFont());

    EXPECT_EQ(chart.calls, (std::vector<std::string>{"hold", "chart", "peaks", "enable"}));
    EXPECT_EQ(chart.chartRect, (ChartRect{0, 56, 594, 747}));
    EXPECT_EQ(chart.peakTableFont, layout.GetLargeFont());
    EXPECT_EQ(chart.colorsWhileDrawing, kAllBlack);
    EXPECT_EQ(chart.Colors(), kScreenColors);
    // The canvas is left as it was found.
    EXPECT_EQ(canvas.GetFont(), ChartFont{});
}

TEST(ChartPrintPage, WithoutNotesTheChartReachesDownToTheGap)
{
    const CChartPrintLayout layout = *CChartPrintLayout::Create(kA4Portrait, false);
    FakePrintableChart chart;
    CChartRecordingCanvas canvas;
    DrawChartPrintPage(canvas, layout, L"Lamp spectrum", L"", chart);
    EXPECT_EQ(canvas.CountOps(ChartCanvasOpKind::TextBox), 0u);
    EXPECT_EQ(chart.chartRect, (ChartRect{0, 56, 594, 841 - 10}));
}

TEST(ChartPrintPage, ScreenColoursComeBackWhateverTheyWere)
{
    // A Bottom-axis title colour of its own survives the print, as do colours that already
    // were black.
    const CChartPrintLayout layout = *CChartPrintLayout::Create(kA4Portrait, false);
    FakePrintableChart chart;
    chart.left.SetAxisColor(kChartBlack);
    const FrameColors before = chart.Colors();
    CChartRecordingCanvas canvas;
    DrawChartPrintPage(canvas, layout, L"", L"", chart);
    EXPECT_EQ(chart.Colors(), before);
    EXPECT_EQ(chart.colorsWhileDrawing, kAllBlack);
    EXPECT_EQ(canvas.CountOps(ChartCanvasOpKind::Text), 0u);
}
