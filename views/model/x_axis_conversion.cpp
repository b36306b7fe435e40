#include "views/model/x_axis_conversion.h"

#include <algorithm>
#include <cstddef>

bool CXAxisConversion::Convert(std::span<const double> wave, std::span<double> xDisp, int nPoints, int unit,
                               double incidentNm) {
  if (!IsValidXAxisUnit(unit) || nPoints < kMinPoints) return false;
  const std::size_t n = std::min({static_cast<std::size_t>(nPoints), wave.size(), xDisp.size()});
  if (n < static_cast<std::size_t>(kMinPoints)) return false;
  const std::span<const double> grid = wave.first(n);
  // The incident wavelength only matters to the Raman shift; any change of it still converts
  // again, which costs one pass and keeps the rule simple.
  if (unit == m_nUnit && incidentNm == m_dIncidentNm && std::ranges::equal(grid, m_grid)) return false;

  const auto xUnit = static_cast<XAxisUnit>(unit);
  for (std::size_t i = 0; i < n; ++i) xDisp[i] = WavelengthToX(xUnit, grid[i], static_cast<int>(i), incidentNm);
  m_grid.assign(grid.begin(), grid.end());
  m_nUnit = unit;
  m_dIncidentNm = incidentNm;
  return true;
}

void CXAxisConversion::Invalidate() {
  m_grid.clear();
  m_nUnit = -1;
}
