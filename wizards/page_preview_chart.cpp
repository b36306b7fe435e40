/*
 * Builds the wizard pages' spectrum preview chart and keeps it fed from the host's store. Create
 * builds the chart once and sets the value axis to the connected device's full scale. It also
 * places a drag-line cursor and loads the first spectrum. The nested timer then calls Tick every
 * kTimerMs, which rereads the spectrum into the same serie and redraws. ReadSpectrum fills m_adX,
 * m_adY and m_nCount for both callers. ForgetWindow must run before the chart window is destroyed,
 * since Tick only checks m_chart for null.
 */
#include "wizards/page_preview_chart.h"

#include <cmath>
#include <span>

#include "chart/chart_axis.h"
#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_grid.h"
#include "chart/chart_standard_axis.h"
#include "chart/chart_title.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"
#include "wizards/model/preview_scale.h"
#include "wizards/model/wizard_host.h"

namespace {

constexpr double kCursorPosition = 100.0;
constexpr ChartColor kCursorColor = ChartRgb(0, 100, 100);
constexpr ChartColor kGridColor = ChartRgb(25, 30, 40);
// The device's full scale replaces the chart's default top only when the two differ by more than
// this, in the value axis's units.
constexpr double kYMaxTolerance = 1.0;
constexpr wchar_t kWavelengthLabel[] = L"\u03bb(nm)";

}  // namespace

// The arrays are sized once to MAX_SPECTRUM_POINTS, and GetSpectrum writes through their raw data
// pointers.
CPagePreviewChart::CPagePreviewChart(IWizardHost& host)
    : m_host(host), m_adX(MAX_SPECTRUM_POINTS), m_adY(MAX_SPECTRUM_POINTS) {}

CPagePreviewChart::~CPagePreviewChart() {
  m_timer.Stop();
}

CTWChartCtrl* CPagePreviewChart::Create(wxWindow* parent) {
  // A second call returns the chart already made rather than building another.
  if (m_chart) return m_chart;
  m_strSerieName = LoadResString(IDS_SPECTRUM_VIEW);
  auto* chart = new CTWChartCtrl();
  if (!chart->Create(parent, wxRect(), kChartId)) {
    delete chart;  // never parented
    return nullptr;
  }
  m_chart = chart;
  chart->m_bMouseLocked = true;
  chart->EnableRefresh(false);
  chart->m_pBottomAxis = chart->CreateStandardAxis(ChartAxisPosition::Bottom);
  chart->m_pLeftAxis = chart->CreateStandardAxis(ChartAxisPosition::Left);
  chart->m_pBottomAxis->SetMinMax(chart->m_dXMin, chart->m_dXMax);
  const CSpectrometer& connection = m_host.Connection();
  if (connection.IsConnected()) {
    const int top = PreviewFullScale(connection.GetInfo().m_nADBits);
    if (top > 0 && std::fabs(top - chart->m_dYMax) > kYMaxTolerance) {
      chart->m_dYMax = top;
      chart->m_pLeftAxis->SetMinMax(0.0, chart->m_dYMax);
    }
  }
  chart->m_pCursor = chart->CreateDragLineCursor();
  chart->m_pCursor->SetPosition(kCursorPosition);
  chart->m_pCursor->SetColor(kCursorColor);
  chart->SetTitle(LoadResString(IDS_SPECTRUM_VIEW));
  chart->m_pLeftAxis->GetLabel()->SetText(LoadResString(IDS_INTENSITY));
  chart->m_pBottomAxis->GetLabel()->SetText(kWavelengthLabel);
  for (CChartAxis* axis : {chart->m_pBottomAxis, chart->m_pLeftAxis}) {
    axis->SetTextColor(kChartBlack);
    axis->GetLabel()->SetColor(kChartBlack);
    axis->GetGrid()->SetColor(kGridColor);
  }
  chart->GetTitle()->SetColor(kChartBlack);
  (void)chart->AddSerie(m_strSerieName);
  if (ReadSpectrum()) {
    const size_t count = static_cast<size_t>(m_nCount);
    // The bottom axis takes the first and last wavelengths only when the serie accepted the
    // points.
    if (chart->SetSeriePoints(m_strSerieName, std::span(m_adX.data(), count), std::span(m_adY.data(), count)))
      chart->m_pBottomAxis->SetMinMax(m_adX[0], m_adX[count - 1]);
  }
  // The value axis is set from the chart's stored limits after the points go in.
  chart->m_pLeftAxis->SetMinMax(chart->m_dYMin, chart->m_dYMax);
  chart->SetBackColor(kChartWhite);
  chart->EnableRefresh(true);
  StartTimer();
  return chart;
}

void CPagePreviewChart::StartTimer() {
  if (m_chart && !m_timer.IsRunning()) m_timer.Start(kTimerMs);
}

void CPagePreviewChart::StopTimer() {
  m_timer.Stop();
}

void CPagePreviewChart::ForgetWindow() {
  m_timer.Stop();
  m_chart = nullptr;
}

void CPagePreviewChart::Tick() {
  if (!m_chart) return;
  ++m_nTicks;
  if (ReadSpectrum()) {
    const size_t count = static_cast<size_t>(m_nCount);
    (void)m_chart->SetSeriePoints(m_strSerieName, std::span(m_adX.data(), count), std::span(m_adY.data(), count));
  }
  m_chart->RefreshCtrl();
}

bool CPagePreviewChart::ReadSpectrum() {
  m_nCount = 0;
  // A failed read counts as no points, whatever the store left in m_nCount.
  if (!m_host.Store().GetSpectrum(m_adX.data(), m_adY.data(), m_nCount)) m_nCount = 0;
  return m_nCount >= 1;
}
