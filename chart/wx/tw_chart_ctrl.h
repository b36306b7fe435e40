#pragma once

#include <span>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/gdicmn.h>

#include "chart/chart_gesture_controller.h"
#include "chart/chart_serie_table.h"
#include "chart/tw_chart_series.h"
#include "chart/wx/chart_ctrl.h"

class CChartAxis;
class CChartDragLineCursor;
class CChartSerie;
class wxPrintDialogData;

// The chart control every view, preview page and the file-information dialog embeds. On top of
// the chart window it adds series addressed by name with a copy of the values last handed over
// (the cursor read-out reads them), the mouse gestures (zoom rectangle and its undo, click zoom,
// axis-band drag zoom, panning, wheel zoom), the tooltip with the full name of the legend entry
// under the pointer, a one-line title, default ranges, a lock that makes the chart ignore the
// mouse, and printing.
//
// The owner sequence: construct, Create(parent, empty rectangle, kViewControlId), create the
// Bottom and Left axes into m_pBottomAxis and m_pLeftAxis, SetMinMax from the default ranges,
// create the cursor into m_pCursor, colours, SetTitle, then EnableRefresh(false), AddSerie and
// SetSeriePoints, EnableRefresh(true).
//
// The gesture controller owns the drag state (buttons, zoom rectangle, pan point, axis drag);
// after every mouse event it is copied into the chart's gesture fields, which the paint reads.
// Created with its parent, which deletes it. User-interface thread only.
class CTWChartCtrl : public CChartCtrl {
public:
    static constexpr double kDefaultYMin = 0.0;
    static constexpr double kDefaultYMax = 5000.0;
    static constexpr double kDefaultXMin = 0.0;
    static constexpr double kDefaultXMax = 1100.0;
    // Title font: "Arial" 16 pt, white until the views paint it in their text colour.
    static constexpr int kTitleFontSizeTenthsPt = 160;

    CTWChartCtrl();
    ~CTWChartCtrl() override;

    // series by name (the chart's own id-based AddSerie and RemoveSerie stay available)
    using CChartCtrlModel::AddSerie;
    using CChartCtrlModel::RemoveSerie;
    [[nodiscard]] bool AddSerie(const std::wstring& name);
    CChartSerie* FindSerie(const std::wstring& name) const;
    // Refused (false, nothing changes) for more than 3700 points; no redraw.
    [[nodiscard]] bool SetSeriePoints(const std::wstring& name, std::span<const double> xValues,
                                      std::span<const double> yValues);
    [[nodiscard]] bool RemoveSerie(const std::wstring& name);
    // The serie table, one buffer per AddSerie in the order of adding; empty means no serie yet.
    const std::vector<ChartSerieBuffer>& GetSerieBuffers() const { return m_series.GetSerieBuffers(); }

    // value lookups for the cursor read-out
    static double GetValueAtX(std::span<const double> yValues, double x, int count, std::span<const double> xValues)
    {
        return CChartSerieTable::GetValueAtX(yValues, x, count, xValues);
    }
    static double GetSerieValueAtX(double x, const CChartSerieBase<SChartXYPoint>& serie)
    {
        return CChartSerieTable::GetSerieValueAtX(x, serie);
    }

    // Replaces the title by one line in white "Arial" 16 pt.
    void SetTitle(const std::wstring& text);

    // The wheel zoom, also for the views' own wheel handler: the point is in screen
    // coordinates; delta > 0 forward. Returns true.
    bool OnMouseWheel(int flags, int delta, const wxPoint& screenPoint);
    // Sets the tooltip to the full name of the legend entry under the point (client pixels).
    void UpdateLegendToolTip(const wxPoint& point);

    // Prints one page with the title and the chart's notes (m_strPrintSubTitle through
    // SetPrintSubTitle). Without dialog data the platform's print dialog asks for the printer;
    // false when it was cancelled or printing failed.
    bool Print(const std::wstring& title, wxPrintDialogData* dialogData = nullptr);

    // fields the owners set and read
    CChartAxis* m_pLeftAxis = nullptr;
    CChartAxis* m_pBottomAxis = nullptr;
    CChartDragLineCursor* m_pCursor = nullptr;
    double m_dYMin = kDefaultYMin;
    double m_dYMax = kDefaultYMax;
    double m_dXMin = kDefaultXMin;
    double m_dXMax = kDefaultXMax;
    int m_nShowLegend = 0;        // the views' copy of the legend option; the chart does not read it
    bool m_bMouseLocked = false;  // moves and presses are ignored; the wheel still zooms

protected:
    // mouse hooks of the chart window
    void OnMouseMove(wxMouseEvent& event) override;
    void OnLButtonDown(wxMouseEvent& event) override;
    void OnLButtonUp(wxMouseEvent& event) override;
    void OnRButtonDown(wxMouseEvent& event) override;
    void OnRButtonUp(wxMouseEvent& event) override;
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event) override;
    void OnMouseWheelEvent(wxMouseEvent& event);

private:
    // What the cursors get when the pointer is in the plot.
    enum class CursorInput { Down, Up, Move };

    ChartGestureContext MakeGestureContext() const;
    void Apply(const ChartGestureResult& result, wxMouseEvent& event, ChartPoint point, CursorInput input);
    void CopyGestureState();
    void FollowCursorLine();

    CTWChartSeries m_series;
    CChartGestureController m_gestures;

    wxDECLARE_EVENT_TABLE();
};
