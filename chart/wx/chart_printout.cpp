/*
 * Prints a chart as one page: the page range is fixed to 1, and the title is stored on the chart
 * when printing begins. For the page, the printout measures the printer's resolution, page size
 * and the screen resolution, builds a CChartPrintLayout from them, scales the DC to the layout and
 * draws through a vector canvas. When printing ends, the chart is redrawn for the screen.
 */
#include "chart/wx/chart_printout.h"

#include <optional>

#include <wx/dc.h>

#include "chart/chart_ctrl_model.h"
#include "chart/chart_print_layout.h"
#include "chart/chart_print_page.h"
#include "chart/wx/chart_wx_canvas.h"
#include "platform/wx/wx_text.h"

namespace {

constexpr int kOnlyPage = 1;

} // namespace

CChartPrintout::CChartPrintout(CChartCtrlModel& chart, const std::wstring& title)
    : wxPrintout(ToWx(title)), m_chart(chart), m_strTitle(title)
{
}

void CChartPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    *minPage = kOnlyPage;
    *maxPage = kOnlyPage;
    *selPageFrom = kOnlyPage;
    *selPageTo = kOnlyPage;
}

bool CChartPrintout::HasPage(int page)
{
    return page == kOnlyPage;
}

void CChartPrintout::OnBeginPrinting()
{
    m_chart.SetPrintTitle(m_strTitle);
}

bool CChartPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr || page != kOnlyPage) {
        return false;
    }
    ChartPrintDevice device;
    GetPPIPrinter(&device.printerPpi.cx, &device.printerPpi.cy);
    GetPageSizePixels(&device.pageSizePx.cx, &device.pageSizePx.cy);
    GetPPIScreen(&device.screenPpi.cx, &device.screenPpi.cy);
    const std::wstring& notes = m_chart.GetPrintSubTitle();
    const std::optional<CChartPrintLayout> layout = CChartPrintLayout::Create(device, !notes.empty());
    if (!layout) {
        return false;
    }
    // The logical page fills the printable page. A preview draws into a context of the size it
    // shows the page at, not the printer's: the mapping shrinks by that much more.
    int dcWidth = 0;
    int dcHeight = 0;
    dc->GetSize(&dcWidth, &dcHeight);
    // Worked example: a preview DC 850 pixels wide for a page 4960 printer pixels wide gives
    // previewX = 850 / 4960 ≈ 0.171. A printer DC as wide as the page gives 1.0, and a DC that
    // reports width 0 also leaves the factor at 1.
    const double previewX = dcWidth > 0 ? static_cast<double>(dcWidth) / device.pageSizePx.cx : 1.0;
    const double previewY = dcHeight > 0 ? static_cast<double>(dcHeight) / device.pageSizePx.cy : 1.0;
    dc->SetLogicalOrigin(0, 0);
    dc->SetUserScale(layout->GetScaleX() * previewX, layout->GetScaleY() * previewY);
    {
        // The block ends the canvas's life before the DC's scale is put back to 1.
        CChartWxCanvas canvas(*dc, ChartWxCanvasMode::Vector);
        DrawChartPrintPage(canvas, *layout, m_chart.GetPrintTitle(), notes, m_chart);
    }
    dc->SetUserScale(1.0, 1.0);
    return true;
}

void CChartPrintout::OnEndPrinting()
{
    m_chart.RefreshCtrl();
}
