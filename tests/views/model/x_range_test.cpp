/*
 * Tests FitXRange, which fits the X axis's low and high to a curve's ends in the shown unit. It
 * returns no value when the axis already fits or there is no curve. One serial number, once its
 * line breaks are removed, marks a device whose range ends at 1100 nm. The curves are built by
 * converting an evenly spaced wavelength grid with CXAxisConversion.
 */
#include "views/model/x_range.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "views/model/x_axis_conversion.h"
#include "views/model/x_axis_unit.h"

namespace {

struct Curve {
  std::vector<double> wave;
  std::vector<double> x;
};

// n evenly spaced points from first to last. A last value below first makes a descending curve.
Curve MakeCurve(XAxisUnit unit, double first, double last, int n = 101, double incident = 785.0) {
  Curve curve;
  for (int i = 0; i < n; ++i) curve.wave.push_back(first + (last - first) * i / (n - 1));
  curve.x.resize(curve.wave.size());
  CXAxisConversion conversion;
  (void)conversion.Convert(curve.wave, curve.x, n, ToInt(unit), incident);
  return curve;
}

constexpr const wchar_t* kOtherSerial = L"SIMU00001001";

}  // namespace

TEST(XRange, SpansTheCurvesEndsInEitherDirection) {
  struct Case {
    const char* name;
    XAxisUnit unit;
    double first, last;
    double lo, hi;
  };
  const Case cases[] = {
      {"ascending nm", XAxisUnit::Nm, 200, 1000, 200, 1000},
      {"descending nm", XAxisUnit::Nm, 1000, 200, 200, 1000},
      {"wavenumber falls", XAxisUnit::Wavenumber, 200, 1000, 10000, 50000},
      {"pixels", XAxisUnit::Pixel, 200, 1000, 1, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Curve curve = MakeCurve(c.unit, c.first, c.last);
    // The last two arguments are the axis's current low and high, and 0 to 1100 matches none of
    // the expected ranges. Wavenumbers for 200 to 1000 nm give 1e7/1000 = 10000 up to 1e7/200 =
    // 50000.
    const auto range = FitXRange(curve.wave, curve.x, 101, kOtherSerial, ToInt(c.unit), 785, 0, 1100);
    ASSERT_TRUE(range);
    EXPECT_DOUBLE_EQ(range->lo, c.lo);
    EXPECT_DOUBLE_EQ(range->hi, c.hi);
  }
}

TEST(XRange, KeepsTheAxisWhenTheEndsAreUnchangedOrThereIsNoCurve) {
  const Curve curve = MakeCurve(XAxisUnit::Nm, 200, 1000);
  EXPECT_FALSE(FitXRange(curve.wave, curve.x, 101, kOtherSerial, 0, 785, 200, 1000));
  EXPECT_FALSE(FitXRange(curve.wave, curve.x, 0, kOtherSerial, 0, 785, 0, 1100));
  EXPECT_FALSE(FitXRange({}, {}, 5, kOtherSerial, 0, 785, 0, 1100));
}

TEST(XRange, TheFixedBoundDeviceEndsAt1100NanometresInTheUnitShown) {
  // The trailing CR LF must not hide the fixed-bound serial.
  const std::wstring serial = std::wstring(kFixedBoundSerialNumber) + L"\r\n";
  struct Case {
    const char* name;
    XAxisUnit unit;
    double lo, hi;
  };
  const Case cases[] = {
      {"nm", XAxisUnit::Nm, 340, 1100},
      {"um", XAxisUnit::Um, 0.34, 1.1},
      {"raman shift", XAxisUnit::RamanShift, 1.0e7 / 785 - 1.0e7 / 340, 1.0e7 / 785 - 1.0e7 / 1100},
      // The long-wavelength end is the low end of the reciprocal units.
      {"wavenumber", XAxisUnit::Wavenumber, 1.0e7 / 1100, 1.0e7 / 340},
      {"frequency", XAxisUnit::FrequencyGHz, 299792458.0 / 1100, 299792458.0 / 340},
      // 1100 nm lies beyond this grid: its nearest pixel is the last one.
      {"pixel", XAxisUnit::Pixel, 1, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool descending : {false, true}) {
      const Curve curve = descending ? MakeCurve(c.unit, 1030, 340) : MakeCurve(c.unit, 340, 1030);
      // The curve ends at 1030 nm, yet the high end in nm is 1100. In wavenumber and frequency,
      // 1100 nm becomes the low end.
      const auto range = FitXRange(curve.wave, curve.x, 101, serial, ToInt(c.unit), 785, 0, 0);
      ASSERT_TRUE(range);
      EXPECT_NEAR(range->lo, c.lo, 1e-9 * std::abs(c.lo));
      EXPECT_NEAR(range->hi, c.hi, 1e-9 * std::abs(c.hi));
    }
  }
}

TEST(XRange, TheFixedBoundNeverLeavesAnEmptyRange) {
  const Curve curve = MakeCurve(XAxisUnit::Nm, 1200, 1700);
  // The whole curve lies beyond 1100 nm, so the bound would leave nothing. The range falls back to
  // the curve's own ends.
  const auto range = FitXRange(curve.wave, curve.x, 101, kFixedBoundSerialNumber, 0, 785, 0, 0);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->lo, 1200.0);
  EXPECT_EQ(range->hi, 1700.0);
  EXPECT_EQ(SerialWithoutLineBreaks(L"A\rB\nC\r\n"), L"ABC");
}
