/*
 * Builds the chart's peak list from a curve: SearchViewPeaks clears the last result, takes the
 * range's base level, runs one of two searches, and passes what they found, converted by
 * PeaksInUnit when a chart unit is set, to CopyPeaksToChart.
 */
#include "views/model/view_peaks.h"

#include <algorithm>
#include <cmath>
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
  // The decimals are chosen from the raw value, so any unit other than µm, valid or not, gets two.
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
    // Without CWL the entry's centre stays as it was, possibly from an earlier pass.
    if (display.m_bShowCWL) entry.m_dCenterWave = (peak.m_dLeftWave + peak.m_dRightWave) * 0.5;
  }
  for (std::size_t i = found.size(); i < chartPeaks.size(); ++i) chartPeaks[i].m_nPixel = 0;
}

namespace {

// The 1-based pixel number of a wavelength on the grid, interpolated between the two grid points
// around it (ascending or descending grids); the grid's ends beyond them.
double FractionalPixelNumber(double wavelengthNm, std::span<const double> grid) {
  if (grid.empty()) return 0.0;
  for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
    const double a = grid[i];
    const double b = grid[i + 1];
    // The product is positive only when both points lie on one side, so the first bracketing pair
    // wins either way: grid 400, 410, 420 and 405 nm give 0 + 0.5 + 1 = 1.5.
    if ((wavelengthNm - a) * (wavelengthNm - b) > 0.0) continue;  // not between these two
    const double t = b == a ? 0.0 : (wavelengthNm - a) / (b - a);
    return static_cast<double>(i) + t + 1.0;
  }
  const bool ascending = grid.back() >= grid.front();
  const bool belowFirst = ascending ? wavelengthNm < grid.front() : wavelengthNm > grid.front();
  // Outside the grid it gives the number of the end it lies past; a one-point grid skips the loop
  // and always gives 1.
  return belowFirst ? 1.0 : static_cast<double>(grid.size());
}

}  // namespace

std::vector<PeakInfo> PeaksInUnit(std::span<const PeakInfo> found, int unit, std::span<const double> grid,
                                  double incidentNm) {
  std::vector<PeakInfo> peaks(found.begin(), found.end());
  if (!IsValidXAxisUnit(unit) || unit == ToInt(XAxisUnit::Nm)) return peaks;
  const auto shown = static_cast<XAxisUnit>(unit);
  const auto convert = [&](double nm) {
    // The crossings have no pixel, so pixel 0 goes to WavelengthToX; pixel units interpolate them
    // on the grid instead.
    return shown == XAxisUnit::Pixel ? FractionalPixelNumber(nm, grid) : WavelengthToX(shown, nm, 0, incidentNm);
  };
  for (PeakInfo& peak : peaks) {
    peak.m_dPeakWave = WavelengthToX(shown, peak.m_dPeakWave, peak.m_nPixel, incidentNm);
    // Width, left and right all zero mark a peak without a width: only its peak X is converted.
    const bool hasWidth = peak.m_dFwhm != 0.0 || peak.m_dLeftWave != 0.0 || peak.m_dRightWave != 0.0;
    if (!hasWidth) continue;
    peak.m_dLeftWave = convert(peak.m_dLeftWave);
    peak.m_dRightWave = convert(peak.m_dRightWave);
    // fabs keeps the width positive when the converted right crossing lies below the left one.
    peak.m_dFwhm = std::fabs(peak.m_dRightWave - peak.m_dLeftWave);
    if (peak.m_dCenterWave != 0.0) peak.m_dCenterWave = (peak.m_dLeftWave + peak.m_dRightWave) * 0.5;
  }
  return peaks;
}

void SearchViewPeaks(const ViewPeakSearch& search, std::vector<PeakInfo>& found, std::vector<ChartPeakInfo>& chartPeaks) {
  found.clear();
  if (!search.display.IsAnyShown()) {
    chartPeaks.clear();
    return;
  }
  // A negative count acts as 0; without enough points in both spans found stays empty and the copy
  // below gives every chart entry pixel 0.
  const auto n = static_cast<std::size_t>(std::max(0, search.points));
  if (n > 0 && n <= search.x.size() && n <= search.y.size()) {
    const std::span<const double> x = search.x.first(n);
    const std::span<const double> y = search.y.first(n);
    const int from = ClampPixelIndex(search.range.from, search.points);
    const int to = ClampPixelIndex(search.range.to, search.points);
    int index = 0;
    double base = 0.0;
    // Only a minimum that FindMinimum reports as found is clamped to 0.
    if (FindMinimum(y, from, to, index, base) && base < 0.0) base = 0.0;
    if (search.display.m_bShowCWL)
      (void)FindMainPeak(x, y, from, to, base, search.params, found);
    else
      (void)FindPeaks(x, y, from, to, base, search.params, found);
    // With a chart unit the chart gets the converted copy, while found keeps wavelengths.
    if (search.chartUnit) {
      CopyPeaksToChart(PeaksInUnit(found, *search.chartUnit, x, search.incidentNm), search.display, search.points,
                       chartPeaks);
      return;
    }
  }
  CopyPeaksToChart(found, search.display, search.points, chartPeaks);
}
