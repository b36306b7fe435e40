/*
 * Checks that a chart title measures its lines through the canvas, grows its rectangle downward to
 * fit them, and draws each line centred over the rectangle. A hidden title measures as empty and
 * draws nothing. CChartRecordingCanvas records text operations instead of painting, so positions,
 * fonts and colours can be compared directly.
 */
#include "chart/chart_title.h"

#include <gtest/gtest.h>

#include "chart/chart_recording_canvas.h"
#include "chart_test_host.h"

TEST(ChartTitle, MeasuresItsLinesAndCentresThemOverTheRectangle)
{
    CChartTestHost host;
    CChartTitle title(&host);
    CChartRecordingCanvas canvas;
    title.SetRect(ChartRect{3, 3, 797, 3});
    // A title with no lines measures as zero.
    EXPECT_EQ(title.GetSize(canvas), (ChartSize{0, 0}));

    title.AddLine(L"Absorbance");
    ChartFont big = title.GetFont();
    big.sizeTenthsPt = 200;
    title.SetLineFont(1, big);
    title.AddLine(L"Run 7");
    // The count after AddLine, SetLineFont and AddLine is 3, one refresh per change.
    EXPECT_EQ(host.refreshCount, 3);
    // widest line 10 x 7 = 70 (the 200 line: 5 x 14 = 70) + 2; 4 + (14 + 2) + (28 + 2)
    EXPECT_EQ(title.GetSize(canvas), (ChartSize{72, 50}));
    // The bottom is the rectangle's top of 3 plus the measured height of 50.
    EXPECT_EQ(title.GetRect().bottom, 53);

    title.SetColor(ChartRgb(255, 255, 255));
    title.Draw(canvas);
    const auto texts = canvas.GetOps(ChartCanvasOpKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // The x value is the rectangle's left of 3 plus half its 794-pixel width, minus half the
    // 70-pixel line. The y value is the top plus a margin of 4.
    EXPECT_EQ(texts[0]->points[0], (ChartPoint{3 + 794 / 2 - 35, 3 + 4}));
    EXPECT_EQ(texts[0]->font.face, L"Microsoft Sans Serif");
    EXPECT_EQ(texts[0]->font.sizeTenthsPt, 100);
    EXPECT_EQ(texts[0]->textColor, ChartRgb(255, 255, 255));
    // The second line starts 16 pixels lower, which is the first line's height of 14 plus 2.
    EXPECT_EQ(texts[1]->points[0], (ChartPoint{3 + 794 / 2 - 35, 3 + 4 + 16}));
    EXPECT_EQ(texts[1]->font.sizeTenthsPt, 200);

    title.SetVisible(false);
    EXPECT_EQ(title.GetSize(canvas), (ChartSize{0, 0}));
    canvas.ClearOps();
    title.Draw(canvas);
    EXPECT_TRUE(canvas.GetOps().empty());
}
