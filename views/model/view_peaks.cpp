#include "views/model/view_peaks.h"

#include <algorithm>
#include <cstddef>

#include "views/model/pixel_index.h"
#include "views/model/x_axis_unit.h"

void SetPeakTableUnit(int unit, ChartPeakDisplay& display) {
  switch (static_cast<XAxisUnit>(unit)) {
    case XAxisUnit::Um: display.m_strUnit = L"um"; break;
    case XAxisUnit::Pixel: display.m_strUnit = L"pixel"; break;
    case XAxisUnit::RamanShift:
    case XAxisUnit::Wavenumber: display.m_strUnit = L"cm-1"; break;
    case XAxisUnit::FrequencyGHz: display.m_strUnit = L"GHz"; break;
    default: display.m_strUnit = L"nm"; break;
  }
  display.m_nDecimals = unit == ToInt(XAxisUnit::Um) ? 4 : 2;
}

ChartPeakDisplay PeakDisplayFrom(const AcquisitionSettings& settings) {
  return {settings.bShowPeak != 0, settings.bShowFwhm != 0, settings.bShowCwl != 0};
}

void CopyPeaksToChart(std::span<const PeakInfo> found, const ChartPeakDisplay& display, int points,
                      std::vector<ChartPeakInfo>& chartPeaks) {
  if (chartPeaks.size() < found.size()) chartPeaks.resize(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    const PeakInfo& peak = found[i];
    ChartPeakInfo& entry = chartPeaks[i];
    entry.m_nPixel = ClampPixelIndex(peak.m_nPixel, points);
    entry.m_dLevel = peak.m_dLevel;
    entry.m_dPeakWave = peak.m_dPeakWave;
    entry.m_dLeftWave = peak.m_dLeftWave;
    entry.m_dRightWave = peak.m_dRightWave;
    entry.m_dFwhm = display.m_bShowFWHM ? peak.m_dFwhm : kHiddenFwhm;
    if (display.m_bShowCWL) entry.m_dCenterWave = (peak.m_dLeftWave + peak.m_dRightWave) * 0.5;
  }
  for (std::size_t i = found.size(); i < chartPeaks.size(); ++i) chartPeaks[i].m_nPixel = 0;
}

void SearchViewPeaks(const ViewPeakSearch& search, std::vector<PeakInfo>& found, std::vector<ChartPeakInfo>& chartPeaks) {
  found.clear();
  if (!search.display.IsAnyShown()) {
    chartPeaks.clear();
    return;
  }
  const auto n = static_cast<std::size_t>(std::max(0, search.points));
  if (n > 0 && n <= search.x.size() && n <= search.y.size()) {
    const std::span<const double> x = search.x.first(n);
    const std::span<const double> y = search.y.first(n);
    const int from = ClampPixelIndex(search.range.from, search.points);
    const int to = ClampPixelIndex(search.range.to, search.points);
    int index = 0;
    double base = 0.0;
    if (FindMinimum(y, from, to, index, base) && base < 0.0) base = 0.0;
    if (search.display.m_bShowCWL)
      (void)FindMainPeak(x, y, from, to, base, search.params, found);
    else
      (void)FindPeaks(x, y, from, to, base, search.params, found);
  }
  CopyPeaksToChart(found, search.display, search.points, chartPeaks);
}
