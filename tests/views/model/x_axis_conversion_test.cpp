/*
 * Tests the conversion between wavelengths in nm and the chart's X units. It covers single values
 * in both directions, pixel numbers mapped through a wavelength grid, and CXAxisConversion, which
 * fills an X array for a whole curve. The object returns true only when it writes the array. It
 * skips the work while the grid, unit, incident wavelength and point count are all unchanged, and
 * Invalidate forces the next call to convert. The fixture fills the X array with -1, so any slot
 * left unconverted can be seen.
 */
#include "views/model/x_axis_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "views/model/x_axis_unit.h"

namespace {

std::vector<double> Grid(int n, double first, double step) {
  std::vector<double> grid(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) grid[static_cast<size_t>(i)] = first + step * i;
  return grid;
}

}  // namespace

TEST(XAxisUnit, EveryUnitFromNanometresAndBack) {
  struct Case {
    const char* name;
    XAxisUnit unit;
    double nm;
    double incidentNm;
    double x;
  };
  // Raman shift is 1e7/incident - 1e7/nm. Wavenumber is 1e7/nm, so 500 nm gives 20000. Frequency
  // in GHz is 299792458/nm, so 500 nm gives 599584.916.
  const Case cases[] = {
      {"nm", XAxisUnit::Nm, 532.0, 785.0, 532.0},
      {"um", XAxisUnit::Um, 532.0, 785.0, 0.532},
      {"raman shift above the laser", XAxisUnit::RamanShift, 550.0, 532.0, 1.0e7 / 532.0 - 1.0e7 / 550.0},
      {"raman shift below the laser is negative", XAxisUnit::RamanShift, 500.0, 785.0, 1.0e7 / 785.0 - 1.0e7 / 500.0},
      {"raman shift at the laser", XAxisUnit::RamanShift, 785.0, 785.0, 0.0},
      {"wavenumber", XAxisUnit::Wavenumber, 500.0, 785.0, 20000.0},
      {"frequency", XAxisUnit::FrequencyGHz, 500.0, 785.0, 599584.916},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double x = WavelengthToX(c.unit, c.nm, 7, c.incidentNm);
    EXPECT_NEAR(x, c.x, 1e-9 * std::max(1.0, std::abs(c.x)));
    // Converting back must return the starting wavelength, so each unit is tested in both
    // directions.
    EXPECT_NEAR(XToWavelength(c.unit, x, c.incidentNm), c.nm, 1e-9 * c.nm);
  }
  // Wavenumber and frequency fall as the wavelength grows; the Raman shift grows with it.
  EXPECT_GT(WavelengthToX(XAxisUnit::Wavenumber, 400, 0, 0), WavelengthToX(XAxisUnit::Wavenumber, 800, 0, 0));
  EXPECT_GT(WavelengthToX(XAxisUnit::FrequencyGHz, 400, 0, 0), WavelengthToX(XAxisUnit::FrequencyGHz, 800, 0, 0));
  EXPECT_LT(WavelengthToX(XAxisUnit::RamanShift, 800, 0, 785), WavelengthToX(XAxisUnit::RamanShift, 900, 0, 785));
}

// Pixel numbers are the zero-based index plus one. A pixel number alone gives no wavelength, so
// XToWavelength yields NaN and the grid is needed. Pixel 2 is grid[1] = 400.5, and numbers outside
// 1 to 4 clamp to the grid's ends.
TEST(XAxisUnit, PixelNumbersCountFromOneAndMapBackThroughTheGrid) {
  const std::vector<double> grid = {400.0, 400.5, 401.0, 401.5};
  EXPECT_EQ(WavelengthToX(XAxisUnit::Pixel, 400.0, 0, 785), 1.0);
  EXPECT_EQ(WavelengthToX(XAxisUnit::Pixel, 401.5, 3, 785), 4.0);
  EXPECT_TRUE(std::isnan(XToWavelength(XAxisUnit::Pixel, 2.0, 785)));
  EXPECT_EQ(PixelToGridWavelength(2, grid), 400.5);
  EXPECT_EQ(PixelToGridWavelength(0, grid), 400.0);   // clamped to the grid
  EXPECT_EQ(PixelToGridWavelength(99, grid), 401.5);
  // 400.6 lies nearest 400.5, the second grid point, so it maps to pixel 2. 1100 lies past the
  // grid and maps to the last pixel.
  EXPECT_EQ(WavelengthToXOnGrid(XAxisUnit::Pixel, 400.6, grid, 785), 2.0);
  EXPECT_EQ(WavelengthToXOnGrid(XAxisUnit::Pixel, 1100.0, grid, 785), 4.0);
  EXPECT_TRUE(std::isnan(WavelengthToXOnGrid(XAxisUnit::Pixel, 400.0, {}, 785)));
}

// Below 1 nm the reciprocal units return 0 instead of a huge or infinite value. A Raman shift with
// no incident wavelength is 0 as well.
TEST(XAxisUnit, ReciprocalUnitsGiveZeroForWavelengthsBelowOneNanometre) {
  for (const XAxisUnit unit : {XAxisUnit::Wavenumber, XAxisUnit::FrequencyGHz, XAxisUnit::RamanShift}) {
    SCOPED_TRACE(ToInt(unit));
    EXPECT_EQ(WavelengthToX(unit, 0.0, 0, 785.0), 0.0);
    EXPECT_EQ(WavelengthToX(unit, 0.5, 0, 785.0), 0.0);
    EXPECT_TRUE(std::isfinite(WavelengthToX(unit, 1.0, 0, 785.0)));
  }
  EXPECT_EQ(WavelengthToX(XAxisUnit::RamanShift, 800.0, 0, 0.0), 0.0);  // no incident wavelength
}

class XAxisConversionTest : public testing::Test {
 protected:
  // 2048 points from 200 nm in steps of 0.44 nm, so the last point is 200 + 0.44 * 2047 = 1100.68
  // nm.
  std::vector<double> wave = Grid(2048, 200.0, 0.44);
  std::vector<double> x = std::vector<double>(3700, -1.0);
  CXAxisConversion conversion;

  bool Convert(int unit, double incident = 785.0, int n = 2048) {
    return conversion.Convert(wave, x, n, unit, incident);
  }
};

TEST_F(XAxisConversionTest, ConvertsOnceAndSkipsWhileNothingChanged) {
  EXPECT_TRUE(Convert(ToInt(XAxisUnit::Um)));
  EXPECT_DOUBLE_EQ(x[0], 0.2);
  EXPECT_DOUBLE_EQ(x[2047], (200.0 + 0.44 * 2047) / 1000.0);
  EXPECT_EQ(x[2048], -1.0);  // past the curve nothing is written
  x[5] = 42.0;
  // The inputs match the first call, so the result is false, and the 42 written by hand at x[5]
  // shows that nothing was rewritten.
  EXPECT_FALSE(Convert(ToInt(XAxisUnit::Um)));
  EXPECT_EQ(x[5], 42.0);
}

TEST_F(XAxisConversionTest, AnyChangeOfGridUnitOrIncidentWavelengthConvertsAgain) {
  ASSERT_TRUE(Convert(ToInt(XAxisUnit::RamanShift)));
  // A recalibration that leaves the first three wavelengths alone.
  wave[1000] += 0.01;
  // A change deep in the grid still causes a new conversion, so the comparison is not limited to
  // the first values.
  EXPECT_TRUE(Convert(ToInt(XAxisUnit::RamanShift)));
  EXPECT_DOUBLE_EQ(x[1000], 1.0e7 / 785.0 - 1.0e7 / wave[1000]);
  EXPECT_TRUE(Convert(ToInt(XAxisUnit::RamanShift), 532.0));
  EXPECT_DOUBLE_EQ(x[1000], 1.0e7 / 532.0 - 1.0e7 / wave[1000]);
  // A change in the point count alone also converts again. In pixel units the last of 2000 points
  // is pixel 2000.
  EXPECT_TRUE(Convert(ToInt(XAxisUnit::RamanShift), 532.0, 2000));
  EXPECT_TRUE(Convert(ToInt(XAxisUnit::Pixel), 532.0, 2000));
  EXPECT_EQ(x[1999], 2000.0);
  conversion.Invalidate();
  EXPECT_TRUE(Convert(ToInt(XAxisUnit::Pixel), 532.0, 2000));
}

TEST_F(XAxisConversionTest, BackToNanometresShowsTheWavelengthsAgain) {
  ASSERT_TRUE(Convert(ToInt(XAxisUnit::Nm)));
  ASSERT_TRUE(Convert(ToInt(XAxisUnit::FrequencyGHz)));
  EXPECT_GT(x[0], x[2047]);  // a descending axis
  ASSERT_TRUE(Convert(ToInt(XAxisUnit::Nm)));
  for (size_t i = 0; i < 2048; ++i) ASSERT_EQ(x[i], wave[i]) << i;
}

TEST_F(XAxisConversionTest, ShortCurvesAndUnknownUnitsLeaveTheValues) {
  // Fewer than 10 points are not converted and leave the array untouched. With 10 points x[10]
  // keeps its -1, and unit codes 6 and -1 convert nothing.
  EXPECT_FALSE(Convert(ToInt(XAxisUnit::Um), 785.0, 9));
  EXPECT_EQ(x[0], -1.0);
  EXPECT_TRUE(Convert(ToInt(XAxisUnit::Um), 785.0, 10));
  EXPECT_EQ(x[10], -1.0);
  EXPECT_FALSE(Convert(6));
  EXPECT_FALSE(Convert(-1));
  EXPECT_EQ(x[11], -1.0);
  // A count beyond the arrays converts what the arrays hold.
  std::vector<double> shortX(20, -1.0);
  EXPECT_TRUE(conversion.Convert(wave, shortX, 3700, ToInt(XAxisUnit::Nm), 785.0));
  EXPECT_EQ(shortX[19], wave[19]);
}
