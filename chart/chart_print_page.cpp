#include "chart/chart_print_page.h"

#include "chart/chart_canvas.h"
#include "chart/chart_ctrl_model.h"
#include "chart/chart_print_color_switch.h"
#include "chart/chart_print_layout.h"

void DrawChartPrintPage(CChartCanvas& canvas, const CChartPrintLayout& layout, const std::wstring& title,
                        const std::wstring& notes, CChartCtrlModel& chart)
{
    CChartCanvasStateGuard state(canvas);
    canvas.SetTextColor(kChartBlack);
    canvas.SetFont(layout.GetLargeFont());

    const ChartRect band = layout.GetTitleBand();
    if (!title.empty()) {
        const ChartSize extent = canvas.GetTextExtent(title);
        CChartClipGuard clip(canvas, band);
        canvas.DrawText(title, ChartPoint{band.left + (band.Width() - extent.cx) / 2, band.top});
    }
    // The small font stays selected after the notes: the peak table is drawn in it, which keeps
    // all its columns inside the table's width on paper.
    canvas.SetFont(layout.GetSmallFont());
    if (layout.HasNotes() && !notes.empty()) {
        canvas.DrawTextBox(notes, layout.GetNotesRect(), true);
    }

    // Holding the refresh turns the redraws of the colour changes into one after the page.
    chart.EnableRefresh(false);
    {
        CChartPrintColorSwitch colors(chart);
        chart.DrawChart(canvas, layout.GetChartRect());
        chart.DrawPeakTable(canvas);
    }
    chart.EnableRefresh(true);
}
