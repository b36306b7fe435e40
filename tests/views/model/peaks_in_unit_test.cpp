// Peaks found on wavelengths, placed in the unit the axis shows.

#include "views/model/peaks_in_unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "views/model/x_axis_unit.h"

namespace {

// The Raman shift in cm⁻¹ from the 532 nm incident line. Each wavelength field is converted this
// way on its own.
double Shift(double nm) { return 1e7 / 532.0 - 1e7 / nm; }

// The centre is the midpoint and the width is right − left. This lets a converted width be checked
// against the converted edges.
ChartPeakInfo Peak(double left, double peak, double right) {
  ChartPeakInfo info;
  info.m_nPixel = 5;
  info.m_dLeftWave = left;
  info.m_dPeakWave = peak;
  info.m_dRightWave = right;
  info.m_dCenterWave = (left + right) / 2;
  info.m_dFwhm = right - left;
  return info;
}

}  // namespace

TEST(PeaksInUnit, RamanShiftPlacesMarksBarsAndWidthsInCm1) {
  const std::vector<double> grid = {550.0, 560.0, 570.0, 580.0};
  // Only the first 2 peaks are converted. The third, at 1 to 3 nm, must stay as it is.
  std::vector<ChartPeakInfo> peaks = {Peak(555.0, 556.0, 557.0), Peak(570.0, 571.0, 572.0), Peak(1.0, 2.0, 3.0)};
  ChartPeakDisplay display{true, true, true};
  PeaksToUnit(peaks, 2, display, ToInt(XAxisUnit::RamanShift), grid, 532.0);
  EXPECT_DOUBLE_EQ(peaks[0].m_dPeakWave, Shift(556.0));
  EXPECT_DOUBLE_EQ(peaks[0].m_dLeftWave, Shift(555.0));
  EXPECT_DOUBLE_EQ(peaks[0].m_dRightWave, Shift(557.0));
  EXPECT_DOUBLE_EQ(peaks[0].m_dCenterWave, Shift(556.0));
  // The width becomes the difference of the shifted edges, not the shift of the width.
  EXPECT_DOUBLE_EQ(peaks[0].m_dFwhm, Shift(557.0) - Shift(555.0));
  EXPECT_DOUBLE_EQ(peaks[1].m_dPeakWave, Shift(571.0));
  // Past the found ones nothing changes.
  EXPECT_EQ(peaks[2].m_dPeakWave, 2.0);

  // A hidden width stays hidden, a centre not shown is not touched; in nm nothing moves.
  std::vector<ChartPeakInfo> hidden = {Peak(555.0, 556.0, 557.0)};
  // A width of -1 marks a hidden width. It is left as -1, not converted.
  hidden[0].m_dFwhm = -1.0;
  hidden[0].m_dCenterWave = 123.0;
  PeaksToUnit(hidden, 1, ChartPeakDisplay{true, false, false}, ToInt(XAxisUnit::Wavenumber), grid, 532.0);
  EXPECT_EQ(hidden[0].m_dFwhm, -1.0);
  EXPECT_EQ(hidden[0].m_dCenterWave, 123.0);
  // In wavenumber, 556 nm becomes 1e7/556, about 17985.6 cm⁻¹.
  EXPECT_DOUBLE_EQ(hidden[0].m_dPeakWave, 1e7 / 556.0);
  std::vector<ChartPeakInfo> nm = {Peak(555.0, 556.0, 557.0)};
  PeaksToUnit(nm, 1, display, ToInt(XAxisUnit::Nm), grid, 532.0);
  // In nm, every field keeps its value, as ChartPeakInfo's == compares them.
  EXPECT_EQ(nm[0], Peak(555.0, 556.0, 557.0));
}
