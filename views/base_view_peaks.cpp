// The peak routine of the chart views (CBaseView): the search over the visible range and the
// copy into the chart's peak list.

#include <algorithm>
#include <span>

#include "chart/chart_axis.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "views/base_view.h"
#include "views/model/device_pixel_mapper.h"
#include "views/model/view_host.h"
#include "views/model/view_peaks.h"

std::optional<PeakIndexRange> CBaseView::VisiblePeakRange(PeakRoutineVariant variant) const {
  IViewHost* host = Host();
  if (!host || !m_chart || !m_chart->m_pBottomAxis || m_nPoints < 1) return std::nullopt;
  const std::span<const double> wave(m_adWave.data(), static_cast<std::size_t>(m_nPoints));
  const std::optional<WavelengthSpan> visible =
      VisibleRangeInNm(m_nXUnit, m_chart->m_pBottomAxis->GetMinValue(), m_chart->m_pBottomAxis->GetMaxValue(), wave,
                       m_pStore ? m_pStore->m_dIncidentWavelength : 0.0);
  if (!visible) return std::nullopt;
  const bool onDeviceGrid =
      variant == PeakRoutineVariant::Spectrum || (variant == PeakRoutineVariant::Base && !(m_pStore && m_pStore->m_bTestFile));
  if (!onDeviceGrid) return NearestPeakIndexRange(*visible, wave);
  const CDevicePixelMapper pixels(host->Connection().GetHandle());
  return DevicePeakIndexRange(*visible, pixels, m_nPoints);
}

void CBaseView::RunPeakRoutine(PeakRoutineVariant variant, const PeakSearchParams& params, std::vector<PeakInfo>& found) {
  IViewHost* host = Host();
  if (!host || !m_chart) return;
  ViewPeakSearch search;
  search.display = PeakDisplayFrom(host->Acquisition());
  // Every variant shows its peaks in the unit shown: the spectrum variant searches the X values
  // shown, the others search the wavelengths and convert what they found for the chart.
  SetPeakTableUnit(m_nXUnit, search.display);
  if (variant == PeakRoutineVariant::Spectrum) {
    search.x = m_adXDisp;
  } else {
    search.x = m_adWave;
    search.chartUnit = m_nXUnit;
    search.incidentNm = m_pStore ? m_pStore->m_dIncidentWavelength : 0.0;
  }
  search.y = m_adValue;
  search.params = params;
  std::vector<ChartPeakInfo> chartPeaks = m_chart->GetPeaks();
  if (search.display.IsAnyShown()) {
    // A visible range that misses the curve lists no peak.
    if (const std::optional<PeakIndexRange> range = VisiblePeakRange(variant)) {
      search.range = *range;
      search.points = m_nPoints;
    }
  }
  SearchViewPeaks(search, found, chartPeaks);
  m_chart->SetPeakDisplay(search.display);
  m_chart->SetPeaks(std::move(chartPeaks));
}
