// The irradiance calibration on hand-made store contents: bandwidth, lamp values, the absolute and
// relative factors, the irradiance of the current spectrum, the blackbody and the calibration file.

#include "core/irradiance_calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/rel_irra_cal_file.h"
#include "core/spectrum_file_result.h"
#include "core/spectrum_store.h"
#include "level_log_lines.h"
#include "platform/base/path_text.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"
#include "tests/support/temp_dir.h"

namespace {

using Values = std::vector<double>;

// An irregular grid of five points and its bandwidths (the ends repeat their neighbours).
const Values kGrid = {400.0, 401.0, 403.0, 406.0, 410.0};
// Interior bandwidths are half the distance between neighbours: (403 - 400) / 2 = 1.5 at 401 nm,
// (406 - 401) / 2 = 2.5 at 403 nm and (410 - 403) / 2 = 3.5 at 406 nm. The first and last entries
// copy 1.5 and 3.5 from their neighbours.
const Values kGridBandwidth = {1.5, 1.5, 2.5, 3.5, 3.5};
// kTimeS must stay equal to kTimeUs / 1e6, because the calibration receives microseconds while the
// expected values below are written with seconds.
constexpr int kTimeUs = 250'000;  // 0.25 s
constexpr double kTimeS = 0.25;

// Builds store contents by hand and runs the calibration object on them. The store and the
// calibration share one recording log, so a test can check exactly which refusals were logged. The
// helpers wrap the store's setters in assertions, so a failed set-up stops the test at its cause
// rather than at a later wrong number.
class IrradianceCalibrationTest : public ::testing::Test {
 protected:
  // The store's setters take an int count, so vector sizes are narrowed here once.
  static int Count(const Values& v) { return static_cast<int>(v.size()); }

  // Only this helper passes wavelengths, so it is the one that sets the grid. SaveReference and
  // Live pass null and rely on the grid from the last background. A test must therefore save a
  // background before its reference or current counts.
  void SaveBackground(const Values& grid, const Values& dark) {
    ASSERT_TRUE(store.SetSpectrum(grid.data(), dark.data(), Count(grid)));
    ASSERT_TRUE(store.SaveBackground());
  }
  void SaveReference(const Values& ref) {
    // No wavelengths: the reference is stored against the grid already held and must have as many
    // values as that grid.
    ASSERT_TRUE(store.SetSpectrum(nullptr, ref.data(), Count(ref)));
    ASSERT_TRUE(store.SaveReference());
  }
  void Live(const Values& current) { ASSERT_TRUE(store.SetSpectrum(nullptr, current.data(), Count(current))); }
  // Puts a table straight into a fixed slot (no resampling).
  static void Fill(SpectrumSlot& slot, const Values& x, const Values& y) {
    ASSERT_TRUE(slot.AllocateFixedArrays());
    std::copy(x.begin(), x.end(), slot.m_pX.begin());
    std::copy(y.begin(), y.end(), slot.m_pY.begin());
    // The count is taken from x, so y must be at least as long as x. Both must fit the arrays
    // AllocateFixedArrays gave the slot, since std::copy writes without a bound check.
    slot.m_nCount = Count(x);
  }
  // Copies the first n entries. n must not exceed the array's size.
  static Values Points(const Values& array, int n) { return {array.begin(), array.begin() + n}; }
  static Values Of(std::span<const double> values) { return {values.begin(), values.end()}; }
  // A calibration of `kind` with the factors at the wavelengths.
  static CalibrationFactors Factors(const Values& wave, const Values& factor,
                                    CalibrationKind kind = CalibrationKind::Absolute) {
    // value() turns factors that Make refuses into an exception, so a bad table in a test fails
    // loudly instead of quietly giving empty factors.
    return CalibrationFactors::Make(kind, wave, factor).value();
  }

  // Runs an irradiance computation into fresh buffers; `wave` receives the wavelengths.
  template <typename Compute>
  Values Irradiance(Compute compute, bool expectOk = true) {
    // Both buffers start at -7 so that any cell the computation fails to write stands out, and n
    // starts at -1 so that a count left unset is seen.
    Values value(MAX_SPECTRUM_POINTS, -7.0);
    wave.assign(MAX_SPECTRUM_POINTS, -7.0);
    int n = -1;
    EXPECT_EQ(compute(wave.data(), value.data(), n), expectOk);
    // A refused computation must also report a count of 0, not leave an earlier or partial count.
    if (!expectOk) {
      EXPECT_EQ(n, 0);
    }
    // n is clamped at 0 before the resize, since a negative count cast to size_t would ask for an
    // enormous vector.
    n = std::max(n, 0);
    wave.resize(static_cast<size_t>(n));
    return Points(value, n);
  }
  // The irradiance less the store's background, as a view made now keeps it.
  Values Absolute(const CalibrationFactors& factors, int timeUs, bool expectOk = true) {
    // store.CurrentBackground() is read at the moment of the call, so this overload uses the
    // latest saved background. Tests that need an older background take a copy and pass it to the
    // overload below.
    return Absolute(factors, store.CurrentBackground(), timeUs, expectOk);
  }
  Values Absolute(const CalibrationFactors& factors, const SpectrumSlot& background, int timeUs, bool expectOk = true) {
    return Irradiance([&](double* w, double* v,
                          int& n) { return cal.ComputeAbsoluteIrradiance(factors, background, timeUs, w, v, n); },
                      expectOk);
  }
  Values Relative(const CalibrationFactors& factors, bool expectOk = true) {
    return Relative(factors, store.CurrentBackground(), expectOk);
  }
  // Relative irradiance takes no integration time; it is the only difference from the absolute
  // overloads besides the called method.
  Values Relative(const CalibrationFactors& factors, const SpectrumSlot& background, bool expectOk = true) {
    return Irradiance(
        [&](double* w, double* v, int& n) { return cal.ComputeRelativeIrradiance(factors, background, w, v, n); },
        expectOk);
  }

  // Keeps each logged message as one line. The refusals checked below come out as "-1 " followed
  // by the message.
  RecordingLogSink log;
  // cal is built from store and log, and members are initialised in declaration order, so these
  // three must stay in this order.
  CSpectrumStore store{log};
  CIrradianceCalibration cal{store, log};
  // Holds the wavelengths of the last Irradiance call, cut to the count that call returned.
  Values wave;
};

}  // namespace

// ---- bandwidth and lamp values

TEST_F(IrradianceCalibrationTest, BandwidthIsHalfTheNeighbourDistanceWithRepeatedEnds) {
  struct Case {
    const char* name;
    Values grid;
    Values bandwidth;
  };
  // Forty wavelengths 1 nm apart: every interior neighbour distance is 2 nm, so every bandwidth is
  // 1.
  Values regular(40);
  for (size_t i = 0; i < regular.size(); ++i) regular[i] = 400.0 + static_cast<double>(i);
  // For three points at 500, 502 and 510 nm, the only interior bandwidth is (510 - 500) / 2 = 5,
  // and both ends repeat it.
  const Case cases[] = {
      {"regular 1 nm", regular, Values(regular.size(), 1.0)},
      {"irregular", kGrid, kGridBandwidth},
      {"three points", {500.0, 502.0, 510.0}, {5.0, 5.0, 5.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bandwidth is computed from the saved background's wavelengths, so each case first saves
    // a background of zeros on its grid.
    SaveBackground(c.grid, Values(c.grid.size(), 0.0));
    ASSERT_TRUE(cal.ComputeBandwidth());
    EXPECT_EQ(Of(cal.GetBandwidth()), c.bandwidth);
  }
}

TEST_F(IrradianceCalibrationTest, BandwidthNeedsABackgroundOfThreePoints) {
  // With no background saved there is no grid to work from. The bandwidth and the lamp table are
  // both refused, and the bandwidth stays empty rather than keeping stale values.
  EXPECT_FALSE(cal.ComputeBandwidth());
  EXPECT_TRUE(cal.GetBandwidth().empty());
  EXPECT_FALSE(cal.LoadLampTable());

  // Two points leave no interior point to take a neighbour distance from, so at least three are
  // required and the bandwidth stays empty.
  SaveBackground({400.0, 401.0}, {0.0, 0.0});
  EXPECT_FALSE(cal.ComputeBandwidth());
  EXPECT_TRUE(cal.GetBandwidth().empty());
}

TEST_F(IrradianceCalibrationTest, BandwidthFollowsANewGrid) {
  SaveBackground(kGrid, Values(kGrid.size(), 0.0));
  ASSERT_TRUE(cal.ComputeBandwidth());
  // Another device: another grid and pixel count, then its own background.
  SaveBackground({300.0, 300.5, 301.0, 301.5}, Values(4, 0.0));
  // The bandwidth follows the latest background even when the pixel count changes, here from five
  // points to four points 0.5 nm apart.
  ASSERT_TRUE(cal.ComputeBandwidth());
  EXPECT_EQ(Of(cal.GetBandwidth()), Values(4, 0.5));
  // A wavelength calibration moves one wavelength only.
  SaveBackground({300.0, 300.5, 301.5, 302.0}, Values(4, 0.0));
  // With 301.0 moved to 301.5, the interior values are (301.5 - 300) / 2 and (302 - 300.5) / 2,
  // both 0.75, and the two ends repeat them.
  ASSERT_TRUE(cal.ComputeBandwidth());
  EXPECT_EQ(Of(cal.GetBandwidth()), (Values{0.75, 0.75, 0.75, 0.75}));
}

TEST_F(IrradianceCalibrationTest, LampAtInterpolatesInsideTheLampTable) {
  // With no lamp table, every wavelength gives 0.
  EXPECT_EQ(cal.LampAt(500.0), 0.0) << "no lamp";
  // Filled directly, this table is interpolated linearly between its points. It gives 0 outside
  // 400..430 nm, even a thousandth of a nanometre beyond either end.
  Fill(store.m_standardLamp, {400.0, 410.0, 430.0}, {10.0, 20.0, 60.0});
  struct Case {
    double nm;
    double lamp;
  };
  // 405 nm lies halfway between 10 and 20; 425 nm lies three quarters of the way from 410 to 430,
  // so the value is 20 + 0.75 * 40 = 50.
  const Case cases[] = {{399.999, 0.0}, {400.0, 10.0}, {405.0, 15.0}, {410.0, 20.0},
                        {425.0, 50.0},  {430.0, 60.0}, {430.001, 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(cal.LampAt(c.nm), c.lamp) << c.nm << " nm";

  SaveBackground({395.0, 405.0, 420.0, 435.0}, Values(4, 0.0));
  // LoadLampTable samples the lamp at each background wavelength. 395 and 435 nm fall outside the
  // lamp table and give 0; 405 and 420 nm give 15 and 40.
  ASSERT_TRUE(cal.LoadLampTable());
  EXPECT_EQ(Of(cal.GetLampWavelengths()), (Values{395.0, 405.0, 420.0, 435.0}));
  EXPECT_EQ(Of(cal.GetLampValues()), (Values{0.0, 15.0, 40.0, 0.0}));
}

// ---- absolute calibration and irradiance

TEST_F(IrradianceCalibrationTest, AbsoluteFactorIsLampTimesBandwidthTimesTimeOverTheLampSignal) {
  // R - D per pixel: 100, 1 (the smallest signal used), 0.5 and 0.999 (too small), -20.
  const Values dark = {1000.0, 1000.0, 1000.0, 1000.0, 1000.0};
  const Values ref = {1100.0, 1001.0, 1000.5, 1000.999, 980.0};
  // The first pixel gets a doubled lamp value and a large R - D, so that both the multiplication
  // and the division show in factor 0.
  const Values lamp = {8.0, 4.0, 4.0, 4.0, 4.0};
  SaveBackground(kGrid, dark);
  SaveReference(ref);
  Fill(store.m_standardLamp, kGrid, lamp);

  // The absolute factor is lamp * bandwidth * t / (R - D) with t in seconds: 8 * 1.5 * 0.25 / 100
  // = 0.03 at the first pixel and 4 * 1.5 * 0.25 / 1 = 1.5 at the second, where R - D sits exactly
  // at the one-count limit.
  const CalibrationResult result = cal.CalibrateAbsolute(kTimeUs);
  ASSERT_TRUE(result.IsCalibrated());
  EXPECT_EQ(result.m_factors.GetKind(), CalibrationKind::Absolute);
  EXPECT_EQ(result.m_factors.GetWave(), kGrid);
  const Values& factors = result.m_factors.GetFactors();
  ASSERT_EQ(factors.size(), 5u);
  EXPECT_DOUBLE_EQ(factors[0], 8.0 * 1.5 * kTimeS / 100.0);
  EXPECT_DOUBLE_EQ(factors[1], 4.0 * 1.5 * kTimeS);
  // An R - D below one count (0.5, 0.999) and a negative R - D (-20) each give factor 0, never a
  // huge or negative factor.
  EXPECT_EQ(factors[2], 0.0);
  EXPECT_EQ(factors[3], 0.0);
  EXPECT_EQ(factors[4], 0.0);
}

// Each calibration input is left out in turn while the other two are present, so that each one
// alone is shown to be required.
TEST_F(IrradianceCalibrationTest, AbsoluteCalibrationWithoutItsInputsMakesNone) {
  struct Case {
    const char* name;
    bool background;
    bool reference;
    bool lamp;
  };
  const Case cases[] = {
      {"no background", false, true, true},
      {"no reference", true, false, true},
      {"no lamp", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own store and calibration, so no background, reference or lamp saved in
    // an earlier case carries over.
    CSpectrumStore fresh(log);
    ASSERT_TRUE(fresh.SetSpectrum(kGrid.data(), Values(5, 100.0).data(), 5));
    if (c.background) {
      ASSERT_TRUE(fresh.SaveBackground());
    }
    if (c.reference) {
      ASSERT_TRUE(fresh.SaveReference());
    }
    if (c.lamp) Fill(fresh.m_standardLamp, kGrid, Values(5, 1.0));
    CIrradianceCalibration calibration(fresh, log);
    const CalibrationResult result = calibration.CalibrateAbsolute(kTimeUs);
    // Any one missing input gives MissingInput and empty factors, never a partial calibration.
    EXPECT_EQ(result.m_status, CalibrationStatus::MissingInput);
    EXPECT_TRUE(result.m_factors.IsEmpty());
  }
}

TEST_F(IrradianceCalibrationTest, AbsoluteIrradianceDividesByTimeAndBandwidth) {
  const Values dark(5, 100.0);
  SaveBackground(kGrid, dark);
  // The last factor is 0, so an uncalibrated pixel can be seen giving 0 however large its signal
  // is.
  const CalibrationFactors factors = Factors(kGrid, {0.3, 0.5, 1.0, 2.0, 0.0});
  // S - D: 150, 300, -10 (clamped to 0), 35, 1000 (factor 0).
  Live({250.0, 400.0, 90.0, 135.0, 1100.0});

  const Values irradiance = Absolute(factors, kTimeUs);
  EXPECT_EQ(wave, kGrid);
  ASSERT_EQ(irradiance.size(), 5u);
  // 150 * 0.3 / (0.25 * 1.5) = 120: the absolute irradiance divides by the integration time in
  // seconds and by the pixel's own bandwidth, 1.5 nm at 400 nm.
  EXPECT_DOUBLE_EQ(irradiance[0], 150.0 * 0.3 / (kTimeS * 1.5));
  EXPECT_DOUBLE_EQ(irradiance[1], 300.0 * 0.5 / (kTimeS * 1.5));
  EXPECT_EQ(irradiance[2], 0.0);
  // At 406 nm the bandwidth is 3.5 nm, so this pixel shows that the division uses each pixel's
  // bandwidth rather than a common one.
  EXPECT_DOUBLE_EQ(irradiance[3], 35.0 * 2.0 / (kTimeS * 3.5));
  EXPECT_EQ(irradiance[4], 0.0);

  // t * bandwidth below 1e-7 (s nm) gives 0: at 0 us it is 0; at 1 us it is 1.5e-6 and more.
  EXPECT_EQ(Absolute(factors, 0), Values(5, 0.0));
  // At 1 us, t * bandwidth is 1.5e-6 at the narrowest pixel, above the threshold, so the division
  // goes through and gives 250000 times the value at 0.25 s.
  const Values tiny = Absolute(factors, 1);
  EXPECT_DOUBLE_EQ(tiny[0], 150.0 * 0.3 / (1e-6 * 1.5));
}

TEST_F(IrradianceCalibrationTest, IrradianceSubtractsTheBackgroundItIsGivenAndNoOther) {
  // A view keeps the background of its set-up (D = 100); a later set-up stores D = 40.
  SaveBackground(kGrid, Values(5, 100.0));
  // Held by value, so the SaveBackground that follows leaves this copy at D = 100.
  const SpectrumSlot own = store.CurrentBackground();
  SaveBackground(kGrid, Values(5, 40.0));
  const CalibrationFactors absolute = Factors(kGrid, {0.3, 0.5, 1.0, 2.0, 0.0});
  const CalibrationFactors relative = Factors(kGrid, {0.3, 0.5, 1.0, 2.0, 0.0}, CalibrationKind::Relative);
  // S - D with the view's own: 150, 300, -10, 35, 1000.
  Live({250.0, 400.0, 90.0, 135.0, 1100.0});

  // The explicitly passed background wins over the store's newer one: the absolute results are the
  // same numbers as with D = 100 in the test before.
  const Values e = Absolute(absolute, own, kTimeUs);
  ASSERT_EQ(e.size(), 5u);
  EXPECT_DOUBLE_EQ(e[0], 150.0 * 0.3 / (kTimeS * 1.5));
  EXPECT_DOUBLE_EQ(e[1], 300.0 * 0.5 / (kTimeS * 1.5));
  EXPECT_EQ(e[2], 0.0);
  EXPECT_DOUBLE_EQ(e[3], 35.0 * 2.0 / (kTimeS * 3.5));
  EXPECT_EQ(e[4], 0.0);
  // Relative irradiance is (S - D) * factor, with no division and no clamping: 150 * 0.3 = 45, and
  // the pixel below its background stays at -10 where the absolute result gave 0. With the store's
  // D = 40, S - D is 210, 360, 50, 95 and 1060, giving 63, 180, 50, 190 and 0.
  EXPECT_EQ(Relative(relative, own), (Values{45.0, 150.0, -10.0, 70.0, 0.0}));
  // The store's background is a view's only once the view takes it (Save Background in front).
  EXPECT_EQ(Relative(relative, store.CurrentBackground()), (Values{63.0, 180.0, 50.0, 190.0, 0.0}));

  // A background of three points: the irradiance runs over them (and the bandwidth of three);
  // none at all: no irradiance.
  SpectrumSlot shorter = own;
  // Only the count is cut; the arrays still hold five values, so the result shows that the slot's
  // count alone bounds the computation.
  shorter.m_nCount = 3;
  EXPECT_EQ(Relative(relative, shorter), (Values{45.0, 150.0, -10.0}));
  EXPECT_EQ(Absolute(absolute, shorter, kTimeUs).size(), 3u);
  // A default slot holds no points, so both kinds are refused and Irradiance checks that the count
  // comes back as 0.
  Relative(relative, SpectrumSlot{}, false);
  Absolute(absolute, SpectrumSlot{}, kTimeUs, false);
}

TEST_F(IrradianceCalibrationTest, IrradianceRunsOverThePointsTheSpectrumAndTheBackgroundHold) {
  SaveBackground(kGrid, Values(5, 0.0));
  // A calibration of the first three wavelengths only, then a current spectrum of four: the
  // pixel past the calibration's wavelengths is uncalibrated (0).
  const CalibrationFactors three = Factors({400.0, 401.0, 403.0}, Values(3, 1.0), CalibrationKind::Relative);
  // Four counts against a five-point background: the result has four points, the shorter of the
  // two.
  Live({10.0, 20.0, 30.0, 40.0});
  // 400, 401 and 403 nm lie on the calibration's own wavelengths; 406 nm lies beyond its last one,
  // so its factor is 0 rather than an extrapolated one.
  EXPECT_EQ(Relative(three), (Values{10.0, 20.0, 30.0, 0.0}));
  // Factors over the whole grid calibrate the fourth pixel too, so the 0 above comes from the
  // short calibration and not from the four counts.
  EXPECT_EQ(Relative(Factors(kGrid, Values(5, 1.0), CalibrationKind::Relative)), (Values{10.0, 20.0, 30.0, 40.0}));
}

TEST_F(IrradianceCalibrationTest, IrradianceFollowsEachChangeOfTheGridAndTheCalibration) {
  // One view's calibration object through a session: the factors on the grid are kept between
  // updates, so each change of the grid or of the calibration (also one made in place, in the
  // same object) must show in the next result.
  struct Step {
    const char* what;
    Values grid;  // a new background on this grid; empty: the grid stays
    Values live;
    CalibrationFactors calibration;
    Values irradiance;  // (S - D) * factor, D = 0
  };
  const Values ones(5, 1.0);
  // A line through (400 nm, 0) and (410 nm, 10): the factor is the distance from 400 nm.
  const CalibrationFactors line = Factors({400.0, 410.0}, {0.0, 10.0}, CalibrationKind::Relative);
  const Step steps[] = {
      {"a first calibration", kGrid, {10.0, 20.0, 30.0, 40.0, 50.0},
       Factors(kGrid, {1.0, 2.0, 3.0, 4.0, 5.0}, CalibrationKind::Relative), {10.0, 40.0, 90.0, 160.0, 250.0}},
      {"new counts", {}, ones, Factors(kGrid, {1.0, 2.0, 3.0, 4.0, 5.0}, CalibrationKind::Relative),
       {1.0, 2.0, 3.0, 4.0, 5.0}},
      {"one factor changed", {}, ones, Factors(kGrid, {1.0, 2.0, 7.0, 4.0, 5.0}, CalibrationKind::Relative),
       {1.0, 2.0, 7.0, 4.0, 5.0}},
      {"a calibration of two rows", {}, ones, line, {0.0, 1.0, 3.0, 6.0, 10.0}},
      {"a new grid", {402.0, 404.0, 406.0, 408.0, 410.0}, ones, line, {2.0, 4.0, 6.0, 8.0, 10.0}},
      {"the same wavelengths, other factors", {}, ones,
       Factors({400.0, 410.0}, {0.0, 20.0}, CalibrationKind::Relative), {4.0, 8.0, 12.0, 16.0, 20.0}},
  };
  // One object is reassigned at each step instead of a new one built per step, so a result that
  // kept an earlier grid or earlier factors would show in the comparison.
  CalibrationFactors held;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // An empty grid keeps the previous background, so the grid changes only at the first and the
    // fifth step.
    if (!step.grid.empty()) SaveBackground(step.grid, Values(step.grid.size(), 0.0));
    Live(step.live);
    held = step.calibration;
    // With D = 0 and counts of 1 from the second step on, each result equals the factors on the
    // grid. The two-row line, for example, gives 403 nm the factor 3, its distance from 400 nm.
    const Values irradiance = Relative(held);
    ASSERT_EQ(irradiance.size(), step.irradiance.size());
    for (size_t i = 0; i < irradiance.size(); ++i) EXPECT_NEAR(irradiance[i], step.irradiance[i], 1e-12) << i;
  }
  // The absolute irradiance takes the same factors on the grid: (S - D) * factor / (t * bandwidth),
  // the bandwidth 2 nm throughout.
  held = *CalibrationFactors::Make(CalibrationKind::Absolute, held.GetWave(), held.GetFactors());
  const Values absolute = Absolute(held, kTimeUs);
  ASSERT_EQ(absolute.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(absolute[i], 4.0 * static_cast<double>(i + 1) / (kTimeS * 2.0), 1e-12);
}

TEST_F(IrradianceCalibrationTest, IrradianceNeedsABackgroundAndACalibrationOfItsKind) {
  const CalibrationFactors absolute = Factors(kGrid, Values(5, 1.0), CalibrationKind::Absolute);
  const CalibrationFactors relative = Factors(kGrid, Values(5, 1.0), CalibrationKind::Relative);
  ASSERT_TRUE(store.SetSpectrum(kGrid.data(), Values(5, 10.0).data(), 5));
  // Before any background is saved both kinds are refused, even though a current spectrum and
  // matching factors exist.
  Absolute(absolute, kTimeUs, false);
  Relative(relative, false);
  ASSERT_TRUE(store.SaveBackground());
  // The same calls succeed once the current counts are saved as the background, so the refusal
  // above came from the missing background alone.
  EXPECT_EQ(Absolute(absolute, kTimeUs).size(), 5u);
  EXPECT_EQ(Relative(relative).size(), 5u);
  // An absolute and a relative calibration never stand in for each other; an empty one is none.
  Absolute(relative, kTimeUs, false);
  // An absolute calibration is refused by the relative computation, as a relative one is by the
  // absolute computation.
  Relative(absolute, false);
  Absolute(CalibrationFactors{}, kTimeUs, false);
  // A background too short for a bandwidth.
  SaveBackground({400.0, 401.0}, {0.0, 0.0});
  // Two points give no bandwidth, so the absolute irradiance, which divides by it, is refused.
  Absolute(absolute, kTimeUs, false);
}

TEST_F(IrradianceCalibrationTest, IrradianceUsesTheCountsAsStored) {
  // The correction is on and the device gave coefficients, but the irradiance of a count above
  // its threshold is computed from the count itself.
  store.m_bNonlinearCorrection = true;
  // The coefficients are set before any spectrum is stored, so the correction would already apply
  // to the background and the live counts.
  store.SetNonlinearCoefficients(std::array<double, 6>{1000.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  SaveBackground(kGrid, Values(5, 0.0));
  Live(Values(5, 50000.0));
  // A relative factor of 1 gives the counts back unchanged, 50000 at every pixel. The absolute
  // result at 1,000,000 us, which is 1 s, is 50000 / (1 * 1.5) at the first pixel.
  EXPECT_EQ(Relative(Factors(kGrid, Values(5, 1.0), CalibrationKind::Relative)), Values(5, 50000.0));
  EXPECT_DOUBLE_EQ(Absolute(Factors(kGrid, Values(5, 1.0)), 1'000'000)[0], 50000.0 / 1.5);
}

// ---- blackbody and relative calibration

TEST(IrradianceCalibrationBlackbody, PlanckRadianceAndNormAsTheProgramComputesThem) {
  // With the base 2.71828; with e it would be 2207679.76, 3.5e-6 lower.
  EXPECT_NEAR(CIrradianceCalibration::PlanckRadiance(2800.0, 1000.0), 2207687.4316205205, 1e-6);
  EXPECT_NEAR(CIrradianceCalibration::BlackbodyNorm(2800.0), 4.5165766620951235e-05, 1e-18);
  // The norm scales the Planck curve to 100 at its peak: it is 100 divided by the radiance at 1035
  // nm, the Wien peak of 2800 K.
  EXPECT_DOUBLE_EQ(CIrradianceCalibration::BlackbodyNorm(2800.0),
                   100.0 / CIrradianceCalibration::PlanckRadiance(2800.0, 1035.0));
  struct Case {
    double temperatureK;
    const char* why;
  };
  const Case zeros[] = {
      {0.05, "below 0.1 K"}, {-300.0, "negative"}, {3.0e7, "peak below 0.1 nm"}, {1.0, "peak radiance below 0.1"}};
  // Each of these temperatures gives a norm of exactly 0. CalibrateRelative turns a norm of 0 into
  // a refusal, as the 0.05 K case further down shows.
  for (const Case& c : zeros) EXPECT_EQ(CIrradianceCalibration::BlackbodyNorm(c.temperatureK), 0.0) << c.why;
}

// The relative factor is Planck * norm / (R - D). R - D of 0 or below gives 0 instead of a
// division by zero or a negative factor.
TEST_F(IrradianceCalibrationTest, RelativeFactorIsNormalisedPlanckOverTheLampSignal) {
  // The grid holds the Wien peak of 2800 K, 1035 nm.
  const Values grid = {1000.0, 1035.0, 1100.0, 1200.0};
  SaveBackground(grid, Values(4, 500.0));
  // R - D: 2, 1, 0 (factor 0), -4 (no lamp signal: factor 0, not a negative one).
  SaveReference({502.0, 501.0, 500.0, 496.0});
  // Setting the colour temperature also sets the norm that CalibrateRelative uses, so it must come
  // before the calibration.
  cal.SetColorTemperature(2800.0);
  EXPECT_EQ(cal.GetColorTemperature(), 2800.0);
  EXPECT_DOUBLE_EQ(cal.GetNorm(), CIrradianceCalibration::BlackbodyNorm(2800.0));

  // false leaves the white board out of the factors.
  const CalibrationResult result = cal.CalibrateRelative(false);
  EXPECT_EQ(result.m_status, CalibrationStatus::Done);
  EXPECT_TRUE(result.IsCalibrated());
  EXPECT_EQ(result.m_nMessageId, 0);
  EXPECT_EQ(result.m_factors.GetKind(), CalibrationKind::Relative);
  EXPECT_EQ(result.m_factors.GetColorTemp(), 2800.0);
  EXPECT_EQ(result.m_factors.GetWave(), grid);
  const Values& factors = result.m_factors.GetFactors();
  ASSERT_EQ(factors.size(), 4u);
  const double norm = cal.GetNorm();
  EXPECT_DOUBLE_EQ(factors[0], CIrradianceCalibration::PlanckRadiance(2800.0, 1000.0) * norm / 2.0);
  // At 1035 nm, Planck * norm is 100 by the norm's definition and R - D is 1, so the factor is
  // 100.
  EXPECT_DOUBLE_EQ(factors[1], 100.0);
  EXPECT_EQ(factors[2], 0.0);
  EXPECT_EQ(factors[3], 0.0);
  EXPECT_EQ(Of(cal.GetLampWavelengths()), grid);
  // The lamp values the calibration keeps are the raw Planck radiance, without the norm.
  EXPECT_DOUBLE_EQ(cal.GetLampValues()[1], CIrradianceCalibration::PlanckRadiance(2800.0, 1035.0));

  // The relative irradiance of the reference itself is the normalised Planck curve.
  Live({502.0, 501.0, 500.0, 496.0});
  // Measuring the reference again gives (R - D) * Planck * norm / (R - D), which is 100 at the
  // peak. Pixels with factor 0 give 0 whatever their counts.
  const Values relative = Relative(result.m_factors);
  EXPECT_DOUBLE_EQ(relative[1], 100.0);
  EXPECT_EQ(relative[2], 0.0);
  EXPECT_EQ(relative[3], 0.0);

  // A temperature below 0.1 K has no normalisation: every factor would be 0, which is no
  // calibration.
  cal.SetColorTemperature(0.05);
  // The norm drops to 0 as soon as the temperature is set, before any calibration runs.
  EXPECT_EQ(cal.GetNorm(), 0.0);
  const CalibrationResult none = cal.CalibrateRelative(false);
  EXPECT_EQ(none.m_status, CalibrationStatus::Refused);
  EXPECT_EQ(none.m_nMessageId, IDS_CAL_NO_FACTOR);
}

// A white board multiplies each relative factor by the board's value at that pixel, so an unusable
// board value gives factor 0.
TEST_F(IrradianceCalibrationTest, WhiteBoardWeightsARelativeCalibration) {
  const Values grid = {1000.0, 1035.0, 1100.0, 1200.0};
  SaveBackground(grid, Values(4, 0.0));
  SaveReference(Values(4, 1.0));
  cal.SetColorTemperature(2800.0);
  // Asking for the white board with none loaded is MissingInput, like a missing background or
  // reference.
  EXPECT_EQ(cal.CalibrateRelative(true).m_status, CalibrationStatus::MissingInput) << "no white board";

  // A board of three points: 0.5, 0 and 0.9; the fourth pixel has no board value.
  Fill(store.m_whiteBoard, {1000.0, 1035.0, 1100.0}, {0.5, 0.0, 0.9});
  // With R - D = 1 the weighted factor is Planck * norm * board value. A board value of 0 gives 0,
  // and 1200 nm lies past the board's last point.
  const CalibrationResult result = cal.CalibrateRelative(true);
  ASSERT_TRUE(result.IsCalibrated());
  const Values& weighted = result.m_factors.GetFactors();
  const double norm = cal.GetNorm();
  EXPECT_DOUBLE_EQ(weighted[0], CIrradianceCalibration::PlanckRadiance(2800.0, 1000.0) * norm * 0.5);
  EXPECT_EQ(weighted[1], 0.0);
  EXPECT_DOUBLE_EQ(weighted[2], CIrradianceCalibration::PlanckRadiance(2800.0, 1100.0) * norm * 0.9);
  EXPECT_EQ(weighted[3], 0.0);

  // Without the board the same inputs give the plain factors.
  const CalibrationResult plain = cal.CalibrateRelative(false);
  // The board loaded above is ignored when false is passed, so the peak factor is the plain 100
  // again.
  ASSERT_TRUE(plain.IsCalibrated());
  EXPECT_DOUBLE_EQ(plain.m_factors.GetFactors()[1], 100.0);
}

TEST_F(IrradianceCalibrationTest, RelativeCalibrationNeedsBackgroundAndReference) {
  ASSERT_TRUE(store.SetSpectrum(kGrid.data(), Values(5, 10.0).data(), 5));
  cal.SetColorTemperature(2800.0);
  EXPECT_EQ(cal.CalibrateRelative(false).m_status, CalibrationStatus::MissingInput);
  ASSERT_TRUE(store.SaveBackground());
  EXPECT_EQ(cal.CalibrateRelative(false).m_status, CalibrationStatus::MissingInput);
  // Missing inputs are told through the status only; nothing reaches the log.
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(IrradianceCalibrationTest, ExportedCalibrationReadsBack) {
  const TempDir temp;
  SaveBackground(kGrid, Values(5, 100.0));
  SaveReference({110.0, 130.0, 170.0, 250.0, 350.0});
  cal.SetColorTemperature(2800.0);
  const std::wstring path = platform::WideFromPath(temp / "lamp.cal");
  // Passing a path also writes the calibration file and records that path in the factors.
  const CalibrationResult made = cal.CalibrateRelative(false, path);
  ASSERT_EQ(made.m_status, CalibrationStatus::Done);
  EXPECT_EQ(made.m_factors.GetFile(), path);
  const std::string bytes = ReadBytes(temp / "lamp.cal");
  // rfind at position 0 checks that the file starts with this header: the data type, then the
  // colour temperature with one decimal, then a date.
  EXPECT_EQ(bytes.rfind("[HEADER]\r\nDataType=REL_IRRA_CAL\r\nColorTemp=2800.0\r\nDate=", 0), 0u);
  EXPECT_NE(bytes.find("\r\n[DATA]\r\r\n400.0000000000    "), std::string::npos);

  // A second object reads the file back, so its colour temperature and norm can come only from the
  // file.
  CIrradianceCalibration reader(store, log);
  const CalibrationResult read = reader.ReadRelCalFile(path);
  ASSERT_TRUE(read.IsCalibrated());
  EXPECT_EQ(read.m_factors.GetKind(), CalibrationKind::Relative);
  EXPECT_EQ(reader.GetColorTemperature(), 2800.0);
  EXPECT_EQ(read.m_factors.GetColorTemp(), 2800.0);
  EXPECT_DOUBLE_EQ(reader.GetNorm(), CIrradianceCalibration::BlackbodyNorm(2800.0));
  ASSERT_EQ(read.m_factors.Count(), 5);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(read.m_factors.GetWave()[i], kGrid[i]);
    // Each read factor matches the written one to within 1e-10.
    EXPECT_NEAR(read.m_factors.GetFactors()[i], made.m_factors.GetFactors()[i], 1e-10) << "written with 10 decimals";
  }
}

TEST_F(IrradianceCalibrationTest, FailedExportIsReportedAndTheCalibrationIsMadeAllTheSame) {
  const TempDir temp;
  SaveBackground(kGrid, Values(5, 0.0));
  SaveReference(Values(5, 10.0));
  cal.SetColorTemperature(2800.0);
  const std::wstring path = platform::WideFromPath(temp / "no such folder" / "lamp.cal");

  // The export fails because the folder does not exist, yet the factors are still made and
  // returned with the calibration.
  const CalibrationResult result = cal.CalibrateRelative(false, path);
  EXPECT_EQ(result.m_status, CalibrationStatus::ExportFailed);
  EXPECT_TRUE(result.IsCalibrated());
  EXPECT_EQ(result.m_factors.Count(), 5);
  EXPECT_EQ(result.m_nMessageId, IDS_REL_CAL_FILE_SAVE_FAILED);
  EXPECT_EQ(result.m_strMessage, platform::FormatW(L"Save relative irradiance calibrate file error !\n'%s'", path));
  // The failure is logged once, at level -1, with the same message the result carries.
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + result.m_strMessage});

  // Without the export nothing is written and nothing reported.
  log.lines.clear();
  // With no path, CalibrateRelative writes nothing and so reports nothing.
  EXPECT_EQ(cal.CalibrateRelative(false).m_status, CalibrationStatus::Done);
  EXPECT_TRUE(log.lines.empty());
}

// ---- reading calibration files

namespace {

// A device grid of 190-1100 nm in 10 nm steps, as wide as the real devices'.
Values DeviceGrid() {
  Values grid;
  // 190..1100 nm in 10 nm steps gives 92 wavelengths. Sums of 10.0 stay exact, so 1100 itself is
  // reached.
  for (double nm = 190.0; nm <= 1100.0; nm += 10.0) grid.push_back(nm);
  return grid;
}

// The header lines end in CRLF, and the [DATA] line ends in "\r\r\n", as in the exported file
// checked above.
std::string CalFileHeader(const std::string& colorTemp = "3000.0", const std::string& dataType = "REL_IRRA_CAL") {
  return "[HEADER]\r\nDataType=" + dataType + "\r\nColorTemp=" + colorTemp +
         "\r\nDate=2017-10-25 14:03:59\r\n[DATA]\r\r\n";
}

// Rows of wavelength and factor from `first` nm in steps of `step`, with the factor `factor`.
std::string CalFileRows(double first, double step, int rows, double factor = 1.5) {
  std::string text;
  for (int i = 0; i < rows; ++i)
    text += platform::ToUtf8(platform::FormatW(L"%-18.10f%-18.10f", first + i * step, factor)) + "\r\r\n";
  return text;
}

}  // namespace

// Each refusal yields Refused, empty factors, a message id, one logged line, and the reader's
// colour temperature left as it was.
TEST_F(IrradianceCalibrationTest, CalibrationFilesThatAreRefusedGiveNoCalibrationAndTheirReason) {
  const TempDir temp;
  // Only the device grid is set, with no counts; each file is checked against 190..1100 nm.
  ASSERT_TRUE(store.SetSpectrum(DeviceGrid().data(), nullptr, static_cast<int>(DeviceGrid().size())));
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file at all
    int messageId;      // 0: the file cannot be opened
  };
  const std::string good = CalFileRows(200.0, 10.0, 3);
  const Case cases[] = {
      {"missing file", "", 0},
      {"other data type", CalFileHeader("3100.0", "Spectrum file") + good, IDS_CAL_FILE_NOT_RELATIVE},
      {"no data type", "[HEADER]\r\nColorTemp=3100.0\r\n[DATA]\r\r\n" + good, IDS_CAL_FILE_NOT_RELATIVE},
      {"an absolute calibration file", "[HEADER]\r\nDataType \t = Calibrate result file\r\n[DATA]\r\n200.0\t1.0\r\n",
       IDS_CAL_FILE_IS_ABSOLUTE},
      {"no row", CalFileHeader(), IDS_CAL_FILE_NO_ROWS},
      {"rows that are not numbers", CalFileHeader() + good + "nan nan\r\r\n" + "inf 1\r\r\n" + "400.0\r\r\n",
       IDS_CAL_FILE_ROWS_NOT_NUMBERS},
      {"negative factors", CalFileHeader() + CalFileRows(200.0, 10.0, 3, -0.25), IDS_CAL_FILE_FACTOR_IMPOSSIBLE},
      {"factors beyond the irradiance's range", CalFileHeader() + "200.0 1e308\r\r\n300.0 1e308\r\r\n",
       IDS_CAL_FILE_FACTOR_IMPOSSIBLE},
      {"wavelengths that fall", CalFileHeader() + CalFileRows(500.0, -10.0, 3), IDS_CAL_FILE_NOT_ASCENDING},
      {"outside the device", CalFileHeader() + CalFileRows(1200.0, 10.0, 3), IDS_CAL_FILE_OUTSIDE_DEVICE},
      {"colour temperature -5 K", CalFileHeader("-5") + good, IDS_CAL_FILE_COLOR_TEMP_OUT_OF_RANGE},
      {"colour temperature 1e300 K", CalFileHeader("1e300") + good, IDS_CAL_FILE_COLOR_TEMP_OUT_OF_RANGE},
      {"all factors 0", CalFileHeader() + CalFileRows(200.0, 10.0, 3, 0.0), IDS_CAL_FILE_NO_FACTOR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    const std::filesystem::path file = temp / "case.cal";
    // The file is removed first, so the missing-file case never finds one left by an earlier case.
    std::filesystem::remove(file);
    if (!c.bytes.empty()) WriteBytes(file, c.bytes);
    CIrradianceCalibration reader(store, log);
    // A colour temperature other than the files' own, so a refused file that still changed it
    // would be caught by the check below.
    reader.SetColorTemperature(3300.0);
    const CalibrationResult result = reader.ReadRelCalFile(platform::WideFromPath(file));
    EXPECT_EQ(result.m_status, CalibrationStatus::Refused);
    EXPECT_TRUE(result.m_factors.IsEmpty());
    EXPECT_EQ(result.m_nMessageId, c.messageId);
    EXPECT_EQ(reader.GetColorTemperature(), 3300.0) << "kept";
    EXPECT_FALSE(result.m_strMessage.empty());
    // Each refusal logs exactly one line: its own message at level -1.
    EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + result.m_strMessage});
  }
  // The reasons name the row, the value, the order or the range.
  const std::wstring path = platform::WideFromPath(temp / "named.cal");
  const auto refusal = [&](const std::string& bytes) {
    WriteBytes(temp / "named.cal", bytes);
    CIrradianceCalibration reader(store, log);
    return reader.ReadRelCalFile(path).m_strMessage;
  };
  // The good part has three rows, so with "nan nan" and "400.0" the file holds five rows. Two are
  // bad, and the first bad one is row 4.
  EXPECT_EQ(
      refusal(CalFileHeader() + good + "nan nan\r\r\n400.0\r\r\n"),
      L"2 of the 5 rows of the calibration file are not two numbers (row 4: \"nan nan\"): the file is not read.\n'" +
          path + L"'");
  // The refusal names the row and wavelength of the negative factor, each printed without trailing
  // zeros.
  EXPECT_EQ(refusal(CalFileHeader() + "200.0 1.0\r\r\n210.0 -0.25\r\r\n"),
            L"Row 2 of the calibration file gives the factor -0.25 at 210 nm, but a factor is a number from 0 to below "
            L"1000000: the file is not read.\n'" +
                path + L"'");
  EXPECT_EQ(refusal(CalFileHeader() + "500.0 1.0\r\r\n490.0 1.0\r\r\n"),
            L"The wavelengths of the calibration file do not rise at row 2 (490 nm after 500 nm): the file is not "
            L"read.\n'" +
                path + L"'");
  // Rows from 1200 nm lie wholly above the device's 1100 nm, so the file is refused instead of
  // giving an all-zero calibration.
  EXPECT_EQ(refusal(CalFileHeader() + CalFileRows(1200.0, 10.0, 3)),
            L"The calibration file covers 1200.0 - 1220.0 nm, none of the device's 190.0 - 1100.0 nm: the file is not "
            L"read.\n'" +
                path + L"'");
  EXPECT_EQ(refusal("[HEADER]\r\nDataType \t = Calibrate result file\r\n[DATA]\r\n" + good),
            L"'" + path +
                L"' is an absolute irradiance calibration file; this measurement needs a relative irradiance "
                L"calibration file (.cal).");
  EXPECT_EQ(refusal(CalFileHeader("-5") + good),
            L"The colour temperature -5 K of the calibration file lies outside 1 - 10000 K: the file is not read.\n'" +
                path + L"'");
}

TEST_F(IrradianceCalibrationTest, CalibrationFileIsReadUpTo3650RowsAndTheCutRangeIsTold) {
  const TempDir temp;
  // A device of 3700 pixels, 0.25 nm apart from 200 nm.
  Values grid(MAX_SPECTRUM_POINTS);
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = 200.0 + 0.25 * static_cast<double>(i);
  ASSERT_TRUE(store.SetSpectrum(grid.data(), nullptr, MAX_SPECTRUM_POINTS));
  struct Case {
    const char* name;
    const char* dataType;
    int rows;
    int read;
  };
  // 3650 rows end at 200 + 0.25 * 3649 = 1112.25 nm. Reading stops there even when the file holds
  // a row for every pixel, and a lower-case data type is accepted.
  const Case cases[] = {
      {"the device's own rows, lower-case marker", "rel_irra_cal", 3650, 3650},
      {"one row more", "REL_IRRA_CAL", 3651, 3650},
      {"a row for every pixel", "REL_IRRA_CAL", MAX_SPECTRUM_POINTS, 3650},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    WriteBytes(temp / "rows.cal", CalFileHeader("3000.0", c.dataType) + CalFileRows(200.0, 0.25, c.rows));
    const std::wstring path = platform::WideFromPath(temp / "rows.cal");
    CIrradianceCalibration reader(store, log);
    const CalibrationResult result = reader.ReadRelCalFile(path);
    ASSERT_TRUE(result.IsCalibrated());
    EXPECT_EQ(reader.GetColorTemperature(), 3000.0);
    ASSERT_EQ(result.m_factors.Count(), c.read);
    EXPECT_EQ(result.m_factors.GetWave().back(), 200.0 + 0.25 * (c.read - 1));
    // Only the file of exactly 3650 rows is read whole, and it is told as partial coverage. Longer
    // files get the message that gives their real row count and the wavelength where reading
    // stopped.
    if (c.rows == c.read) {
      // 3650 rows of a 3700-pixel device: the last 50 pixels are named as uncalibrated.
      EXPECT_EQ(result.m_nMessageId, IDS_CAL_FILE_PART);
    } else {
      EXPECT_EQ(result.m_strMessage,
                platform::FormatW(L"The calibration file holds %d rows; only the first 3650 were read, up to 1112.2 "
                                  L"nm: the device's wavelengths above it stay uncalibrated (factor 0).\n'%s'",
                                  c.rows, path));
    }
    // Whichever message applies, exactly one line is logged.
    EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + result.m_strMessage});
  }
}

TEST_F(IrradianceCalibrationTest, AColourTemperatureThatIsNoNumberRefusesTheFile) {
  const TempDir temp;
  // "1e400" overflows a double and "x2800" has no leading number, so, like NaN, infinity and the
  // empty text, each is refused.
  for (const char* text : {"nan", "NaN", "inf", "-inf", "", "x2800", "1e400"}) {
    SCOPED_TRACE(text);
    log.lines.clear();
    WriteBytes(temp / "t.cal", CalFileHeader(text) + "400.0 1.0\r\r\n401.0 2.0\r\r\n");
    const std::wstring path = platform::WideFromPath(temp / "t.cal");
    CIrradianceCalibration reader(store, log);
    reader.SetColorTemperature(3300.0);
    EXPECT_FALSE(reader.ReadRelCalFile(path).IsCalibrated());
    EXPECT_EQ(reader.GetColorTemperature(), 3300.0) << "not read as 0 K";
    // The texts are plain ASCII, so widening char by char gives the same wide text the message
    // holds.
    const std::wstring value(text, text + std::char_traits<char>::length(text));
    EXPECT_EQ(log.lines, std::vector<std::wstring>{platform::FormatW(
                             L"-1 The colour temperature \"%s\" of the calibration file is not a number: the file is "
                             L"not read.\n'%s'",
                             value, path)});
  }
  // A number with text after it is still that number, as before.
  WriteBytes(temp / "t.cal", CalFileHeader("2900.0 K") + "400.0 1.0\r\r\n");
  // A fresh reader with no colour temperature set takes 2900 from the file.
  CIrradianceCalibration reader(store, log);
  ASSERT_TRUE(reader.ReadRelCalFile(platform::WideFromPath(temp / "t.cal")).IsCalibrated());
  EXPECT_EQ(reader.GetColorTemperature(), 2900.0);
}

// An absolute calibration file is judged as it is read: a relative one is refused for what it is,
// a row that is not two numbers is named by its place among the data rows (counted from 1 after
// "[DATA]"), and a file longer than the reader takes is told with its real count of rows. A
// refusal leaves the store's calibration result as it was.
TEST_F(IrradianceCalibrationTest, AnAbsoluteCalibrationFileIsCheckedAsItIsRead) {
  const TempDir temp;
  const Values grid = DeviceGrid();
  ASSERT_TRUE(store.SetSpectrum(grid.data(), nullptr, Count(grid)));
  store.m_nHeaderMode = 1;
  // An absolute file: a data type line with spaces and a tab around the equals sign, tab-separated
  // rows ended by CRLF, and an [END] line.
  const auto absolute = [](const std::string& rows) {
    return "[HEADER]\r\nDataType \t = Calibrate result file\r\n[DATA]\r\n" + rows + "[END]\r\n";
  };
  const auto rows = [](double first, double step, int count, const char* factor = "0.0000200000") {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += platform::ToUtf8(platform::FormatW(L"%.3f\t", first + i * step)) + factor + "\r\n";
    return text;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const wchar_t* message;  // with %s for the path; null: taken without a word
    bool taken;
  };
  // 5000 rows 0.2 nm apart are cut at 3700, so reading ends at 190 + 0.2 * 3699 = 929.8 nm. Three
  // rows at 400, 500 and 600 nm are taken but told as narrower than the device.
  const Case cases[] = {
      {"the device's own wavelengths", absolute(rows(190.0, 10.0, Count(grid))), nullptr, true},
      {"narrower than the device", absolute(rows(400.0, 100.0, 3)),
       L"The calibration file covers 400.0 - 600.0 nm of the device's 190.0 - 1100.0 nm: outside it the factors are "
       L"0.\n'%s'",
       true},
      {"5000 rows", absolute(rows(190.0, 0.2, 5000)),
       L"The calibration file holds 5000 rows; only the first 3700 were read, up to 929.8 nm: the device's "
       L"wavelengths above it stay uncalibrated (factor 0).\n'%s'",
       true},
      {"one row that is not a number", absolute(rows(190.0, 10.0, 4) + "230.000\tnan\r\n" + rows(240.0, 10.0, 3)),
       L"1 of the 8 rows of the calibration file are not two numbers (row 5: \"230.000\tnan\"): the file is not "
       L"read.\n'%s'",
       false},
      {"a negative factor", absolute(rows(400.0, 100.0, 2) + "600.000\t-1.0\r\n"),
       L"Row 3 of the calibration file gives the factor -1 at 600 nm, but a factor is a number from 0 to below "
       L"1000000: the file is not read.\n'%s'",
       false},
      {"beside the device", absolute(rows(1200.0, 100.0, 2)),
       L"The calibration file covers 1200.0 - 1300.0 nm, none of the device's 190.0 - 1100.0 nm: the file is not "
       L"read.\n'%s'",
       false},
      {"a relative calibration file", CalFileHeader() + CalFileRows(190.0, 10.0, Count(grid)),
       L"'%s' is a relative irradiance calibration file; this measurement needs an absolute irradiance calibration "
       L"file (.cal).",
       false},
  };
  const Values earlier = {5.0, 6.0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a two-point calibration result in the store, so a refusal can be seen
    // leaving it in place.
    ASSERT_TRUE(store.SetCalibrationResult(kGrid.data(), earlier.data(), 2));
    const std::filesystem::path file = temp / (std::string(c.name) + ".cal");
    WriteBytes(file, c.bytes);
    const std::wstring path = platform::WideFromPath(file);
    log.lines.clear();
    const CalibrationResult result = cal.ReadAbsCalFile(path);
    EXPECT_EQ(result.IsCalibrated(), c.taken);
    // Cases taken without a remark must leave the message empty.
    const std::wstring message = c.message ? platform::FormatW(c.message, path) : L"";
    EXPECT_EQ(result.m_strMessage, message);
    if (c.message) {
      ASSERT_FALSE(log.lines.empty());
      EXPECT_EQ(log.lines.back(), L"-1 " + message);
    }
    if (!c.taken) {
      // A refused file must leave the store's earlier calibration result unchanged.
      EXPECT_EQ(Points(store.m_calResult.m_pY, store.m_calResult.m_nCount), earlier) << "the earlier result stays";
      continue;
    }
    EXPECT_EQ(result.m_factors.GetKind(), CalibrationKind::Absolute);
    EXPECT_EQ(result.m_factors.GetFile(), path);
    // A taken file replaces the store's calibration result, whose first wavelength then matches
    // the factors' first.
    EXPECT_EQ(result.m_factors.GetWave().front(), store.m_calResult.m_pX[0]);
  }
}

// ---- hostile lamp and white-board tables

TEST_F(IrradianceCalibrationTest, ACalibrationWithImpossibleFactorsIsRefusedWithTheWavelength) {
  const Values grid = DeviceGrid();
  SaveBackground(grid, Values(grid.size(), 100.0));
  SaveReference(Values(grid.size(), 1100.0));
  struct Case {
    const char* name;
    Values x;
    Values y;
  };
  // Lamp values a table may hold (below kMaxLampValue) that give factors too large for this
  // measurement (1e19 * 10 * 1e-3 / 1000), and a lamp slot far beyond any lamp's, filled in place,
  // whose factors are not finite (1.7e308 * 10 overflows).
  const Case lamps[] = {
      {"flat at 1e19", {150.0, 1200.0}, {1e19, 1e19}},
      {"flat at 1.7e308", {}, {}},
  };
  for (const Case& c : lamps) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    if (c.x.empty()) {
      // This overwrites every cell of the slot in place and skips the loader's check on values of
      // 1e20 or more. The count stays the one the first case's load left, so this case must come
      // second.
      std::fill(store.m_standardLamp.m_pY.begin(), store.m_standardLamp.m_pY.end(), 1.7e308);
    } else {
      ASSERT_TRUE(store.LoadStandardLamp(c.x.data(), c.y.data(), Count(c.x)));
    }
    const CalibrationResult result = cal.CalibrateAbsolute(1000);
    EXPECT_EQ(result.m_status, CalibrationStatus::Refused);
    EXPECT_EQ(result.m_nMessageId, IDS_CAL_FACTOR_IMPOSSIBLE);
    EXPECT_TRUE(result.m_factors.IsEmpty());
    EXPECT_EQ(result.m_strMessage.rfind(L"The calibration gives the factor ", 0), 0u) << result.m_strMessage;
    // 190.0 nm is the grid's first wavelength, where every lamp here already gives a factor out of
    // range.
    EXPECT_NE(result.m_strMessage.find(L" at 190.0 nm"), std::wstring::npos) << result.m_strMessage;
    EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + result.m_strMessage});
  }

  // A white board near 1.7e308 weighting a relative calibration: factor times board is infinite.
  log.lines.clear();
  const Values boardX = {150.0, 1200.0};
  const Values boardY = {1.7e308, 1.7e308};
  ASSERT_TRUE(store.LoadWhiteBoard(boardX.data(), boardY.data(), 2));
  SaveReference(Values(grid.size(), 100.001));  // R - D = 0.001: factors up to 1e5
  cal.SetColorTemperature(2800.0);
  // true weights the factors by the board, and even with a norm below 1 the products overflow.
  const CalibrationResult relative = cal.CalibrateRelative(true);
  EXPECT_EQ(relative.m_status, CalibrationStatus::Refused);
  EXPECT_EQ(relative.m_nMessageId, IDS_CAL_FACTOR_IMPOSSIBLE);
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + relative.m_strMessage});
}

TEST_F(IrradianceCalibrationTest, ALampTableThatCannotBeALampIsRefusedWithItsReason) {
  const TempDir temp;
  const Values grid = DeviceGrid();
  ASSERT_TRUE(store.SetSpectrum(grid.data(), nullptr, Count(grid)));
  store.m_nHeaderMode = 0;
  struct Case {
    const char* name;
    std::string rows;
    const wchar_t* reason;  // the message after "Standard lamp file: "; null: loaded
  };
  // A negative value is refused even at 100 nm, outside the device, while a 0 there loads. Zeros
  // inside the device, at its short end, load too.
  const Case cases[] = {
      {"every value -1", "300.0\t-1\r\n600.0\t-1\r\n900.0\t-1\r\n",
       L"row 1 gives -1 at 300 nm, but a lamp's irradiance is never below 0, so the file is not read."},
      {"every value 0", "300.0\t0\r\n600.0\t0\r\n900.0\t0\r\n",
       L"no row from 300 to 900 nm gives a value above 0, so no calibration can be made from it and the file is not "
       L"read."},
      {"rows that descend", "900.0\t1\r\n600.0\t1\r\n300.0\t1\r\n",
       L"the wavelengths do not rise at row 2 (600 nm after 900 nm), so the file is not read."},
      {"plus and minus 1e308", "300.0\t1e308\r\n500.0\t-1e308\r\n700.0\t1e308\r\n",
       L"row 1 gives 1e+308 at 300 nm, but a lamp value of 1e+20 or more gives no usable calibration factor, so the "
       L"file is not read."},
      {"1e308 beside small values", "300.0\t1e308\r\n500.0\t1e-300\r\n700.0\t1e308\r\n900.0\t1e-300\r\n",
       L"row 1 gives 1e+308 at 300 nm, but a lamp value of 1e+20 or more gives no usable calibration factor, so the "
       L"file is not read."},
      {"1e300 among ordinary values", "300.0\t1\r\n400.0\t2\r\n500.0\t1e300\r\n600.0\t2\r\n700.0\t1\r\n",
       L"row 3 gives 1e+300 at 500 nm, but a lamp value of 1e+20 or more gives no usable calibration factor, so the "
       L"file is not read."},
      {"-1 in a row beyond the device", "100.0\t-1\r\n150.0\t1\r\n600.0\t2\r\n1150.0\t1\r\n",
       L"row 1 gives -1 at 100 nm, but a lamp's irradiance is never below 0, so the file is not read."},
      {"a row that is not a number", "300.0\t1\r\n400.0\tnan\r\n500.0\t1\r\n",
       L"1 of the 3 rows are not two numbers (row 2: \"400.0\tnan\"), so the file is not read."},
      {"1500 to 1600 nm", "1500.0\t1\r\n1550.0\t2\r\n1600.0\t1\r\n",
       L"the table covers 1500 - 1600 nm, none of the device's 190.0 - 1100.0 nm, so the file is not read."},
      {"one point", "500.0\t1\r\n", L"at least 2 points are needed and the file holds 1, so the file is not read."},
      {"a zero outside the device", "100.0\t0\r\n150.0\t1\r\n600.0\t2\r\n1150.0\t1\r\n", nullptr},
      // A table written with three decimals rounds a lamp's deep-ultraviolet values to 0.
      {"zeros at the short end", "190.0\t0.000\r\n200.0\t0.000\r\n400.0\t0.500\r\n1100.0\t2.000\r\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    const std::filesystem::path file = temp / "lamp.lmp";
    WriteBytes(file, c.rows);
    const std::wstring path = platform::WideFromPath(file);
    // Loading goes through the file path, where the table checks run. The refusal message starts
    // with "Standard lamp file: " and ends with the path.
    const SpectrumFileResult result = store.LoadSpectrumFile(path, SpectrumDataType::StandardLamp);
    if (!c.reason) {
      EXPECT_TRUE(result.IsOk());
      continue;
    }
    EXPECT_EQ(result.m_status, SpectrumFileStatus::TableRefused);
    const std::wstring message = std::wstring(L"Standard lamp file: ") + c.reason + L"\n'" + path + L"'";
    EXPECT_EQ(SpectrumFileMessage(result), message);
    EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + message});
  }
}

TEST_F(IrradianceCalibrationTest, NoFactorComesFromOutsideALampTableNarrowerThanTheDevice) {
  const Values grid = DeviceGrid();
  SaveBackground(grid, Values(grid.size(), 100.0));
  SaveReference(Values(grid.size(), 1100.0));  // R - D = 1000 counts everywhere
  // A lamp of 400-700 nm whose irradiance rises and bends over: its end cubics fall steeply
  // beyond the table (to negative values on the blue side, far above it on the red side).
  const auto irradiance = [](double nm) { return 1.0 + (nm - 400.0) * 0.02 - (nm - 400.0) * (nm - 400.0) * 4e-5; };
  Values x;
  Values y;
  for (double nm = 400.0; nm <= 700.0; nm += 50.0) {
    x.push_back(nm);
    y.push_back(irradiance(nm));
  }
  ASSERT_TRUE(store.LoadStandardLamp(x.data(), y.data(), Count(x)));
  const CalibrationResult result = cal.CalibrateAbsolute(kTimeUs);
  ASSERT_TRUE(result.IsCalibrated());
  ASSERT_EQ(result.m_factors.GetWave(), grid);
  const Values& factors = result.m_factors.GetFactors();
  // At 400 nm the lamp gives 1, so the factor is 1 * 10 * 0.25 / 1000 = 0.0025.
  for (size_t i = 0; i < grid.size(); ++i) {
    SCOPED_TRACE(grid[i]);
    // Outside 400..700 nm the factor is exactly 0, never one taken from the spline's values beyond
    // the table.
    if (grid[i] < 400.0 || grid[i] > 700.0) {
      EXPECT_EQ(factors[i], 0.0);
    } else {
      // Inside, the natural spline through the table's points: near the lamp's own curve.
      EXPECT_NEAR(factors[i], irradiance(grid[i]) * 10.0 * kTimeS / 1000.0, 5e-5);
    }
  }
  EXPECT_EQ(result.m_nMessageId, IDS_CAL_LAMP_TABLE_PART);
  EXPECT_EQ(result.m_strMessage,
            L"The standard lamp table covers 400.0 - 700.0 nm only: the calibration covers 400.0 - 700.0 nm of the "
            L"device's 190.0 - 1100.0 nm, and its factors outside are 0.");
  // Partial coverage is not a refusal: the calibration is made, and its range is logged once.
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + result.m_strMessage});

  // A table beyond the device's range on both sides says nothing. One beside the device is
  // refused as it is loaded; one loaded while another device's grid was held gives no calibration
  // on this one and names both ranges.
  const Values beside = {1200.0, 1300.0, 1400.0};
  // A table wholly outside 190..1100 nm is refused at load while the device grid is held.
  EXPECT_FALSE(store.LoadStandardLamp(beside.data(), Values(3, 2.0).data(), 3));
  struct Case {
    const char* name;
    Values x;
    int messageId;
  };
  const Case cases[] = {
      {"wider than the device", {150.0, 700.0, 1200.0}, 0},
      {"exactly the device", {190.0, 700.0, 1100.0}, 0},
      {"loaded on another device's grid", beside, IDS_CAL_LAMP_TABLE_NONE},
  };
  Values otherGrid;
  for (double nm : grid) otherGrid.push_back(nm + 1000.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    // For the last case the table is loaded while a grid shifted up by 1000 nm is held, so it
    // passes the load check. The device grid then comes back before the calibration.
    const bool onOtherGrid = c.messageId != 0;
    if (onOtherGrid) {
      ASSERT_TRUE(store.SetSpectrum(otherGrid.data(), nullptr, Count(otherGrid)));
    }
    ASSERT_TRUE(store.LoadStandardLamp(c.x.data(), Values(3, 2.0).data(), 3));
    if (onOtherGrid) {
      ASSERT_TRUE(store.SetSpectrum(grid.data(), nullptr, Count(grid)));
    }
    const CalibrationResult other = cal.CalibrateAbsolute(kTimeUs);
    EXPECT_EQ(other.m_nMessageId, c.messageId);
    // Tables covering the whole device log nothing; the table with no overlap logs its refusal
    // once.
    EXPECT_EQ(log.lines.size(), c.messageId == 0 ? 0u : 1u);
    if (c.messageId == IDS_CAL_LAMP_TABLE_NONE) {
      EXPECT_EQ(other.m_status, CalibrationStatus::Refused);
      EXPECT_EQ(other.m_strMessage,
                L"The standard lamp table covers 1200.0 - 1400.0 nm, none of the device's 190.0 - 1100.0 nm: no "
                L"calibration can be made from it, and the earlier calibration stays.");
    } else {
      ASSERT_TRUE(other.IsCalibrated());
      // A flat lamp of 2 gives 2 * 10 * 0.25 / 1000 = 0.005 at every pixel, with no message.
      EXPECT_EQ(other.m_factors.GetFactors(), Values(grid.size(), 2.0 * 10.0 * kTimeS / 1000.0));
    }
  }
}

// R - D is 1 on every pixel, so each factor is the normalised Planck value times the board value,
// as long as the pixel lies inside the board table.
TEST_F(IrradianceCalibrationTest, NoRelativeFactorComesFromOutsideAWhiteBoardTableNarrowerThanTheDevice) {
  const Values grid = DeviceGrid();
  SaveBackground(grid, Values(grid.size(), 0.0));
  SaveReference(Values(grid.size(), 1.0));
  Live(Values(grid.size(), 1.0));
  const Values boardX = {400.0, 550.0, 700.0};
  const Values boardY = {0.9, 0.5, 0.9};  // its end cubics leave 0..1 far outside
  ASSERT_TRUE(store.LoadWhiteBoard(boardX.data(), boardY.data(), 3));
  cal.SetColorTemperature(2800.0);
  const CalibrationResult result = cal.CalibrateRelative(true);
  ASSERT_EQ(result.m_status, CalibrationStatus::Done);
  const Values& factors = result.m_factors.GetFactors();
  for (size_t i = 0; i < grid.size(); ++i) {
    SCOPED_TRACE(grid[i]);
    const double planck = CIrradianceCalibration::PlanckRadiance(2800.0, grid[i]) * cal.GetNorm();
    if (grid[i] < 400.0 || grid[i] > 700.0)
      EXPECT_EQ(factors[i], 0.0);
    else
      EXPECT_DOUBLE_EQ(factors[i], planck * store.m_whiteBoard.m_pY[i]);
  }
  EXPECT_EQ(result.m_strMessage,
            L"The white board table covers 400.0 - 700.0 nm only: the calibration covers 400.0 - 700.0 nm of the "
            L"device's 190.0 - 1100.0 nm, and its factors outside are 0.");
  // The partial coverage of the board is logged once, in the same form as a lamp table's.
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + result.m_strMessage});
}
