/*
 * Checks ExportXValues, which turns the first count wavelengths of a curve into the unit code
 * shown. It also checks ExportXDecimals, the number of decimals each unit is written with.
 */
#include "views/model/curve_export.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "views/model/x_axis_unit.h"

TEST(CurveExport, XValuesInTheUnitShownWithItsDecimals) {
  const std::vector<double> wave = {400.0, 500.0, 1000.0};
  struct Case {
    XAxisUnit unit;
    std::vector<double> x;
    int decimals;
  };
  // Micrometres divide by 1000 and take six decimals, and pixels count from 1. Wavenumbers are 1e7
  // / nm. Raman shift is the wavenumber of the last argument, 400 nm, less that of each
  // wavelength.
  const Case cases[] = {
      {XAxisUnit::Nm, {400.0, 500.0, 1000.0}, 3},
      {XAxisUnit::Um, {0.4, 0.5, 1.0}, 6},
      {XAxisUnit::Pixel, {1, 2, 3}, 3},
      {XAxisUnit::Wavenumber, {25000.0, 20000.0, 10000.0}, 3},
      {XAxisUnit::RamanShift, {1e7 / 400.0 - 1e7 / 400.0, 1e7 / 400.0 - 1e7 / 500.0, 1e7 / 400.0 - 1e7 / 1000.0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToInt(c.unit));
    const std::vector<double> x = ExportXValues(wave, 3, ToInt(c.unit), 400.0);
    ASSERT_EQ(x.size(), 3u);
    for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], c.x[i], 1e-9);
    EXPECT_EQ(ExportXDecimals(ToInt(c.unit)), c.decimals);
  }
  // A code that is no unit keeps the wavelengths; the count is limited to the curve.
  EXPECT_EQ(ExportXValues(wave, 2, 7, 0.0), (std::vector<double>{400.0, 500.0}));
  // A count beyond the curve is cut to its length, and a negative count gives nothing.
  EXPECT_EQ(ExportXValues(wave, 10, ToInt(XAxisUnit::Nm), 0.0).size(), 3u);
  EXPECT_TRUE(ExportXValues(wave, -1, ToInt(XAxisUnit::Nm), 0.0).empty());
}

TEST(CurveExport, MicrometreDecimalsKeepNeighbouringPixelsApart) {
  // Pixels about 0.3 nm apart: with 3 decimals in µm they would collapse onto one value.
  const std::vector<double> x = ExportXValues(std::vector<double>{500.0, 500.3}, 2, ToInt(XAxisUnit::Um), 0.0);
  // The step is 0.3 nm, or 0.0003 µm, so six decimals give different rounded values where three
  // would not.
  const int d = ExportXDecimals(ToInt(XAxisUnit::Um));
  const double step = 1.0 / std::pow(10.0, d);
  EXPECT_GT(std::round(x[1] / step) - std::round(x[0] / step), 0.0);
}
