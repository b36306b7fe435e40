#pragma once

#include <span>
#include <vector>

#include "chart/chart_peak_info.h"

// Peaks found on wavelengths, placed on an axis that shows another unit: the Raman view searches
// its curve in nm but shows it against the Raman shift, so its markers, FWHM bars, labels and
// table stand in the unit shown.

// Turns the X values of the first `found` entries of the chart's list (peak, left and right
// crossings, and the centre while CWL is shown, the entry's fresh value) from nm into the
// XAxisUnit `unit` (pixel numbers through `grid`), and a shown FWHM into the distance of the two
// crossings in that unit. Entries past `found` keep their values; nm leaves all as they are.
void PeaksToUnit(std::vector<ChartPeakInfo>& peaks, std::size_t found, const ChartPeakDisplay& display, int unit,
                 std::span<const double> grid, double incidentNm);
