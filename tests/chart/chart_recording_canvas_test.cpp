/*
 * Tests the recording canvas, which keeps drawing calls as a list of operations together with the
 * pen, text color and clip in force for each, instead of drawing them. Text is measured by a fixed
 * cell per character, scaled by the current font size. Save and restore of state and nested clip
 * guards are undone in scope order. A recorded list can be replayed onto another canvas. The areas
 * each operation can touch are computed against a second canvas that supplies text metrics.
 */
#include "chart/chart_recording_canvas.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

TEST(ChartRecordingCanvas, TextMetricsScaleWithTheFontSize)
{
    CChartRecordingCanvas canvas;
    // "1100" has four characters, so the default 28 by 14 extent means 7 by 14 pixels per
    // character.
    EXPECT_EQ(canvas.GetTextExtent(L"1100"), (ChartSize{28, 14}));
    ChartFont title;
    title.face = L"Arial";
    title.sizeTenthsPt = 160;
    canvas.SetFont(title);
    // A 160 font grows both directions in the same proportion, so 28 by 14 becomes 44 by 22.
    EXPECT_EQ(canvas.GetTextExtent(L"1100"), (ChartSize{44, 22}));
    // The constructor sets the character cell: two characters of 10 by 20 give 20 by 20.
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
        // Nested clips intersect: (0,0,100,100) and (50,-10,200,60) leave (50,0,100,60), which is
        // the clip the line is recorded with.
        CChartClipGuard inner(canvas, ChartRect{50, -10, 200, 60});
        canvas.DrawLine({0, 0}, {1, 1});
    }
    // The guards end in reverse order: both clips are popped first, then the state guard brings
    // back the pen and text color set before it.
    EXPECT_EQ(canvas.GetPen(), (ChartPen{ChartRgb(1, 2, 3), 2, ChartPenStyle::Dot}));
    EXPECT_EQ(canvas.GetTextColor(), kChartBlack);
    EXPECT_EQ(canvas.GetClipDepth(), 0u);
    const auto lines = canvas.GetOps(ChartCanvasOpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->clip, (ChartRect{50, 0, 100, 60}));
    // Each operation stores the pen current when it was made, here the default pen set inside the
    // guard.
    EXPECT_EQ(lines[0]->pen, ChartPen{});
    canvas.RestoreState(); // nothing saved: no change
    EXPECT_EQ(canvas.GetPen().widthPx, 2);
}

TEST(ChartRecordingCanvas, ReplayDrawsTheSameCallsInTheSameStateAndClips)
{
    CChartRecordingCanvas recorded;
    recorded.SetPen(ChartPen{ChartRgb(255, 0, 0), 2, ChartPenStyle::Dash});
    recorded.DrawPolyline(std::vector<ChartPoint>{{1, 2}, {3, 4}, {5, 1}});
    {
        CChartClipGuard clip(recorded, ChartRect{0, 0, 50, 40});
        recorded.SetTextColor(kChartWhite);
        recorded.DrawText(L"1100", {10, 20});
        recorded.FillRect(ChartRect{0, 0, 8, 8}, ChartRgb(1, 2, 3));
    }
    recorded.DrawEdge(ChartRect{0, 0, 60, 60}, ChartEdgeStyle::Sunken);
    // The list includes the clip push and pop around the text and fill, so a replay rebuilds the
    // same clip for each call.
    const std::vector<ChartCanvasOp> ops = recorded.GetOps();

    CChartRecordingCanvas target;
    ReplayChartCanvasOps(ops, target);
    EXPECT_EQ(target.GetOps(), ops);
    // Replay pops every clip it pushes, so the target ends with no clip open.
    EXPECT_EQ(target.GetClipDepth(), 0u);
    // Taking the calls leaves none; a restart also forgets the state.
    EXPECT_EQ(recorded.TakeOps(), ops);
    EXPECT_TRUE(recorded.GetOps().empty());
    // Restart with no metrics canvas measures with this canvas's own cell again, and resets the
    // pen and text color.
    recorded.Restart(nullptr);
    EXPECT_EQ(recorded.GetPen(), ChartPen{});
    EXPECT_EQ(recorded.GetTextColor(), kChartBlack);
}

TEST(ChartRecordingCanvas, MeasuresThroughAnotherCanvasWhenGivenOne)
{
    CChartRecordingCanvas metrics(10, 20);
    CChartRecordingCanvas canvas;
    canvas.Restart(&metrics);
    ChartFont big;
    big.sizeTenthsPt = 200;
    canvas.SetFont(big);
    // The 10 by 20 cell of the metrics canvas is scaled by this canvas's 200 font to 20 by 40 per
    // character, so "ab" gives 40 by 40.
    EXPECT_EQ(canvas.GetTextExtent(L"ab"), (ChartSize{40, 40}));
    // The other canvas keeps its own font.
    EXPECT_EQ(metrics.GetFont(), ChartFont{});
}

TEST(ChartRecordingCanvas, AreasCoverWhatEachCallCanTouchInsideItsClip)
{
    struct Case {
        const char* name;
        std::function<void(CChartCanvas&)> draw;
        std::vector<ChartRect> areas;
    };
    const Case cases[] = {
        {"nothing", [](CChartCanvas&) {}, {}},
        {"thin polyline: one pixel round its points",
         [](CChartCanvas& c) { c.DrawPolyline(std::vector<ChartPoint>{{10, 20}, {30, 5}, {50, 40}}); },
         {ChartRect{9, 4, 51, 41}}},
        {"clipped polyline (a curve): by bands of 32 columns",
         [](CChartCanvas& c) {
             // Under a clip the expected areas come in bands of 32 columns from x 0. Each band is
             // as high as the segments crossing it, plus one pixel. For example, the first band
             // holds only the segment from (10,50) to (40,20), so it spans y 19 to 51.
             CChartClipGuard clip(c, ChartRect{0, 0, 100, 100});
             c.DrawPolyline(std::vector<ChartPoint>{{10, 50}, {40, 20}, {70, 60}});
         },
         {ChartRect{0, 19, 32, 51}, ChartRect{32, 19, 64, 61}, ChartRect{64, 19, 96, 61}}},
        {"wide pen: half its width more",
         [](CChartCanvas& c) {
             // A 6 pixel pen adds half its width, 3, on top of the one pixel of a thin line. The
             // line from (10,10) to (20,10) therefore grows by 4 on each side.
             c.SetPen(ChartPen{kChartBlack, 6, ChartPenStyle::Solid});
             c.DrawLine({10, 10}, {20, 10});
         },
         {ChartRect{6, 6, 24, 14}}},
        {"text by its extent and a quarter of its height round it",
         [](CChartCanvas& c) { c.DrawText(L"abc", {100, 50}); }, {ChartRect{97, 47, 124, 67}}},
        {"rotated text reads upwards from its origin", [](CChartCanvas& c) { c.DrawRotatedText(L"abc", {100, 50}); },
         {ChartRect{95, 24, 119, 55}}},
        {"fills and text boxes by their rectangles",
         [](CChartCanvas& c) {
             c.FillRect(ChartRect{0, 0, 4, 4}, kChartWhite);
             // A text box counts by its whole rectangle, not by its measured text.
             c.DrawTextBox(L"x", ChartRect{200, 200, 260, 230}, false);
         },
         {ChartRect{0, 0, 4, 4}, ChartRect{200, 200, 260, 230}}},
        {"clipped",
         [](CChartCanvas& c) {
             CChartClipGuard clip(c, ChartRect{0, 0, 40, 40});
             // Only the part inside the clip is kept: (20,20,100,100) becomes (20,20,40,40).
             c.FillRect(ChartRect{20, 20, 100, 100}, kChartWhite);
             // This fill lies wholly outside the clip, so it gives no area at all.
             c.FillRect(ChartRect{50, 50, 100, 100}, kChartWhite);
         },
         {ChartRect{20, 20, 40, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChartRecordingCanvas canvas;
        c.draw(canvas);
        CChartRecordingCanvas metrics;  // 7 x 14 pixels a character
        // Text areas come from these metrics: "abc" at (100,50) is 21 by 14. A quarter of 14,
        // which is 3 in integers, is added on each side, giving (97,47) to (124,67).
        EXPECT_EQ(ChartCanvasOpsAreas(canvas.GetOps(), metrics), c.areas);
    }
}
