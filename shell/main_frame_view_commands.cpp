// The main frame's view commands: the chart commands of the view-control toolbar, the X-axis unit
// and inversion, and the search for a visible view with a curve. They act on the active view and
// do nothing without one.

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <span>

#include <wx/aui/auibook.h>

#include "chart/chart_axis.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_mouse_mode.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "platform/wx/wx_text.h"
#include "shell/cordinate_set.h"
#include "shell/main_frame.h"
#include "shell/model/data_view_search.h"
#include "shell/model/view_command_state.h"
#include "shell/model/view_zoom.h"
#include "views/base_view.h"

namespace {

// What the chart commands use of a view: the view, its chart and its current curve (wavelengths
// in nm, the X values as shown, the values).
struct ChartViewAccess {
  CBaseView* view = nullptr;
  CTWChartCtrl* chart = nullptr;
  std::span<const double> wavelengthsNm;
  std::span<const double> xShown;
  std::span<const double> values;
};

std::span<const double> CurvePart(const std::array<double, MAX_SPECTRUM_POINTS>& values, int points) {
  return std::span<const double>(values.data(), static_cast<size_t>(std::clamp(points, 0, MAX_SPECTRUM_POINTS)));
}

// The chart and curve of a measurement view; nothing for a view without a chart.
std::optional<ChartViewAccess> ChartViewOf(wxView* view) {
  auto* base = dynamic_cast<CBaseView*>(view);
  if (!base || !base->GetChart()) return std::nullopt;
  return ChartViewAccess{base, base->GetChart(), CurvePart(base->m_adWave, base->m_nPoints),
                         CurvePart(base->m_adXDisp, base->m_nPoints), CurvePart(base->m_adValue, base->m_nPoints)};
}

bool HasSerie(const ChartViewAccess& view) { return view.chart && !view.chart->GetSerieBuffers().empty(); }

ChartRange RangeOf(const CChartAxis& axis) { return {axis.GetMinValue(), axis.GetMaxValue()}; }

}  // namespace

// ---- search for a view with a curve ------------------------------------------------------------

void CMainFrame::ActivateNextView() {
  wxAuiNotebook* notebook = GetNotebook();
  if (!notebook || notebook->GetPageCount() == 0) return;
  const int selected = notebook->GetSelection();
  const size_t next = selected == wxNOT_FOUND ? 0 : (static_cast<size_t>(selected) + 1) % notebook->GetPageCount();
  notebook->SetSelection(next);
}

void CMainFrame::EnsureDataViewActive() {
  const auto activeView = [this]() -> std::optional<ActiveViewFacts> {
    wxView* view = GetActiveView();
    if (!view || !view->GetDocument()) return std::nullopt;
    const std::optional<ChartViewAccess> chartView = ChartViewOf(view);
    return ActiveViewFacts{FromWx(view->GetDocument()->GetUserReadableName()), chartView && HasSerie(*chartView)};
  };
  (void)::EnsureDataViewActive(ActiveTabLabels(), activeView, [this] { ActivateNextView(); });
}

namespace {

// The chart commands' start: the active view, or after the search a visible view with a curve.
std::optional<ChartViewAccess> ChartCommandView(CMainFrame& frame, const std::function<void()>& search) {
  std::optional<ChartViewAccess> view = ChartViewOf(frame.GetActiveView());
  if (!view || !HasSerie(*view)) {
    search();
    view = ChartViewOf(frame.GetActiveView());
  }
  if (!view || !view->chart->m_pBottomAxis || !view->chart->m_pLeftAxis) return std::nullopt;
  return view;
}

}  // namespace

// ---- chart commands ----------------------------------------------------------------------------

void CMainFrame::OnRecover(wxCommandEvent&) {
  const auto view = ChartCommandView(*this, [this] { EnsureDataViewActive(); });
  if (!view) return;
  view->chart->UndoZoom();
  view->chart->SetMouseMode(ChartMouseMode::Normal);
}

void CMainFrame::OnZoomXRange(wxCommandEvent&) {
  const auto view = ChartCommandView(*this, [this] { EnsureDataViewActive(); });
  if (!view) return;
  CTWChartCtrl& chart = *view->chart;
  const double cursor =
      chart.m_pCursor ? chart.m_pCursor->GetPosition() : std::numeric_limits<double>::quiet_NaN();
  if (const auto range = ZoomXRange(RangeOf(*chart.m_pBottomAxis), cursor, ZoomXMinWidth(view->view->m_nXUnit)))
    chart.m_pBottomAxis->SetMinMax(range->minValue, range->maxValue);
  chart.SetMouseMode(ChartMouseMode::Normal);
}

void CMainFrame::OnZoomYRange(wxCommandEvent&) {
  const auto view = ChartCommandView(*this, [this] { EnsureDataViewActive(); });
  if (!view) return;
  CTWChartCtrl& chart = *view->chart;
  if (const auto range =
          ZoomYRange(RangeOf(*chart.m_pBottomAxis), RangeOf(*chart.m_pLeftAxis), view->xShown, view->values))
    chart.m_pLeftAxis->SetMinMax(range->minValue, range->maxValue);
  chart.SetMouseMode(ChartMouseMode::Normal);
}

void CMainFrame::OnBestXAxis(wxCommandEvent&) {
  const auto view = ChartCommandView(*this, [this] { EnsureDataViewActive(); });
  if (!view) return;
  CTWChartCtrl& chart = *view->chart;
  if (const auto range = BestXRange(view->wavelengthsNm, view->xShown))
    chart.m_pBottomAxis->SetMinMax(range->minValue, range->maxValue);
  chart.SetMouseMode(ChartMouseMode::Normal);
}

void CMainFrame::OnBestYAxis(wxCommandEvent&) {
  const auto view = ChartCommandView(*this, [this] { EnsureDataViewActive(); });
  if (!view) return;
  double low = 0.0;
  double high = 0.0;
  view->chart->m_pLeftAxis->GetVisibleSeriesMinMax(low, high);
  if (const auto range = BestYRange(low, high)) view->chart->m_pLeftAxis->SetMinMax(range->minValue, range->maxValue);
}

void CMainFrame::OnZoomIn(wxCommandEvent&) {
  if (const auto view = ChartCommandView(*this, [this] { EnsureDataViewActive(); }))
    view->chart->SetMouseMode(ChartMouseMode::ClickZoomIn);
}

void CMainFrame::OnZoomOut(wxCommandEvent&) {
  if (const auto view = ChartCommandView(*this, [this] { EnsureDataViewActive(); }))
    view->chart->SetMouseMode(ChartMouseMode::ClickZoomOut);
}

void CMainFrame::OnSelectZoom(wxCommandEvent&) {
  if (const auto view = ChartCommandView(*this, [this] { EnsureDataViewActive(); }))
    view->chart->SetMouseMode(ChartMouseMode::Normal);
}

void CMainFrame::OnCoordinateSetting(wxCommandEvent&) {
  const auto view = ChartCommandView(*this, [this] { EnsureDataViewActive(); });
  if (!view) return;
  CTWChartCtrl& chart = *view->chart;
  CCordinateSet dialog(this);
  dialog.m_dXMin = chart.m_pBottomAxis->GetMinValue();
  dialog.m_dXMax = chart.m_pBottomAxis->GetMaxValue();
  dialog.m_dYMin = chart.m_pLeftAxis->GetMinValue();
  dialog.m_dYMax = chart.m_pLeftAxis->GetMaxValue();
  dialog.m_dXLeastSpan = chart.m_pBottomAxis->GetZoomLimit();
  dialog.m_dYLeastSpan = chart.m_pLeftAxis->GetZoomLimit();
  if (dialog.ShowModal() != wxID_OK) return;
  chart.EnableRefresh(false);
  chart.m_pBottomAxis->SetMinMax(dialog.m_dXMin, dialog.m_dXMax);
  chart.m_pLeftAxis->SetMinMax(dialog.m_dYMin, dialog.m_dYMax);
  chart.EnableRefresh(true);
}

void CMainFrame::OnAddTableView(wxCommandEvent&) {
  if (const auto view = ChartCommandView(*this, [this] { EnsureDataViewActive(); }))
    (void)view->view->ToggleDataList();  // the view lays itself out; the new state is not needed here
}

// ---- X axis ------------------------------------------------------------------------------------

void CMainFrame::OnXAxisUnit(wxCommandEvent& event) {
  // The active view only, with or without a curve.
  const std::optional<int> unit = XUnitOfCommand(event.GetId());
  auto* view = dynamic_cast<CBaseView*>(GetActiveView());
  if (!unit || !view) return;
  view->SetXUnit(*unit);
}

void CMainFrame::OnXAxisInverted(wxCommandEvent&) {
  // The active view only, with or without a curve.
  const std::optional<ChartViewAccess> view = ChartViewOf(GetActiveView());
  if (!view || !view->chart || !view->chart->m_pBottomAxis) return;
  CChartAxis& axis = *view->chart->m_pBottomAxis;
  axis.SetInverted(!axis.IsInverted());
}
