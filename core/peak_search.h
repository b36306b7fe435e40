#pragma once

#include <array>
#include <span>
#include <vector>

#include "core/peak_info.h"

// Peak search over one curve: up to ten peaks with their half-height widths (FWHM), or the single
// highest peak with its width and centre wavelength (CWL), plus the small searches the views and
// wizard pages share. Free functions without state; they allocate nothing beyond the result
// vector and one local index vector, because the views call them on every redraw. Any thread.
//
// x holds the abscissa of each sample (a wavelength or the view's displayed X value; it may be
// small, negative or descending) and y the values. Index ranges are given as from and to; whether
// to is included is stated with each function. Indices outside the arrays are clamped into them,
// so a range that the device library maps partly outside the grid searches what lies inside.

// The thresholds a caller hands to the searches. The defaults are those of the views.
struct PeakSearchParams {
  // A candidate whose value rises less than this above the higher of its two side minima is dropped.
  double m_dMinProminence = 50.0;
  // A peak whose value rises less than this above the caller's base level is dropped.
  double m_dMinHeight = 1.0;
};

// The thresholds of the transmissivity view, whose values are percentages.
inline constexpr PeakSearchParams TRANSMISSIVITY_PEAK_PARAMS{5.0, 3.0};

// The candidate passes cut at max - fraction * (max - min), in this order: 80 %, 50 %, 20 %, 10 %
// and 5 % of the range above the minimum.
inline constexpr std::array<double, 5> PEAK_LEVEL_FRACTIONS{0.2, 0.5, 0.8, 0.9, 0.95};

// FindPeaks keeps at most this many peaks, the highest.
inline constexpr int MAX_PEAKS = 10;

enum class PeakSide { Left, Right };

// queries

// The smallest y[i] for i in [from, to] (to included); the first index wins on ties and samples
// that are not a number are passed over. When from > to the result is from and y[from]. False
// (index and value left alone) only when y is empty.
[[nodiscard]] bool FindMinimum(std::span<const double> y, int from, int to, int& index, double& value);

// The largest y[i] for i in [from, to) (to excluded); the first index wins on ties and samples
// that are not a number are passed over. When from >= to the result is from and y[from]. False
// (index and value left alone) only when y is empty.
[[nodiscard]] bool FindMaximum(std::span<const double> y, int from, int to, int& index, double& value);

// The index i with the smallest |x[i] - value|; the first index wins on ties; 0 for an empty array.
[[nodiscard]] int FindNearestIndex(std::span<const double> x, double value);

// Among all entries of peaks, the index of the one whose m_nPixel is nearest to that of entry i on
// the given side (a strictly smaller pixel for Left, strictly larger for Right); -1 when there is
// none or i is not an entry. Peaks 999999 or more pixels apart are not neighbours.
[[nodiscard]] int FindNeighbourPeak(std::span<const PeakInfo> peaks, int i, PeakSide side);

// Walks i = from .. to (to included) and appends one index pair per run of samples strictly above
// threshold: the last sample at or below the threshold before the run, then the first one after
// it. A run already above the threshold at from, or still above it at to, is not recorded.
void FindThresholdCrossings(std::span<const double> y, int from, int to, double threshold, std::vector<int>& crossings);

// peak searches

// Clears peaks and fills it with at most MAX_PEAKS peaks of y over [from, to], highest first.
// base is the caller's base level (the views pass the range minimum, raised to 0 when negative).
// Each entry has m_nPixel, m_dLevel (the half-height level) and m_dPeakWave; m_dLeftWave,
// m_dRightWave and m_dFwhm are set when both half-height crossings nearest to the peak lie
// between its neighbouring peaks, and are all 0 otherwise; m_dCenterWave stays 0.
// Returns 1, or 0 with an empty list when x and y are empty or differ in length.
[[nodiscard]] int FindPeaks(std::span<const double> x, std::span<const double> y, int from, int to, double base,
                            const PeakSearchParams& params, std::vector<PeakInfo>& peaks);

// Clears peaks and fills it with the highest sample over [from, to) when it rises at least
// params.m_dMinHeight above base. Its edges are the outermost half-height crossings inside
// [from, to), found walking in from the ends of the range; when both are found m_dFwhm and
// m_dCenterWave are set from them, otherwise both edges, the width and the centre are 0.
// Returns 1 when a peak remains, 0 when the height test removed it or the arrays are unusable
// (empty, or x and y differ in length).
[[nodiscard]] int FindMainPeak(std::span<const double> x, std::span<const double> y, int from, int to, double base,
                               const PeakSearchParams& params, std::vector<PeakInfo>& peaks);
