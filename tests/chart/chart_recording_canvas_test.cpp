#include "chart/chart_recording_canvas.h"

#include <gtest/gtest.h>

TEST(ChartRecordingCanvas, TextMetricsScaleWithTheFontSize)
{
    CChartRecordingCanvas canvas;
    EXPECT_EQ(canvas.GetTextExtent(L"1100"), (ChartSize{28, 14}));
    ChartFont title;
    title.face = L"Arial";
    title.sizeTenthsPt = 160;
    canvas.SetFont(title);
    EXPECT_EQ(canvas.GetTextExtent(L"1100"), (ChartSize{44, 22}));
    CChartRecordingCanvas wide(10, 20);
    EXPECT_EQ(wide.GetTextExtent(L"ab"), (ChartSize{20, 20}));
}

TEST(ChartRecordingCanvas, SavedStateComesBackAndClipsNest)
{
    CChartRecordingCanvas canvas;
    canvas.SetPen(ChartPen{ChartRgb(1, 2, 3), 2, ChartPenStyle::Dot});
    {
        CChartCanvasStateGuard guard(canvas);
        canvas.SetPen(ChartPen{});
        canvas.SetTextColor(kChartWhite);
        CChartClipGuard outer(canvas, ChartRect{0, 0, 100, 100});
        CChartClipGuard inner(canvas, ChartRect{50, -10, 200, 60});
        canvas.DrawLine({0, 0}, {1, 1});
    }
    EXPECT_EQ(canvas.GetPen(), (ChartPen{ChartRgb(1, 2, 3), 2, ChartPenStyle::Dot}));
    EXPECT_EQ(canvas.GetTextColor(), kChartBlack);
    EXPECT_EQ(canvas.GetClipDepth(), 0u);
    const auto lines = canvas.GetOps(ChartCanvasOpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->clip, (ChartRect{50, 0, 100, 60}));
    EXPECT_EQ(lines[0]->pen, ChartPen{});
    canvas.RestoreState(); // nothing saved: no change
    EXPECT_EQ(canvas.GetPen().widthPx, 2);
}
