/*
 * Converts the entries in place through one lambda bound to the shown unit, the grid and the
 * incident line.
 */
#include "views/model/peaks_in_unit.h"

#include <algorithm>
#include <cmath>

#include "views/model/view_peaks.h"
#include "views/model/x_axis_unit.h"

void PeaksToUnit(std::vector<ChartPeakInfo>& peaks, std::size_t found, const ChartPeakDisplay& display, int unit,
                 std::span<const double> grid, double incidentNm) {
  // For nm or an unknown unit nothing changes.
  if (!IsValidXAxisUnit(unit) || unit == ToInt(XAxisUnit::Nm)) return;
  const auto shown = static_cast<XAxisUnit>(unit);
  const auto toUnit = [&](double nm) { return WavelengthToXOnGrid(shown, nm, grid, incidentNm); };
  // The min keeps a found count larger than the list from indexing past its end.
  for (std::size_t i = 0; i < std::min(found, peaks.size()); ++i) {
    ChartPeakInfo& peak = peaks[i];
    peak.m_dPeakWave = toUnit(peak.m_dPeakWave);
    peak.m_dLeftWave = toUnit(peak.m_dLeftWave);
    peak.m_dRightWave = toUnit(peak.m_dRightWave);
    if (display.m_bShowCWL) peak.m_dCenterWave = toUnit(peak.m_dCenterWave);
    // Uses the crossings already converted, so the width is in the shown unit; abs because in a
    // unit that runs opposite to wavelength the left crossing can end up above the right.
    if (display.m_bShowFWHM) peak.m_dFwhm = std::abs(peak.m_dRightWave - peak.m_dLeftWave);
  }
}
