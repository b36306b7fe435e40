#pragma once

// One peak found by the peak search (core/peak_search.h). The views copy a list of these into
// their chart, which draws them as numbered markers, FWHM bars and a peak table. A plain record
// with no dependencies, so that any layer can hold a copy.
struct PeakInfo {
  // Index of the peak sample in the searched arrays. A chart's peak list ends at the first
  // entry whose index is 0.
  int m_nPixel = 0;
  // While candidates are collected: the peak value y[m_nPixel]. Once the search is done: the
  // half-height level, the height at which the FWHM bar is drawn.
  double m_dLevel = 0.0;
  // x[m_nPixel].
  double m_dPeakWave = 0.0;
  // Centre of the two half-height crossings, (left + right) / 2; 0 when the width is not valid.
  // Set by FindMainPeak and by the views; FindPeaks leaves it 0.
  double m_dCenterWave = 0.0;
  // Full width at half height, |right - left|; 0 when the width is not valid.
  double m_dFwhm = 0.0;
  // x where the flank crosses the half-height level on the left (lower index) side; 0 when the
  // width is not valid.
  double m_dLeftWave = 0.0;
  // x where the flank crosses the half-height level on the right (higher index) side; 0 when the
  // width is not valid.
  double m_dRightWave = 0.0;
};
