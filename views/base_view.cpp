#include "views/base_view.h"

#include <algorithm>
#include <span>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>  // the spin events
#include <wx/textctrl.h>
#include <wx/window.h>

#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_grid.h"
#include "chart/chart_legend.h"
#include "chart/chart_serie.h"
#include "chart/chart_title.h"
#include "chart/wx/chart_wx_colour.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "views/cursor_spin.h"
#include "views/model/device_pixel_mapper.h"
#include "views/model/full_scale.h"
#include "views/model/view_host.h"
#include "views/model/view_text.h"
#include "views/model/x_range.h"
#include "views/my_list.h"
#include "views/view_frame_factory.h"

wxIMPLEMENT_ABSTRACT_CLASS(CBaseView, wxView);

wxBEGIN_EVENT_TABLE(CBaseView, wxView)
  EVT_TIMER(CBaseView::kRefreshTimerId, CBaseView::OnTimer)
wxEND_EVENT_TABLE()

namespace {

// The control height before the first layout: 22 pixels on a 1080-pixel screen.
constexpr int kStartCtrlHeightPer1080 = 22;
constexpr int kReferenceScreenHeight = 1080;
// Columns of the data list: "#", the X values, the values.
constexpr int kListNumberColumnWidthPx = 40;
constexpr int kListValueColumnWidthPx = 60;
// The read-out and the unit name stand this far below the edit's top.
constexpr int kReadoutTopGapPx = 2;

std::span<const double> First(const std::array<double, MAX_SPECTRUM_POINTS>& values, int n) {
  return std::span<const double>(values.data(), static_cast<size_t>(std::clamp(n, 0, MAX_SPECTRUM_POINTS)));
}

}  // namespace

CBaseView::CBaseView(ViewSpec spec) : m_spec(std::move(spec)) {
  m_nKind = m_spec.kind;
  m_nDataType = ToIndex(m_spec.dataType);
  m_strViewName = m_spec.viewName;
  m_nXUnit = ToInt(m_spec.startUnit);
  for (int unit = 0; unit < kXAxisUnitCount; ++unit)
    m_astrXUnitNames[static_cast<size_t>(unit)] = LoadResString(kXAxisUnitNameIds[static_cast<size_t>(unit)]);
  m_nCtrlHeight = wxGetDisplaySize().GetHeight() * kStartCtrlHeightPer1080 / kReferenceScreenHeight;

  // The number the frame gave out just before the view was made (0 when it gave none). A view
  // the frame made without a number of its own shows the last one but gives none back.
  if (IViewHost* host = Host()) {
    m_numberClaim = ClaimViewNumber(host->ViewNumbers(m_nKind), host->IsViewNumberGiven());
    m_nViewNumber = m_numberClaim.number;
  }
  m_strTitle = ViewTitle(LoadResString(m_spec.titleId), m_nViewNumber);

  m_astrListHeaders = {L"#", GetXUnitName(m_nXUnit), m_spec.valueName};
  m_nDecimals = m_spec.decimals;
  m_strValueFormat = ValueFormat(m_nDecimals);
  m_strReadoutFormat = ReadoutFormat(m_nDecimals);
}

CBaseView::~CBaseView() {
  m_timer.Stop();
  if (!m_numberClaim.holdsNumber) return;
  if (IViewHost* host = Host()) ReleaseViewNumber(host->ViewNumbers(m_nKind), m_numberClaim);
}

IViewHost* CBaseView::Host() { return wxTheApp ? dynamic_cast<IViewHost*>(wxTheApp->GetTopWindow()) : nullptr; }

// ---- creation -------------------------------------------------------------------------------

bool CBaseView::OnCreate(wxDocument* doc, long) {
  IViewHost* host = Host();
  auto* factory = wxTheApp ? dynamic_cast<IViewFrameFactory*>(wxTheApp->GetTopWindow()) : nullptr;
  if (!host || !factory) return false;
  m_pStore = &host->Store();
  doc->SetTitle(ToWx(m_strTitle));

  wxWindow* page = factory->CreateViewFrame(doc, this, ToWx(m_strTitle));
  if (!page) return false;
  // The view's own window fills the page; the chart and the controls are its children, and
  // it paints the unit name and the read-out between them.
  m_pWindow = new wxWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN);
  // Nothing is erased under the view's window: what it does not paint shows the frame's own
  // background, as an erase that nobody handles leaves it. So no drawing context is made for an
  // erase each time the chart above it repaints.
  m_pWindow->SetBackgroundStyle(wxBG_STYLE_PAINT);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pWindow, 1, wxEXPAND);
  page->SetSizer(sizer);
  m_pWindow->Bind(wxEVT_SIZE, &CBaseView::OnWindowSize, this);
  m_pWindow->Bind(wxEVT_IDLE, &CBaseView::OnWindowIdle, this);
  if (HasChartWindows()) {
    m_pWindow->Bind(wxEVT_PAINT, &CBaseView::OnPaint, this);
    m_pWindow->Bind(wxEVT_MOUSEWHEEL, &CBaseView::OnMouseWheel, this);
    CreateControls();
    CreateChart();
  } else {
    CreateOwnWindows();
  }
  page->Show();
  page->Layout();
  LayOut();
  if (m_spec.refreshPeriodMs > 0) m_timer.Start(m_spec.refreshPeriodMs);
  return true;
}

void CBaseView::CreateControls() {
  m_pCursorEdit = new wxTextCtrl(m_pWindow, kCursorEditId, wxEmptyString, wxDefaultPosition,
                                 wxSize(kCursorEditWidthPx, m_nCtrlHeight), wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
  m_pCursorEdit->Bind(wxEVT_TEXT_ENTER, &CBaseView::OnCursorEnter, this);

  m_pCursorSpin = new CCursorSpin(m_pWindow, kCursorSpinId, wxDefaultPosition, wxSize(kCursorSpinWidthPx, m_nCtrlHeight));
  m_pCursorSpin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) { OnCursorSpin(event, -1); });
  m_pCursorSpin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) { OnCursorSpin(event, 1); });

  m_pList = new CMyLIST(m_pWindow, kDataListId);
  m_pList->Hide();
  (void)m_pList->AppendColumn(m_astrListHeaders[0], kListNumberColumnWidthPx);
  (void)m_pList->AppendColumn(m_astrListHeaders[1], kListValueColumnWidthPx);
  (void)m_pList->AppendColumn(m_astrListHeaders[2], kListValueColumnWidthPx);
}

void CBaseView::CreateChart() {
  m_chart = new CTWChartCtrl();
  if (!m_chart->Create(m_pWindow, wxRect(), CChartCtrl::kViewControlId)) return;
  // One redraw when the chart is set up.
  m_chart->EnableRefresh(false);
  if (m_spec.yMaxAtCreation) m_chart->m_dYMax = *m_spec.yMaxAtCreation;
  m_chart->m_pBottomAxis = m_chart->CreateStandardAxis(ChartAxisPosition::Bottom);
  m_chart->m_pLeftAxis = m_chart->CreateStandardAxis(ChartAxisPosition::Left);
  m_chart->m_pBottomAxis->SetMinMax(m_chart->m_dXMin, m_chart->m_dXMax);
  m_chart->m_pLeftAxis->SetMinMax(m_chart->m_dYMin, m_chart->m_dYMax);
  m_chart->m_pCursor = m_chart->CreateDragLineCursor();
  m_chart->m_pCursor->SetPosition(kStartCursorPosition);
  m_chart->m_pCursor->SetColor(kCursorColor);

  m_chart->SetTitle(LoadResString(m_spec.chartTitleId));
  m_chart->m_pLeftAxis->GetLabel()->SetText(m_spec.yAxisTitle);
  m_chart->m_pBottomAxis->GetLabel()->SetText(GetXUnitName(m_nXUnit));

  IViewHost* host = Host();
  if (host) m_chart->m_nShowLegend = host->ShowLegend() ? 1 : 0;
  (void)m_chart->AddSerie(m_strViewName);
  ApplyLegendSetting();
  FillInitialCurve();
  ConvertX(m_nXUnit);
  HandCurveToChart();

  m_chart->m_pBottomAxis->SetMinMax(m_chart->m_dXMin, m_chart->m_dXMax);
  m_chart->m_pLeftAxis->SetMinMax(m_chart->m_dYMin, m_chart->m_dYMax);
  // A new view has its own grid colour until the frame colours it, and the background of the
  // frame's views (or its own); either way its m_crBack counts as applied.
  const ChartColor background = m_spec.frameBackgroundAtCreation && host ? host->ViewBackgroundColor() : m_crBack;
  ApplyColors(background, kStartGridColor);
  m_chart->EnableRefresh(true);
}

// ---- closing --------------------------------------------------------------------------------

bool CBaseView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  // Nothing touches the windows once they go.
  m_timer.Stop();
  m_bRefreshResting = false;
  Activate(false);
  if (deleteWindow && GetFrame()) {
    GetFrame()->Destroy();
    SetFrame(nullptr);
    m_pWindow = nullptr;
    m_chart = nullptr;
    m_pCursorEdit = nullptr;
    m_pCursorSpin = nullptr;
    m_pList = nullptr;
  }
  return true;
}

void CBaseView::OnChangeFilename() {
  if (GetDocument()) GetDocument()->SetTitle(ToWx(m_strTitle));
  if (GetFrame()) GetFrame()->SetLabel(ToWx(m_strTitle));
}

// ---- operations the frame calls -------------------------------------------------------------

bool CBaseView::ToggleDataList() {
  m_bShowList = !m_bShowList;
  LayOut();
  return m_bShowList;
}

void CBaseView::SetXUnit(int unit) {
  m_nXUnit = unit;
  m_nListRefreshCount = 0;
  // The edit shows the cursor in the new unit's form at the next update.
  m_bCursorTextWritten = false;
  LayOut();
}

std::wstring CBaseView::GetXUnitName(int unit) const {
  if (unit < 0 || unit >= kXAxisUnitNameSlots) return {};
  return m_astrXUnitNames[static_cast<size_t>(unit)];
}

void CBaseView::SetViewColors(ChartColor background, ChartColor foreground, ChartColor grid) {
  m_crBack = background;
  m_crFore = foreground;
  m_crGrid = grid;
  ApplyColorsIfChanged();
}

bool CBaseView::CanUpdate() const { return GetDocument() && m_pStore && (m_chart || !HasChartWindows()); }

void CBaseView::RunUpdate() {
  if (!CanUpdate()) return;
  TakeInputStamp(m_lastInputs);
  Update();
}

void CBaseView::RefreshIfChanged() {
  if (!CanUpdate()) return;
  ++m_nRefreshChecks;
  TakeInputStamp(m_tickInputs);
  TakeChartStamp(m_tickChart);
  const bool listBehind = m_bShowList && m_bListRefreshPending;
  if (m_bUpdatedOnce && m_tickInputs == m_lastInputs && m_tickChart == m_lastChart && !listBehind) return;
  std::swap(m_lastInputs, m_tickInputs);
  Update();
}

void CBaseView::Update() {
  ++m_nUpdateCount;
  UpdateView();
  m_bUpdatedOnce = true;
  TakeChartStamp(m_lastChart);
}

void CBaseView::TakeInputStamp(CViewStamp& stamp) const {
  stamp.Clear();
  stamp.Add(m_nXUnit);
  IViewHost* host = Host();
  AddCommonStoreInputs(stamp, *m_pStore);
  AddViewInputs(stamp, m_spec.reads, *m_pStore, host ? &host->Connection() : nullptr,
                host ? &host->Acquisition() : nullptr);
  AddToStamp(stamp);
}

void CBaseView::TakeChartStamp(CViewStamp& stamp) const {
  stamp.Clear();
  stamp.Add(m_bShowList);
  stamp.Add(m_crBack);
  if (!m_chart) return;
  if (m_chart->m_pCursor) stamp.Add(m_chart->m_pCursor->GetPosition());
  // A zoom: the peaks are searched over the visible range, and a zoom command may have moved the
  // range Recover returns to, which the update sets again.
  for (const CChartAxis* axis : {m_chart->m_pBottomAxis, m_chart->m_pLeftAxis}) {
    if (!axis) continue;
    stamp.Add(axis->GetMinValue());
    stamp.Add(axis->GetMaxValue());
  }
}

// ---- the steps of an update -------------------------------------------------------------------

void CBaseView::ApplyColorsIfChanged() {
  if (!m_chart || m_crBack == m_crLastBack) return;
  m_chart->EnableRefresh(false);
  ApplyColors(m_crBack, m_crGrid);
  m_chart->EnableRefresh(true);
}

void CBaseView::ApplyColors(ChartColor background, ChartColor grid) {
  m_chart->SetBackColor(background);  // also ends a gradient
  for (CChartAxis* axis : {m_chart->m_pBottomAxis, m_chart->m_pLeftAxis}) {
    if (!axis) continue;
    axis->SetTextColor(m_crFore);
    axis->SetAxisColor(m_crFore);
    axis->GetLabel()->SetColor(m_crFore);
    axis->GetGrid()->SetColor(grid);
  }
  m_chart->GetTitle()->SetColor(m_crFore);
  m_chart->SetBorderColor(m_crFore);
  m_chart->SetZoomRectColor(m_crFore);
  m_crLastBack = m_crBack;
}

void CBaseView::ConvertX(int unit) {
  (void)m_conversion.Convert(m_adWave, m_adXDisp, m_nPoints, unit, m_pStore ? m_pStore->m_dIncidentWavelength : 0.0);
}

void CBaseView::ReadSpectrum(bool removeBackground) {
  int count = 0;
  const bool read = removeBackground ? m_pStore->GetDarkCorrectedSpectrum(m_adWave.data(), m_adValue.data(), count)
                                     : m_pStore->GetSpectrum(m_adWave.data(), m_adValue.data(), count);
  m_nPoints = read ? std::clamp(count, 0, MAX_SPECTRUM_POINTS) : 0;
}

void CBaseView::ReadCurrentSpectrum() {
  IViewHost* host = Host();
  ReadSpectrum(host && host->Acquisition().bRemoveBackground != 0);
}

void CBaseView::ApplyDeviceFullScale() {
  IViewHost* host = Host();
  if (!host || !host->Connection().IsConnected()) return;
  const std::optional<double> full = FullScaleYMax(host->Connection().GetInfo().m_nADBits, m_chart->m_dYMax);
  if (!full) return;
  m_chart->m_dYMax = *full;
  m_chart->m_pLeftAxis->SetMinMax(0.0, *full);
}

void CBaseView::HandCurveToChart() {
  if (m_nPoints < 1 && !m_spec.emptyCurveEmptiesSerie) return;
  // The chart refuses more than it can hold; the arrays hold no more than that.
  (void)m_chart->SetSeriePoints(m_strViewName, First(m_adXDisp, m_nPoints), First(m_adValue, m_nPoints));
}

void CBaseView::UpdateCursorReadout() {
  if (!m_chart->m_pCursor) return;
  const double position = m_chart->m_pCursor->GetPosition();
  if (!m_bCursorTextWritten || position != m_dLastCursorText) {
    m_pCursorEdit->ChangeValue(ToWx(CursorEditText(position, m_nXUnit)));
    m_dLastCursorText = position;
    m_bCursorTextWritten = true;
  }
  std::vector<CursorReadoutValue> values = CursorReadout(m_chart->GetSerieBuffers(), position, m_strReadoutFormat);
  const bool changed = values.size() != m_vecReadout.size() ||
                       !std::equal(values.begin(), values.end(), m_vecReadout.begin(), [](const auto& a, const auto& b) {
                         return a.bufferIndex == b.bufferIndex && a.text == b.text;
                       });
  if (!changed) return;
  m_vecReadout = std::move(values);
  RefreshReadoutStrip();
}

void CBaseView::SetXRange() {
  IViewHost* host = Host();
  if (!host) return;
  const std::optional<XAxisRange> range =
      FitXRange(m_adWave, m_adXDisp, m_nPoints, host->Connection().GetInfo().m_strSN, m_nXUnit,
                m_pStore->m_dIncidentWavelength, m_chart->m_dXMin, m_chart->m_dXMax);
  if (!range) return;
  m_chart->m_pBottomAxis->SetMinMax(range->lo, range->hi);
  m_chart->m_dXMin = range->lo;
  m_chart->m_dXMax = range->hi;
}

void CBaseView::ApplyUnzoomedXRange() { m_chart->m_pBottomAxis->SetUnzoomRange(m_chart->m_dXMin, m_chart->m_dXMax); }

void CBaseView::ApplyUnzoomedYRange() { m_chart->m_pLeftAxis->SetUnzoomRange(m_chart->m_dYMin, m_chart->m_dYMax); }

void CBaseView::ApplyLegendSetting() {
  if (m_chart->m_nShowLegend) m_chart->GetLegend()->SetVisible(true);
}

void CBaseView::UpdateLiveSpectrum() {
  // Every change below waits for the one redraw at the end.
  m_chart->EnableRefresh(false);
  ApplyColorsIfChanged();
  ReadCurrentSpectrum();
  ConvertX(m_nXUnit);
  HandCurveToChart();
  UpdateCursorReadout();
  SetXRange();
  ShowPeaks();
  SyncLoadedSeries();
  ApplyUnzoomedXRange();
  ApplyDeviceFullScale();
  ApplyUnzoomedYRange();
  m_chart->RefreshCtrl();
  m_chart->EnableRefresh(true);
  if (m_bShowList) RefreshDataList();
}

// ---- events ---------------------------------------------------------------------------------

void CBaseView::OnTimer(wxTimerEvent&) {
  IViewHost* host = Host();
  if (!host) return;
  if (m_spec.stopsAtQuit && host->GetRunState() == RunState::Quit) {
    m_timer.Stop();
    return;
  }
  // Asked before the check: what a sleeping acquisition delivered before it slept is in the store.
  const bool asleep = host->IsAcquisitionAsleep();
  const int updates = m_nUpdateCount;
  // A hidden tab keeps its last curve and costs one title comparison.
  if (host->IsViewTabActive(m_strTitle)) RefreshIfChanged();
  if (asleep && m_nUpdateCount == updates) {
    m_timer.Stop();
    m_bRefreshResting = true;
  }
}

void CBaseView::OnWindowIdle(wxIdleEvent& event) {
  event.Skip();
  if (!m_bRefreshResting) return;
  IViewHost* host = Host();
  if (!host) return;
  const bool asleep = host->IsAcquisitionAsleep();
  if (host->IsViewTabActive(m_strTitle)) RefreshIfChanged();
  if (!asleep) {
    m_bRefreshResting = false;
    m_timer.Start(m_spec.refreshPeriodMs);
  }
}

void CBaseView::OnPaint(wxPaintEvent&) {
  // GTK repaints the view's window under its chart whenever the chart redraws; only the strip
  // under the chart holds anything of the view's own, and a paint that misses it draws nothing
  // (GTK needs no paint DC to end a paint).
  if (m_pWindow->GetUpdateRegion().Contains(StripRect()) == wxOutRegion) return;
  wxPaintDC dc(m_pWindow);
  OnDraw(&dc);
}

wxRect CBaseView::StripRect() const {
  const wxSize client = m_pWindow->GetClientSize();
  const int top = m_chart ? m_chart->GetRect().GetBottom() + 1 : 0;
  return wxRect(0, top, client.GetWidth(), std::max(0, client.GetHeight() - top));
}

void CBaseView::OnDraw(wxDC* dc) {
  if (!dc || !m_pWindow) return;
  dc->SetFont(m_pWindow->GetFont());
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  const wxString unitName = ToWx(GetXUnitName(m_nXUnit));
  const wxSize nameSize = dc->GetTextExtent(unitName);
  const ViewRect label = UnitLabelRect(m_editRect, nameSize.GetWidth());
  dc->SetTextForeground(m_pWindow->GetForegroundColour());
  dc->DrawLabel(unitName, wxRect(label.x, label.y, label.width, label.height), wxALIGN_CENTER);

  if (!m_chart) return;
  const std::vector<ChartSerieBuffer>& buffers = m_chart->GetSerieBuffers();
  for (const CursorReadoutValue& value : m_vecReadout) {
    ChartColor color = kChartBlack;
    if (value.bufferIndex < buffers.size())
      if (const CChartSerie* serie = m_chart->FindSerie(buffers[value.bufferIndex].name)) color = serie->GetColor();
    dc->SetTextForeground(ToWxColour(color));
    dc->DrawText(ToWx(value.text), ReadoutValueLeft(m_editRect.x, kCursorEditWidthPx, kCursorSpinWidthPx, value.slot),
                 m_editRect.y + kReadoutTopGapPx);
  }
}

void CBaseView::OnWindowSize(wxSizeEvent& event) {
  LayOut();
  event.Skip();  // the window's own size handling still runs
}

void CBaseView::LayOut() {
  if (!m_pWindow) return;
  const wxSize client = m_pWindow->GetClientSize();
  if (!HasChartWindows()) {
    LayOutOwnWindows(client.GetWidth(), client.GetHeight());
    return;
  }
  if (!m_chart) return;
  const wxString unitName = ToWx(GetXUnitName(m_nXUnit));
  int textWidth = 0;
  int textHeight = 0;
  m_pWindow->GetTextExtent(unitName.empty() ? wxString("Ag") : unitName, &textWidth, &textHeight);
  if (unitName.empty()) textWidth = 0;
  m_nCtrlHeight = ControlHeightForText(textHeight);

  ViewLayoutInput input;
  input.clientWidth = client.GetWidth();
  input.clientHeight = client.GetHeight();
  input.controlHeight = m_nCtrlHeight;
  input.unitLabelWidth = textWidth;
  input.form = m_spec.stripForm;
  input.showList = m_bShowList && m_pList;
  input.listColumns = m_pList ? m_pList->GetColumnCount() : 0;
  const ViewLayout layout = ComputeViewLayout(input);

  if (m_pList) {
    if (input.showList) {
      m_pList->SetSize(layout.list.x, layout.list.y, layout.list.width, layout.list.height);
      m_pList->Show();
    } else {
      m_pList->Hide();
    }
  }
  m_chart->SetSize(layout.chart.x, layout.chart.y, layout.chart.width, layout.chart.height);
  m_pCursorEdit->SetSize(layout.edit.x, layout.edit.y, layout.edit.width, layout.edit.height);
  m_pCursorSpin->SetSize(layout.spin.x, layout.spin.y, layout.spin.width, layout.spin.height);
  m_pCursorEdit->Show();
  m_pCursorSpin->Show();
  m_editRect = layout.edit;

  if (m_chart->m_pBottomAxis) m_chart->m_pBottomAxis->GetLabel()->SetText(GetXUnitName(m_nXUnit));
  m_pCursorSpin->Refresh();
  m_pWindow->Refresh();
}

void CBaseView::RefreshReadoutStrip() {
  if (!m_pWindow) return;
  // Only the values right of the spin change: the unit name, the edit and the spin are not
  // repainted with them.
  const wxRect strip = StripRect();
  const int left = std::max(strip.GetLeft(), ReadoutValueLeft(m_editRect.x, kCursorEditWidthPx, kCursorSpinWidthPx, 0));
  const wxRect values(left, strip.GetTop(), strip.GetRight() + 1 - left, strip.GetHeight());
  if (values.GetWidth() > 0 && values.GetHeight() > 0) m_pWindow->RefreshRect(values);
}

void CBaseView::OnMouseWheel(wxMouseEvent& event) {
  // The chart takes the wheel itself while the pointer is over it; over the rest of the view the
  // wheel still zooms the chart around the pointer.
  if (m_chart) (void)m_chart->OnMouseWheel(0, event.GetWheelRotation(), m_pWindow->ClientToScreen(event.GetPosition()));
  event.Skip();
}

void CBaseView::OnCursorEnter(wxCommandEvent& event) {
  MoveCursorTo(CursorPositionFromText(FromWx(m_pCursorEdit->GetValue()), m_spec.cursorVariant, m_nXUnit));
  event.Skip();  // the edit's own Enter handling goes on
}

void CBaseView::OnCursorSpin(wxSpinEvent&, int delta) {
  IViewHost* host = Host();
  if (!host) return;
  const CDevicePixelMapper pixels(host->Connection().GetHandle());
  const CursorSpinStep step = SpinCursor(FromWx(m_pCursorEdit->GetValue()), delta, m_spec.cursorVariant, m_nXUnit, pixels);
  m_pCursorEdit->ChangeValue(ToWx(step.text));
  MoveCursorTo(step.position);
}

void CBaseView::MoveCursorTo(double position) {
  if (!m_chart || !m_chart->m_pCursor) return;
  // A position outside the axis leaves the cursor where it was.
  m_chart->m_pCursor->SetPosition(position);
  m_chart->RefreshCtrl();
}
