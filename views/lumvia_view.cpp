#include "views/lumvia_view.h"

#include <algorithm>

#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"
#include "views/model/full_scale.h"
#include "views/model/view_host.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLumviaView, CBaseView);

namespace {

// The spectrum view shows counts with one decimal.
constexpr int kSpectrumDecimals = 1;

CBaseView::ViewSpec SpectrumViewSpec() {
  CBaseView::ViewSpec spec;
  spec.kind = MeasureKind::Spectrum;
  spec.dataType = SpectrumDataType::Spectrum;
  spec.viewName = L"Spectrum View";
  spec.titleId = IDS_SPECTRUM;
  spec.chartTitleId = IDS_SPECTRUM_VIEW;
  spec.yAxisTitle = LoadResString(IDS_INTENSITY);
  spec.valueName = LoadResString(IDS_INTENSITY);
  spec.decimals = kSpectrumDecimals;
  spec.stripForm = kSpectrumStripForm;
  spec.cursorVariant = CursorEditVariant::UnitAware;
  spec.stopsAtQuit = true;
  return spec;
}

}  // namespace

CLumviaView::CLumviaView() : CBaseView(SpectrumViewSpec()) {}

void CLumviaView::FillInitialCurve() {
  int count = 0;
  if (!m_pStore || !m_pStore->GetSpectrum(m_adWave.data(), m_adValue.data(), count)) count = 0;
  m_nPoints = std::clamp(count, 0, MAX_SPECTRUM_POINTS);
}

void CLumviaView::UpdateView() {
  // Every change below waits for the one redraw at the end.
  m_chart->EnableRefresh(false);
  ApplyColorsIfChanged();
  ReadSpectrum();
  ConvertX(m_nXUnit);
  HandCurveToChart();
  UpdateCursorReadout();
  SetXRange();
  ShowPeaks();
  SyncLoadedSeries();
  ApplyUnzoomedXRange();
  ApplyFullScale();
  ApplyUnzoomedYRange();
  m_chart->RefreshCtrl();
  m_chart->EnableRefresh(true);
  if (m_bShowList) RefreshDataList();
}

void CLumviaView::ShowPeaks() { RunPeakRoutine(PeakRoutineVariant::Spectrum, m_viewPeakParams, m_vecViewPeaks); }

void CLumviaView::SyncLoadedSeries() { SyncLoadedSeriesOfType(SpectrumDataType::Spectrum, true); }

void CLumviaView::ReadSpectrum() {
  IViewHost* host = Host();
  const bool removeBackground = host && host->Acquisition().bRemoveBackground != 0;
  int count = 0;
  const bool read = removeBackground ? m_pStore->GetDarkCorrectedSpectrum(m_adWave.data(), m_adValue.data(), count)
                                     : m_pStore->GetSpectrum(m_adWave.data(), m_adValue.data(), count);
  // An empty store gives an empty curve: the chart keeps its last points.
  m_nPoints = read ? std::clamp(count, 0, MAX_SPECTRUM_POINTS) : 0;
}

void CLumviaView::ApplyFullScale() {
  IViewHost* host = Host();
  if (!host || !host->Connection().IsConnected()) return;
  const std::optional<double> full = FullScaleYMax(host->Connection().GetInfo().m_nADBits, m_chart->m_dYMax);
  if (!full) return;
  m_chart->m_dYMax = *full;
  m_chart->m_pLeftAxis->SetMinMax(0.0, *full);
}
