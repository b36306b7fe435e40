/*
 * A chart control that keeps its series in one helper and hands mouse input to a gesture tracker,
 * then acts on what the tracker returns. Each button or move handler turns the event position into
 * a chart point and builds a gesture context from the axes, mouse mode and drag-line cursor
 * position. It then passes the tracker's result to Apply, which captures or releases the mouse,
 * forwards input to the chart cursors, repaints and sets the pointer. The tracker's button, drag,
 * zoom-rectangle and pan state is copied into the base control after each gesture. While the mouse
 * is locked, moves and presses are ignored, but wheel zoom still works.
 */
#include "chart/wx/tw_chart_ctrl.h"

#include <wx/cmndata.h>
#include <wx/print.h>

#include "chart/chart_cursor.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_legend.h"
#include "chart/chart_legend_tip_tracker.h"
#include "chart/chart_title.h"
#include "chart/wx/chart_printout.h"

namespace {

constexpr const wchar_t* kTitleFontFace = L"Arial";

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CTWChartCtrl, CChartCtrl)
    EVT_MOUSEWHEEL(CTWChartCtrl::OnMouseWheelEvent)
wxEND_EVENT_TABLE()
// clang-format on

CTWChartCtrl::CTWChartCtrl() : m_series(*this), m_gestures(*this)
{
}

CTWChartCtrl::~CTWChartCtrl() = default;

bool CTWChartCtrl::AddSerie(const std::wstring& name)
{
    return m_series.AddSerie(name);
}

CChartSerie* CTWChartCtrl::FindSerie(const std::wstring& name) const
{
    return m_series.FindSerie(name);
}

bool CTWChartCtrl::SetSeriePoints(const std::wstring& name, std::span<const double> xValues,
                                  std::span<const double> yValues)
{
    return m_series.SetSeriePoints(name, xValues, yValues);
}

bool CTWChartCtrl::RemoveSerie(const std::wstring& name)
{
    return m_series.RemoveSerie(name);
}

void CTWChartCtrl::SetTitle(const std::wstring& text)
{
    // Replaces any earlier title lines with this one text, always white, in the fixed title face
    // and size.
    CChartTitle* title = GetTitle();
    title->ClearLines();
    title->AddLine(text);
    title->SetColor(kChartWhite);
    ChartFont font;
    font.face = kTitleFontFace;
    font.sizeTenthsPt = kTitleFontSizeTenthsPt;
    title->SetFont(font);
}

bool CTWChartCtrl::OnMouseWheel(int, int delta, const wxPoint& screenPoint)
{
    const wxPoint client = ScreenToClient(screenPoint);
    // Unlike the button handlers, the wheel's outcome does not go through Apply: no capture,
    // refresh or pointer change is made here, only the drag-line cursor is repositioned.
    m_gestures.OnMouseWheel(delta, ToChartPoint(client), MakeGestureContext());
    FollowCursorLine();
    return true;
}

void CTWChartCtrl::OnMouseWheelEvent(wxMouseEvent& event)
{
    // Wheel events come in client coordinates; the wheel zoom works even while the mouse is locked.
    OnMouseWheel(0, event.GetWheelRotation(), ClientToScreen(event.GetPosition()));
}

void CTWChartCtrl::UpdateLegendToolTip(const wxPoint& point)
{
    std::wstring entryName;
    const int entry = GetLegend()->HitTest(ToChartPoint(point), entryName);
    // The shared tracker decides whether the tip should change; when it gives a text, the text is
    // set only if it differs from the one shown.
    if (const std::optional<std::wstring> text = CChartLegendTipTracker::Shared().Update(entry, entryName)) {
        if (*text != GetTipText()) {
            SetTipText(*text);
        }
    }
}

bool CTWChartCtrl::Print(const std::wstring& title, wxPrintDialogData* dialogData)
{
    wxPrintDialogData data;
    if (dialogData != nullptr) {
        data = *dialogData;
    } else {
        // One page: no page numbers, no selection, no print to file.
        data.SetAllPages(true);
        data.EnablePageNumbers(false);
        data.EnableSelection(false);
        data.EnablePrintToFile(false);
    }
    wxPrinter printer(&data);
    CChartPrintout printout(*this, title);
    // The dialog is shown only when no dialog data was given. With the caller's data the chart
    // prints at once, using a copy, so the caller's object is left as it was.
    return printer.Print(this, &printout, dialogData == nullptr);
}

void CTWChartCtrl::OnMouseMove(wxMouseEvent& event)
{
    if (m_bMouseLocked) {
        return;
    }
    const ChartPoint point = ToChartPoint(event.GetPosition());
    // The tooltip and the drag-line cursor follow the pointer before the gesture is handled.
    UpdateLegendToolTip(event.GetPosition());
    FollowCursorLine();
    Apply(m_gestures.OnMouseMove(point, MakeGestureContext()), event, point, CursorInput::Move);
}

void CTWChartCtrl::OnLButtonDown(wxMouseEvent& event)
{
    if (m_bMouseLocked) {
        return;
    }
    const ChartPoint point = ToChartPoint(event.GetPosition());
    Apply(m_gestures.OnLButtonDown(point, MakeGestureContext()), event, point, CursorInput::Down);
}

void CTWChartCtrl::OnLButtonUp(wxMouseEvent& event)
{
    // A drag that began before the lock still ends, so the mouse is let go.
    if (m_bMouseLocked && !m_gestures.IsLButtonDown()) {
        return;
    }
    const ChartPoint point = ToChartPoint(event.GetPosition());
    Apply(m_gestures.OnLButtonUp(point, MakeGestureContext()), event, point, CursorInput::Up);
}

void CTWChartCtrl::OnRButtonDown(wxMouseEvent& event)
{
    if (m_bMouseLocked) {
        return;
    }
    const ChartPoint point = ToChartPoint(event.GetPosition());
    // A right press reaches the chart cursors as a move, not as a press.
    Apply(m_gestures.OnRButtonDown(point, MakeGestureContext()), event, point, CursorInput::Move);
}

void CTWChartCtrl::OnRButtonUp(wxMouseEvent& event)
{
    // Not gated by the lock, so a right-button gesture begun earlier always ends.
    const ChartPoint point = ToChartPoint(event.GetPosition());
    Apply(m_gestures.OnRButtonUp(point, MakeGestureContext()), event, point, CursorInput::Move);
}

void CTWChartCtrl::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    m_gestures.OnCaptureLost();
    // Copies the tracker's reset state, so the base control drops any zoom rectangle or drag it
    // still showed.
    CopyGestureState();
    // Normally the platform has let the mouse go already; never keep it past this point.
    ReleaseChartMouse();
    Refresh(false);
}

ChartGestureContext CTWChartCtrl::MakeGestureContext() const
{
    ChartGestureContext context;
    // Fills every axis slot, indexed by the position's numeric value.
    for (std::size_t i = 0; i < kChartAxisPositionCount; ++i) {
        context.axes[i] = GetAxis(static_cast<ChartAxisPosition>(i));
    }
    context.mouseMode = GetMouseMode();
    if (const CChartDragLineCursor* cursor = GetDragLineCursor()) {
        // Without a drag-line cursor, cursorValue keeps its default.
        context.cursorValue = cursor->GetPosition();
    }
    return context;
}

void CTWChartCtrl::Apply(const ChartGestureResult& result, wxMouseEvent& event, ChartPoint point, CursorInput input)
{
    // An explicit capture request wins. Otherwise the mouse is released on request, or whenever
    // neither button is held.
    if (result.capture == ChartCaptureRequest::Capture) {
        CaptureChartMouse();
    } else if (result.capture == ChartCaptureRequest::Release ||
               (!m_gestures.IsLButtonDown() && !m_gestures.IsRButtonDown())) {
        // Also after a lost capture: the window never keeps the mouse without a button held.
        ReleaseChartMouse();
    }
    if (result.mouseMode) {
        SetMouseMode(*result.mouseMode);
    }
    // Copied before any repaint, so an immediate Update below paints with the tracker's new zoom
    // rectangle and pan point.
    CopyGestureState();
    if (result.forwardToCursors) {
        for (CChartCursor* cursor : GetChartCursors()) {
            switch (input) {
            case CursorInput::Down:
                cursor->OnMouseButtonDown(point);
                break;
            case CursorInput::Up:
                cursor->OnMouseButtonUp(point);
                break;
            case CursorInput::Move:
                cursor->OnMouseMove(point);
                break;
            }
        }
    }
    if (result.invalidate) {
        Refresh(false);
    }
    if (result.updateNow) {
        // Paints the invalidated area now instead of waiting for the event loop.
        Update();
    }
    if (result.repositionCursor) {
        FollowCursorLine();
    }
    if (result.pointer) {
        SetPointerShape(*result.pointer);
    }
    if (result.mouseEvent) {
        SendMouseEvent(point, *result.mouseEvent);
    }
    if (result.wantsDefaultHandling) {
        // The platform's handling gives the window the focus and raises the context menu.
        event.Skip();
    }
}

void CTWChartCtrl::CopyGestureState()
{
    SetLeftButtonDown(m_gestures.IsLButtonDown());
    SetAxisDragActive(m_gestures.IsAxisDragActive());
    // The zoom rectangle is rebuilt from the tracker's two corners.
    SetZoomRect(ChartZoomRect{m_gestures.GetZoomRectStart(), m_gestures.GetZoomRectEnd()});
    SetPanPoint(m_gestures.GetPanPoint());
}

void CTWChartCtrl::FollowCursorLine()
{
    if (CChartDragLineCursor* cursor = GetDragLineCursor()) {
        cursor->RefreshPixel();
    }
}
