/*
 * Checks DrawChartPrintPage, which draws a chart model onto a page canvas laid out by
 * CChartPrintLayout. The title is centred in the large font, and the notes sit in a word-wrapped
 * box in the small font. The chart fills the space between them, with its peak table in the small
 * font. The fixture gives the axes, labels, titles and border distinct screen colours, so the
 * tests can see that paper output turns the frame black and drops the background and cursor. They
 * also check that the screen colours return afterwards with a single redraw.
 */
#include "chart/chart_print_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_line_serie.h"
#include "chart/chart_print_layout.h"
#include "chart/chart_recording_canvas.h"
#include "chart_test_surface.h"

namespace {

constexpr ChartPrintDevice kA4Portrait{{600, 600}, {4960, 7015}, {96, 96}};

// Each part of the frame gets its own colour, so any recorded op can be traced to the setting that
// coloured it.
constexpr ChartColor kScreenText = ChartRgb(250, 250, 250);
constexpr ChartColor kBottomTitle = ChartRgb(200, 100, 0);
constexpr ChartColor kLeftTitle = ChartRgb(0, 100, 200);
constexpr ChartColor kBottomAxis = ChartRgb(10, 20, 30);
constexpr ChartColor kLeftAxis = ChartRgb(40, 50, 60);
constexpr ChartColor kBorder = ChartRgb(70, 80, 90);
constexpr ChartColor kCursorLine = ChartRgb(0, 100, 100);

// Holds all seven colours that printing has to change and then restore, compared in one EXPECT_EQ
// through the defaulted ==.
struct FrameColors {
    ChartColor bottomAxis, leftAxis, bottomText, leftText, bottomTitle, leftTitle, border;

    friend bool operator==(const FrameColors&, const FrameColors&) = default;
};

// A chart set up as a view sets its own: screen colours for axes, labels, titles and border, a
// serie with one peak shown with its FWHM, and the cursor.
class ChartPrintPageTest : public testing::Test, protected ChartModelSetup {
protected:
    // X runs from 400 to 800 with one spike of 900 at index 200 (X = 600), which matches the peak
    // record with its FWHM of 4 between 598 and 602. The final Redraw gives the model a screen
    // plot before any printing.
    ChartPrintPageTest()
    {
        bottom->SetAxisColor(kBottomAxis);
        left->SetAxisColor(kLeftAxis);
        bottom->SetTextColor(kScreenText);
        left->SetTextColor(kScreenText);
        bottom->GetLabel()->SetText(L"Wavelength (nm)");
        left->GetLabel()->SetText(L"Counts");
        bottom->GetLabel()->SetColor(kBottomTitle);
        left->GetLabel()->SetColor(kLeftTitle);
        model.SetBorderColor(kBorder);
        CChartLineSerie* serie = model.CreateLineSerie();
        serie->SetPeakMarker(true);
        std::vector<double> xs;
        std::vector<double> ys;
        for (int i = 0; i <= 400; ++i) {
            xs.push_back(400.0 + i);
            ys.push_back(i == 200 ? 900.0 : 100.0);
        }
        EXPECT_TRUE(serie->SetPoints(xs, ys));
        model.CreateDragLineCursor()->SetPosition(500);
        model.SetPeaks({ChartPeakInfo{200, 500, 600, 600, 4, 598, 602}});
        model.SetPeakDisplay(ChartPeakDisplay{false, true, false});
        Redraw();
    }

    FrameColors Colors() const
    {
        return {bottom->GetAxisColor(), left->GetAxisColor(), bottom->GetTextColor(), left->GetTextColor(),
                bottom->GetLabel()->GetColor(), left->GetLabel()->GetColor(), model.GetBorderColor()};
    }

    // Matches the texts "500" and "600", which the tests treat as tick labels.
    static bool IsTickLabel(const ChartCanvasOp& op)
    {
        return op.kind == ChartCanvasOpKind::Text && (op.text == L"500" || op.text == L"600");
    }

    CChartRecordingCanvas page;
};

// What Colors() must read once printing is over; both axes' tick text is kScreenText.
const FrameColors kScreenColors{kBottomAxis, kLeftAxis, kScreenText, kScreenText, kBottomTitle, kLeftTitle, kBorder};

} // namespace

TEST_F(ChartPrintPageTest, TitleNotesChartAndPeakTable)
{
    // With notes, the title band runs from 21 to 56, the chart reaches down to 747 and the notes
    // start at 757.
    const CChartPrintLayout layout = *CChartPrintLayout::Create(kA4Portrait, true);
    const std::wstring notes = L"Sample 12, integration time 100 ms, average of 10 scans";
    // Without a window no screen redraw follows, so the chart keeps the plot of the page.
    surface.exists = false;
    DrawChartPrintPage(page, layout, L"Lamp spectrum", notes, model);
    const std::vector<ChartCanvasOp>& ops = page.GetOps();

    const auto title = std::find_if(ops.begin(), ops.end(), [](const ChartCanvasOp& op) {
        return op.kind == ChartCanvasOpKind::Text && op.text == L"Lamp spectrum";
    });
    ASSERT_NE(title, ops.end());
    EXPECT_EQ(title->font, layout.GetLargeFont());
    EXPECT_EQ(title->textColor, kChartBlack);
    CChartRecordingCanvas measure;
    measure.SetFont(layout.GetLargeFont());
    const int titleWidth = measure.GetTextExtent(L"Lamp spectrum").cx;
    // The title is centred across the 594-unit page at 841 / 40 = 21, the top of the title band.
    EXPECT_EQ(title->points.front(), (ChartPoint{(594 - titleWidth) / 2, 841 / 40}));

    const auto notesBox = std::find_if(ops.begin(), ops.end(), [&notes](const ChartCanvasOp& op) {
        return op.kind == ChartCanvasOpKind::TextBox && op.text == notes;
    });
    ASSERT_NE(notesBox, ops.end());
    EXPECT_EQ(notesBox->rect, (ChartRect{29, 757, 594, 841}));
    EXPECT_TRUE(notesBox->wordWrap);
    EXPECT_EQ(notesBox->font, layout.GetSmallFont());

    // The chart lies between the title band and the notes.
    const ChartRect plot = model.GetPlottingRect();
    EXPECT_GE(plot.top, 56);
    EXPECT_LE(plot.bottom, 747);
    EXPECT_LE(plot.right, 594);

    // The peak table, at the top right of the page's plot, in the small font.
    const auto table = std::find_if(ops.begin(), ops.end(), [](const ChartCanvasOp& op) {
        return op.kind == ChartCanvasOpKind::Text && op.text == L"FWHM";
    });
    ASSERT_NE(table, ops.end());
    EXPECT_EQ(table->font, layout.GetSmallFont());
    // The FWHM heading lies in the right half of the plot and is clipped to it.
    EXPECT_GT(table->points[0].x, plot.left + plot.Width() / 2);
    EXPECT_LT(table->points[0].x, plot.right);
    EXPECT_EQ(table->clip, plot);

    // No background and no cursor line on paper.
    EXPECT_EQ(page.CountOps(ChartCanvasOpKind::Edge), 0u);
    EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const ChartCanvasOp& op) {
        return op.kind == ChartCanvasOpKind::Line && op.pen.color == kCursorLine;
    }));
    // The canvas is left as it was found.
    EXPECT_EQ(page.GetFont(), ChartFont{});
}

TEST_F(ChartPrintPageTest, FrameIsBlackOnPaperAndBackOnTheScreenWithOneRedraw)
{
    const CChartPrintLayout layout = *CChartPrintLayout::Create(kA4Portrait, false);
    // Here the surface exists, so drawing the page is followed by one screen redraw, counted from
    // this value.
    const int redrawsBefore = model.GetRedrawCount();
    DrawChartPrintPage(page, layout, L"Lamp spectrum", L"", model);
    const std::vector<ChartCanvasOp>& ops = page.GetOps();

    std::size_t labels = 0;
    for (const ChartCanvasOp& op : ops) {
        // Tick labels print black even though their screen colour is kScreenText, and no pen keeps
        // the screen colour of the border or the axes.
        if (IsTickLabel(op)) {
            ++labels;
            EXPECT_EQ(op.textColor, kChartBlack) << std::string(op.text.begin(), op.text.end());
        }
        if (op.kind == ChartCanvasOpKind::Text && op.text == L"Wavelength (nm)") {
            EXPECT_EQ(op.textColor, kChartBlack);
        }
        EXPECT_NE(op.pen.color, kBorder);
        EXPECT_NE(op.pen.color, kBottomAxis);
        EXPECT_NE(op.pen.color, kLeftAxis);
    }
    // Guards against the loop passing without finding any tick label.
    EXPECT_GT(labels, 0u);
    // After printing, every frame colour is back at its screen value.
    EXPECT_EQ(Colors(), kScreenColors);
    EXPECT_EQ(model.GetRedrawCount(), redrawsBefore + 1);
    EXPECT_EQ(model.GetRefreshCounter(), 1);
}

TEST_F(ChartPrintPageTest, WithoutNotesTheChartReachesDownToTheGap)
{
    const CChartPrintLayout layout = *CChartPrintLayout::Create(kA4Portrait, false);
    surface.exists = false;
    DrawChartPrintPage(page, layout, L"Lamp spectrum", L"", model);
    // With empty notes, no text box is drawn apart from one holding FWHM.
    EXPECT_EQ(std::count_if(page.GetOps().begin(), page.GetOps().end(),
                            [](const ChartCanvasOp& op) {
                                return op.kind == ChartCanvasOpKind::TextBox &&
                                       op.text.find(L"FWHM") == std::wstring::npos;
                            }),
              0);
    // The plot runs past 757, where notes would begin, but stays within the chart's bottom of 831.
    EXPECT_GT(model.GetPlottingRect().bottom, 757);
    EXPECT_LE(model.GetPlottingRect().bottom, 831);
}
