/*
 * VisibleRangeInNm takes an axis range in any x unit back to a wavelength span, clipped to the
 * curve's grid. It gives nothing when the range misses the grid or cannot be converted.
 * DevicePeakIndexRange turns such a span into curve indices through a device's pixel mapper.
 * NearestPeakIndexRange does the same by nearest grid points for curves off the device grid. Grid
 * and FakePixels both put one point per nm from 400, so every expected index is the wavelength
 * minus 400.
 */
#include "views/model/peak_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "views/model/x_axis_unit.h"

namespace {

// 201 points from 400 to 600 nm, one per nm.
std::vector<double> Grid() {
  // Index i lies at 400 + i nm.
  std::vector<double> grid;
  for (int i = 0; i <= 200; ++i) grid.push_back(400.0 + i);
  return grid;
}

// A device whose pixel number p (from 1) lies at 400 + (p - 1) nm, clamped to its own pixel count.
class FakePixels final : public IPixelMapper {
 public:
  explicit FakePixels(int pixels) : m_nPixels(pixels) {}
  int WaveLengthToPixel(double nm) const override {
    if (m_nPixels == 0) return 0;  // no device: the library answers 0
    // Pixels are numbered from 1: for example 450 nm gives pixel 51. The result is kept within 1
    // to m_nPixels.
    const long p = std::lround(nm - 400.0) + 1;
    return static_cast<int>(std::clamp<long>(p, 1, m_nPixels));
  }
  // This is the inverse mapping, without clamping.
  double PixelToWaveLength(int pixel) const override { return 400.0 + pixel - 1; }

 private:
  int m_nPixels;
};

// The incident line that Raman shifts are measured from.
constexpr double kIncident = 532.0;
// The speed of light in m/s. A wavelength in nm gives a frequency in GHz as kC / nm, so 500 nm
// gives about 599585 GHz.
constexpr double kC = 299792458.0;

}  // namespace

TEST(PeakRange, TheVisibleRangeIsTakenBackToWavelengthsInEveryUnit) {
  const std::vector<double> grid = Grid();
  struct Case {
    const char* name;
    XAxisUnit unit;
    double axisMin, axisMax;
    double lo, hi;
  };
  // Raman shift is 1e7/incident − 1e7/nm and wavenumber is 1e7/nm, so the axis maximum maps to the
  // shortest wavelength. For pixels, 50.5 rounds up to 51 and 101.2 rounds down to 101. Pixel p is
  // grid[p − 1], which gives 450 and 500.
  const Case cases[] = {
      {"nm", XAxisUnit::Nm, 450, 500, 450, 500},
      {"um", XAxisUnit::Um, 0.45, 0.5, 450, 500},
      {"pixel numbers through the grid, rounded inwards", XAxisUnit::Pixel, 50.5, 101.2, 450, 500},
      {"raman shift", XAxisUnit::RamanShift, 1e7 / kIncident - 1e7 / 450, 1e7 / kIncident - 1e7 / 500, 450, 500},
      {"wavenumber falls with the wavelength", XAxisUnit::Wavenumber, 1e7 / 500, 1e7 / 450, 450, 500},
      {"frequency falls with the wavelength", XAxisUnit::FrequencyGHz, kC / 500, kC / 450, 450, 500},
      {"a range wider than the grid is cut to it", XAxisUnit::Nm, 100, 5000, 400, 600},
      {"ends given the other way round", XAxisUnit::Nm, 500, 450, 450, 500},
      {"wavenumber from 0 reaches the longest wavelength", XAxisUnit::Wavenumber, 0, 1e7 / 450, 450, 600},
      {"frequency below 0 too", XAxisUnit::FrequencyGHz, -100, kC / 450, 450, 600},
      {"raman shift past the incident line", XAxisUnit::RamanShift, 1e7 / kIncident - 1e7 / 450, 1e9, 450, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ToInt turns the unit into the int the function takes.
    const auto span = VisibleRangeInNm(ToInt(c.unit), c.axisMin, c.axisMax, grid, kIncident);
    ASSERT_TRUE(span);
    EXPECT_NEAR(span->lo, c.lo, 1e-9);
    EXPECT_NEAR(span->hi, c.hi, 1e-9);
  }
}

TEST(PeakRange, ARangeThatMissesTheCurveHasNoWavelengths) {
  const std::vector<double> grid = Grid();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(VisibleRangeInNm(ToInt(XAxisUnit::Nm), 700, 800, grid, kIncident));
  EXPECT_FALSE(VisibleRangeInNm(ToInt(XAxisUnit::Nm), 100, 399, grid, kIncident));
  // Pixel 202 lies past the 201 points.
  EXPECT_FALSE(VisibleRangeInNm(ToInt(XAxisUnit::Pixel), 202, 300, grid, kIncident));
  EXPECT_FALSE(VisibleRangeInNm(ToInt(XAxisUnit::Pixel), 10.2, 10.8, grid, kIncident));  // no whole pixel
  EXPECT_FALSE(VisibleRangeInNm(ToInt(XAxisUnit::Nm), nan, 500, grid, kIncident));
  EXPECT_FALSE(VisibleRangeInNm(6, 450, 500, grid, kIncident));
  // An empty grid gives no span at all.
  EXPECT_FALSE(VisibleRangeInNm(ToInt(XAxisUnit::Nm), 450, 500, {}, kIncident));
  // Without an incident wavelength the Raman shift has no wavelength at all.
  EXPECT_FALSE(VisibleRangeInNm(ToInt(XAxisUnit::RamanShift), 0, 100, grid, 0.0));
}

TEST(PeakRange, DevicePixelNumbersBecomeIndicesInsideTheCurve) {
  struct Case {
    const char* name;
    int devicePixels;
    int points;
    double lo, hi;
    PeakIndexRange expected;
  };
  // 450 nm maps to pixel 51 and index 50. With 5000 pixels and 120 points, 4000 nm clamps to pixel
  // 3601, and the index is then cut to 119, the last point. With no device, both ends map to 0.
  const Case cases[] = {
      {"pixel numbers count from 1", 201, 201, 450, 500, {50, 100}},
      {"the whole grid", 201, 201, 400, 600, {0, 200}},
      {"a device with more pixels than the curve holds", 5000, 120, 450, 4000, {50, 119}},
      {"no device: the library answers 0", 0, 201, 450, 500, {0, 0}},
      {"a curve without points", 201, 0, 450, 500, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DevicePeakIndexRange({c.lo, c.hi}, FakePixels(c.devicePixels), c.points), c.expected);
  }
}

TEST(PeakRange, CurvesOffTheDeviceGridUseTheNearestPoints) {
  const std::vector<double> grid = Grid();
  // 450.2 is nearest index 50 and 499.7 is nearest index 100.
  EXPECT_EQ(NearestPeakIndexRange({450.2, 499.7}, grid), (PeakIndexRange{50, 100}));
  std::vector<double> descending(grid.rbegin(), grid.rend());
  // On a falling grid, 500 nm lies at index 100 and 450 nm at index 150. The range comes back with
  // the lower index first.
  EXPECT_EQ(NearestPeakIndexRange({450.0, 500.0}, descending), (PeakIndexRange{100, 150}));
  // No points gives {0, 0}.
  EXPECT_EQ(NearestPeakIndexRange({450.0, 500.0}, {}), (PeakIndexRange{0, 0}));
}
