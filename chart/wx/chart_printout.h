#pragma once

#include <string>

#include <wx/print.h>

class CChartCtrlModel;

// One printed page of a chart: the title, the chart in black frame colours with its peak table,
// and the chart's notes (its print subtitle). The printout does its own scaling: from the
// printer's resolution and page size it lays the page out in logical units of 4/3 of a screen
// pixel and maps them onto the whole printable page. The chart is only referenced and must
// outlive the printout; after printing the chart is redrawn on the screen.
// User-interface thread only.
class CChartPrintout final : public wxPrintout {
public:
    CChartPrintout(CChartCtrlModel& chart, const std::wstring& title);

    // overrides
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool HasPage(int page) override;
    // Stores the title as the chart's print title.
    void OnBeginPrinting() override;
    // Draws the page; false (the job fails) without a DC or with a printer that reports no
    // resolution or page size.
    bool OnPrintPage(int page) override;
    // Redraws the chart on the screen.
    void OnEndPrinting() override;

private:
    CChartCtrlModel& m_chart;
    std::wstring m_strTitle;
};
