#pragma once

#include <optional>
#include <span>
#include <vector>

#include "chart/chart_peak_info.h"
#include "core/acquisition_settings.h"
#include "core/peak_info.h"
#include "core/peak_search.h"
#include "views/model/peak_range.h"

// The peak display of the views that show peaks (spectrum, transmissivity, Raman): the search over
// the visible range and the copy of what it found into the chart's peak list, which the chart
// draws as numbered markers, FWHM bars, wavelength labels and the peak table.

// The chart's display flags from the control panel's show-peak, show-FWHM and show-CWL.
ChartPeakDisplay PeakDisplayFrom(const AcquisitionSettings& settings);

// Names the unit shown (an XAxisUnit value) in the peak table and sets the decimals of the table
// and labels: four in µm, where two would round every width to 0, two in every other unit.
void SetPeakTableUnit(int unit, ChartPeakDisplay& display);

// The width the chart's list shows for a peak when FWHM is not shown.
inline constexpr double kHiddenFwhm = -1.0;

// Copies the found peaks into the chart's list. The list grows to hold them and never shrinks
// (new entries start zeroed); entry i takes peak i's pixel, level, peak, left and right X, its
// width (kHiddenFwhm while FWHM is not shown) and, while CWL is shown, the centre of its two
// crossings (otherwise the entry keeps its centre). Every further entry gets pixel 0, which ends
// the list for the chart. Pixels are clamped to 0 .. points - 1.
void CopyPeaksToChart(std::span<const PeakInfo> found, const ChartPeakDisplay& display, int points,
                      std::vector<ChartPeakInfo>& chartPeaks);

// The found peaks' X values, searched in wavelengths on `grid` (nm), in the unit shown (an
// XAxisUnit value), so that markers, bars and labels stand on the curve the axis shows: the peak
// at its point's X, the two half-height crossings converted (in pixel numbers interpolated
// between the grid points), the width as the distance of the converted crossings and a centre
// between them. A peak without a valid width keeps its zeros; a unit outside the set leaves
// the peaks in nm.
std::vector<PeakInfo> PeaksInUnit(std::span<const PeakInfo> found, int unit, std::span<const double> grid,
                                  double incidentNm);

// What one search runs on.
struct ViewPeakSearch {
  std::span<const double> x;  // the X values the peaks are searched in (wavelengths or the unit shown)
  // When set, x holds wavelengths and the chart takes the peaks in this unit (PeaksInUnit).
  std::optional<int> chartUnit;
  double incidentNm = 0.0;    // the Raman shift's incident wavelength, for chartUnit
  std::span<const double> y;  // the values
  int points = 0;             // points of the curve in x and y
  PeakIndexRange range;       // the visible range, inside the curve
  PeakSearchParams params;
  ChartPeakDisplay display;
};

// One pass of the peak routine: with no flag shown the chart's list is emptied; otherwise the base
// level is the curve's minimum over the range (0 when negative), CWL searches the single highest
// peak and the other flags up to ten, and the result is copied into the chart's list. `found`
// holds the search's own result (empty when nothing was searched).
void SearchViewPeaks(const ViewPeakSearch& search, std::vector<PeakInfo>& found, std::vector<ChartPeakInfo>& chartPeaks);
