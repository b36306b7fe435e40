// The irradiance calibration on hand-made store contents: bandwidth, lamp values, the absolute and
// relative factors, the irradiance of the current spectrum, the blackbody and the calibration file.

#include "core/irradiance_calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/rel_irra_cal_file.h"
#include "core/spectrum_store.h"
#include "level_log_lines.h"
#include "platform/base/path_text.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"
#include "tests/support/temp_dir.h"

namespace {

using Values = std::vector<double>;

// An irregular grid of five points and its bandwidths (the ends repeat their neighbours).
const Values kGrid = {400.0, 401.0, 403.0, 406.0, 410.0};
const Values kGridBandwidth = {1.5, 1.5, 2.5, 3.5, 3.5};
constexpr int kTimeUs = 250'000;  // 0.25 s
constexpr double kTimeS = 0.25;

class IrradianceCalibrationTest : public ::testing::Test {
 protected:
  static int Count(const Values& v) { return static_cast<int>(v.size()); }

  void SaveBackground(const Values& grid, const Values& dark) {
    ASSERT_TRUE(store.SetSpectrum(grid.data(), dark.data(), Count(grid)));
    ASSERT_TRUE(store.SaveBackground());
  }
  void SaveReference(const Values& ref) {
    ASSERT_TRUE(store.SetSpectrum(nullptr, ref.data(), Count(ref)));
    ASSERT_TRUE(store.SaveReference());
  }
  void Live(const Values& current) { ASSERT_TRUE(store.SetSpectrum(nullptr, current.data(), Count(current))); }
  // Puts a table straight into a fixed slot (no resampling).
  static void Fill(SpectrumSlot& slot, const Values& x, const Values& y) {
    ASSERT_TRUE(slot.AllocateFixedArrays());
    std::copy(x.begin(), x.end(), slot.m_pX.begin());
    std::copy(y.begin(), y.end(), slot.m_pY.begin());
    slot.m_nCount = Count(x);
  }
  static Values Points(const Values& array, int n) { return {array.begin(), array.begin() + n}; }
  Values CalFactors() const { return Points(store.m_calResult.m_pY, store.m_calResult.m_nCount); }
  Values CalWaves() const { return Points(store.m_calResult.m_pX, store.m_calResult.m_nCount); }
  static Values Of(std::span<const double> values) { return {values.begin(), values.end()}; }

  // Runs an irradiance computation into fresh buffers; `wave` receives the wavelengths.
  template <typename Compute>
  Values Irradiance(Compute compute, bool expectOk = true) {
    Values value(MAX_SPECTRUM_POINTS, -7.0);
    wave.assign(MAX_SPECTRUM_POINTS, -7.0);
    int n = -1;
    EXPECT_EQ(compute(wave.data(), value.data(), n), expectOk);
    if (!expectOk) {
      EXPECT_EQ(n, 0);
    }
    n = std::max(n, 0);
    wave.resize(static_cast<size_t>(n));
    return Points(value, n);
  }
  Values Absolute(int timeUs, bool expectOk = true) {
    return Irradiance([&](double* w, double* v, int& n) { return cal.ComputeAbsoluteIrradiance(timeUs, w, v, n); },
                      expectOk);
  }
  Values Relative(bool expectOk = true) {
    return Irradiance([&](double* w, double* v, int& n) { return cal.ComputeRelativeIrradiance(w, v, n); }, expectOk);
  }

  RecordingLogSink log;
  CSpectrumStore store{log};
  CIrradianceCalibration cal{store, log};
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
  Values regular(40);
  for (size_t i = 0; i < regular.size(); ++i) regular[i] = 400.0 + static_cast<double>(i);
  const Case cases[] = {
      {"regular 1 nm", regular, Values(regular.size(), 1.0)},
      {"irregular", kGrid, kGridBandwidth},
      {"three points", {500.0, 502.0, 510.0}, {5.0, 5.0, 5.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveBackground(c.grid, Values(c.grid.size(), 0.0));
    ASSERT_TRUE(cal.ComputeBandwidth());
    EXPECT_EQ(Of(cal.GetBandwidth()), c.bandwidth);
  }
}

TEST_F(IrradianceCalibrationTest, BandwidthNeedsABackgroundOfThreePoints) {
  EXPECT_FALSE(cal.ComputeBandwidth());
  EXPECT_TRUE(cal.GetBandwidth().empty());
  EXPECT_FALSE(cal.LoadLampTable());

  SaveBackground({400.0, 401.0}, {0.0, 0.0});
  EXPECT_FALSE(cal.ComputeBandwidth());
  EXPECT_TRUE(cal.GetBandwidth().empty());
}

TEST_F(IrradianceCalibrationTest, BandwidthFollowsANewGrid) {
  SaveBackground(kGrid, Values(kGrid.size(), 0.0));
  ASSERT_TRUE(cal.ComputeBandwidth());
  // Another device: another grid and pixel count, then its own background.
  SaveBackground({300.0, 300.5, 301.0, 301.5}, Values(4, 0.0));
  ASSERT_TRUE(cal.ComputeBandwidth());
  EXPECT_EQ(Of(cal.GetBandwidth()), Values(4, 0.5));
  // A wavelength calibration moves one wavelength only.
  SaveBackground({300.0, 300.5, 301.5, 302.0}, Values(4, 0.0));
  ASSERT_TRUE(cal.ComputeBandwidth());
  EXPECT_EQ(Of(cal.GetBandwidth()), (Values{0.75, 0.75, 0.75, 0.75}));
}

TEST_F(IrradianceCalibrationTest, LampAtInterpolatesInsideTheLampTable) {
  EXPECT_EQ(cal.LampAt(500.0), 0.0) << "no lamp";
  Fill(store.m_standardLamp, {400.0, 410.0, 430.0}, {10.0, 20.0, 60.0});
  struct Case {
    double nm;
    double lamp;
  };
  const Case cases[] = {{399.999, 0.0}, {400.0, 10.0}, {405.0, 15.0}, {410.0, 20.0},
                        {425.0, 50.0},  {430.0, 60.0}, {430.001, 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(cal.LampAt(c.nm), c.lamp) << c.nm << " nm";

  SaveBackground({395.0, 405.0, 420.0, 435.0}, Values(4, 0.0));
  ASSERT_TRUE(cal.LoadLampTable());
  EXPECT_EQ(Of(cal.GetLampWavelengths()), (Values{395.0, 405.0, 420.0, 435.0}));
  EXPECT_EQ(Of(cal.GetLampValues()), (Values{0.0, 15.0, 40.0, 0.0}));
}

// ---- absolute calibration and irradiance

TEST_F(IrradianceCalibrationTest, AbsoluteFactorIsLampTimesBandwidthTimesTimeOverTheLampSignal) {
  // R - D per pixel: 100, 1 (the smallest signal used), 0.5 and 0.999 (too small), -20.
  const Values dark = {1000.0, 1000.0, 1000.0, 1000.0, 1000.0};
  const Values ref = {1100.0, 1001.0, 1000.5, 1000.999, 980.0};
  const Values lamp = {8.0, 4.0, 4.0, 4.0, 4.0};
  SaveBackground(kGrid, dark);
  SaveReference(ref);
  Fill(store.m_standardLamp, kGrid, lamp);

  ASSERT_TRUE(cal.CalibrateAbsolute(kTimeUs));
  EXPECT_EQ(CalWaves(), kGrid);
  const Values factors = CalFactors();
  ASSERT_EQ(factors.size(), 5u);
  EXPECT_DOUBLE_EQ(factors[0], 8.0 * 1.5 * kTimeS / 100.0);
  EXPECT_DOUBLE_EQ(factors[1], 4.0 * 1.5 * kTimeS);
  EXPECT_EQ(factors[2], 0.0);
  EXPECT_EQ(factors[3], 0.0);
  EXPECT_EQ(factors[4], 0.0);
}

TEST_F(IrradianceCalibrationTest, AbsoluteCalibrationWithoutItsInputsKeepsTheEarlierResult) {
  const Values earlier = {7.0, 7.0};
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
    CSpectrumStore fresh(log);
    ASSERT_TRUE(fresh.SetCalibrationResult(earlier.data(), earlier.data(), 2));
    ASSERT_TRUE(fresh.SetSpectrum(kGrid.data(), Values(5, 100.0).data(), 5));
    if (c.background) {
      ASSERT_TRUE(fresh.SaveBackground());
    }
    if (c.reference) {
      ASSERT_TRUE(fresh.SaveReference());
    }
    if (c.lamp) Fill(fresh.m_standardLamp, kGrid, Values(5, 1.0));
    CIrradianceCalibration calibration(fresh, log);
    EXPECT_FALSE(calibration.CalibrateAbsolute(kTimeUs));
    EXPECT_EQ(Points(fresh.m_calResult.m_pY, fresh.m_calResult.m_nCount), earlier);
  }
}

TEST_F(IrradianceCalibrationTest, AbsoluteIrradianceDividesByTimeAndBandwidthAndStoresTheCurve) {
  const Values dark(5, 100.0);
  SaveBackground(kGrid, dark);
  const Values factors = {0.3, 0.5, 1.0, 2.0, 0.0};
  ASSERT_TRUE(store.SetCalibrationResult(kGrid.data(), factors.data(), 5));
  // S - D: 150, 300, -10 (clamped to 0), 35, 1000 (factor 0).
  Live({250.0, 400.0, 90.0, 135.0, 1100.0});

  const Values irradiance = Absolute(kTimeUs);
  EXPECT_EQ(wave, kGrid);
  ASSERT_EQ(irradiance.size(), 5u);
  EXPECT_DOUBLE_EQ(irradiance[0], 150.0 * 0.3 / (kTimeS * 1.5));
  EXPECT_DOUBLE_EQ(irradiance[1], 300.0 * 0.5 / (kTimeS * 1.5));
  EXPECT_EQ(irradiance[2], 0.0);
  EXPECT_DOUBLE_EQ(irradiance[3], 35.0 * 2.0 / (kTimeS * 3.5));
  EXPECT_EQ(irradiance[4], 0.0);
  EXPECT_EQ(Points(store.m_absIrradiance.m_pY, store.m_absIrradiance.m_nCount), irradiance);
  EXPECT_EQ(Points(store.m_absIrradiance.m_pX, store.m_absIrradiance.m_nCount), kGrid);

  // t * bandwidth below 1e-7 (s nm) gives 0: at 0 us it is 0; at 1 us it is 1.5e-6 and more.
  EXPECT_EQ(Absolute(0), Values(5, 0.0));
  const Values tiny = Absolute(1);
  EXPECT_DOUBLE_EQ(tiny[0], 150.0 * 0.3 / (1e-6 * 1.5));
}

TEST_F(IrradianceCalibrationTest, IrradianceRunsOverThePointsEveryInputHolds) {
  SaveBackground(kGrid, Values(5, 0.0));
  // A calibration of three points only, then a current spectrum of four.
  ASSERT_TRUE(store.SetCalibrationResult(kGrid.data(), Values(3, 1.0).data(), 3));
  Live({10.0, 20.0, 30.0, 40.0});
  EXPECT_EQ(Relative(), (Values{10.0, 20.0, 30.0}));
  EXPECT_EQ(Absolute(1'000'000).size(), 3u);
  ASSERT_TRUE(store.SetCalibrationResult(kGrid.data(), Values(5, 1.0).data(), 5));
  EXPECT_EQ(Relative(), (Values{10.0, 20.0, 30.0, 40.0}));
}

TEST_F(IrradianceCalibrationTest, IrradianceWithoutBackgroundOrCalibrationIsEmpty) {
  ASSERT_TRUE(store.SetSpectrum(kGrid.data(), Values(5, 10.0).data(), 5));
  Absolute(kTimeUs, false);
  Relative(false);
  ASSERT_TRUE(store.SaveBackground());
  Absolute(kTimeUs, false);
  Relative(false);
  EXPECT_EQ(store.m_absIrradiance.m_nCount, 0) << "nothing stored";

  ASSERT_TRUE(store.SetCalibrationResult(kGrid.data(), Values(5, 1.0).data(), 5));
  EXPECT_EQ(Absolute(kTimeUs).size(), 5u);
  // A background too short for a bandwidth.
  SaveBackground({400.0, 401.0}, {0.0, 0.0});
  Absolute(kTimeUs, false);
}

TEST_F(IrradianceCalibrationTest, IrradianceUsesTheCountsAsStored) {
  // The correction is on and the device gave coefficients, but the irradiance of a count above
  // its threshold is computed from the count itself.
  store.m_bNonlinearCorrection = true;
  store.SetNonlinearCoefficients(std::array<double, 6>{1000.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  SaveBackground(kGrid, Values(5, 0.0));
  ASSERT_TRUE(store.SetCalibrationResult(kGrid.data(), Values(5, 1.0).data(), 5));
  Live(Values(5, 50000.0));
  EXPECT_EQ(Relative(), Values(5, 50000.0));
  EXPECT_DOUBLE_EQ(Absolute(1'000'000)[0], 50000.0 / 1.5);
}

// ---- blackbody and relative calibration

TEST(IrradianceCalibrationBlackbody, PlanckRadianceAndNormAsTheProgramComputesThem) {
  // With the base 2.71828; with e it would be 2207679.76, 3.5e-6 lower.
  EXPECT_NEAR(CIrradianceCalibration::PlanckRadiance(2800.0, 1000.0), 2207687.4316205205, 1e-6);
  EXPECT_NEAR(CIrradianceCalibration::BlackbodyNorm(2800.0), 4.5165766620951235e-05, 1e-18);
  EXPECT_DOUBLE_EQ(CIrradianceCalibration::BlackbodyNorm(2800.0),
                   100.0 / CIrradianceCalibration::PlanckRadiance(2800.0, 1035.0));
  struct Case {
    double temperatureK;
    const char* why;
  };
  const Case zeros[] = {
      {0.05, "below 0.1 K"}, {-300.0, "negative"}, {3.0e7, "peak below 0.1 nm"}, {1.0, "peak radiance below 0.1"}};
  for (const Case& c : zeros) EXPECT_EQ(CIrradianceCalibration::BlackbodyNorm(c.temperatureK), 0.0) << c.why;
}

TEST_F(IrradianceCalibrationTest, RelativeFactorIsNormalisedPlanckOverTheLampSignal) {
  // The grid holds the Wien peak of 2800 K, 1035 nm.
  const Values grid = {1000.0, 1035.0, 1100.0, 1200.0};
  SaveBackground(grid, Values(4, 500.0));
  // R - D: 2, 1, 0 (factor 0), -4 (a negative factor).
  SaveReference({502.0, 501.0, 500.0, 496.0});
  cal.SetColorTemperature(2800.0);
  EXPECT_EQ(cal.GetColorTemperature(), 2800.0);
  EXPECT_DOUBLE_EQ(cal.GetNorm(), CIrradianceCalibration::BlackbodyNorm(2800.0));

  const RelCalibrationResult result = cal.CalibrateRelative(false);
  EXPECT_EQ(result.m_status, RelCalibrationStatus::Done);
  EXPECT_TRUE(result.IsCalibrated());
  EXPECT_EQ(result.m_nMessageId, 0);
  EXPECT_EQ(CalWaves(), grid);
  const Values factors = CalFactors();
  ASSERT_EQ(factors.size(), 4u);
  const double norm = cal.GetNorm();
  EXPECT_DOUBLE_EQ(factors[0], CIrradianceCalibration::PlanckRadiance(2800.0, 1000.0) * norm / 2.0);
  EXPECT_DOUBLE_EQ(factors[1], 100.0);
  EXPECT_EQ(factors[2], 0.0);
  EXPECT_DOUBLE_EQ(factors[3], -CIrradianceCalibration::PlanckRadiance(2800.0, 1200.0) * norm / 4.0);
  EXPECT_EQ(Of(cal.GetLampWavelengths()), grid);
  EXPECT_DOUBLE_EQ(cal.GetLampValues()[1], CIrradianceCalibration::PlanckRadiance(2800.0, 1035.0));

  // The relative irradiance of the reference itself is the normalised Planck curve.
  Live({502.0, 501.0, 500.0, 496.0});
  const Values relative = Relative();
  EXPECT_DOUBLE_EQ(relative[1], 100.0);
  EXPECT_EQ(relative[2], 0.0);
  EXPECT_DOUBLE_EQ(relative[3], CIrradianceCalibration::PlanckRadiance(2800.0, 1200.0) * norm);

  // A temperature below 0.1 K has no normalisation: every factor is 0.
  cal.SetColorTemperature(0.05);
  EXPECT_EQ(cal.GetNorm(), 0.0);
  EXPECT_TRUE(cal.CalibrateRelative(false).IsCalibrated());
  EXPECT_EQ(CalFactors(), Values(4, 0.0));
}

TEST_F(IrradianceCalibrationTest, WhiteBoardWeightsOneRelativeCalibration) {
  const Values grid = {1000.0, 1035.0, 1100.0, 1200.0};
  SaveBackground(grid, Values(4, 0.0));
  SaveReference(Values(4, 1.0));
  cal.SetColorTemperature(2800.0);
  cal.m_bUseWhiteBoard = true;
  EXPECT_EQ(cal.CalibrateRelative(false).m_status, RelCalibrationStatus::MissingInput) << "no white board";
  EXPECT_TRUE(cal.m_bUseWhiteBoard);
  EXPECT_EQ(store.m_calResult.m_nCount, 0);

  // A board of three points: 0.5, 0 and 0.9; the fourth pixel has no board value.
  Fill(store.m_whiteBoard, {1000.0, 1035.0, 1100.0}, {0.5, 0.0, 0.9});
  ASSERT_TRUE(cal.CalibrateRelative(false).IsCalibrated());
  EXPECT_FALSE(cal.m_bUseWhiteBoard) << "consumed";
  const Values weighted = CalFactors();
  const double norm = cal.GetNorm();
  EXPECT_DOUBLE_EQ(weighted[0], CIrradianceCalibration::PlanckRadiance(2800.0, 1000.0) * norm * 0.5);
  EXPECT_EQ(weighted[1], 0.0);
  EXPECT_DOUBLE_EQ(weighted[2], CIrradianceCalibration::PlanckRadiance(2800.0, 1100.0) * norm * 0.9);
  EXPECT_EQ(weighted[3], 0.0);

  // The next calibration is not weighted.
  ASSERT_TRUE(cal.CalibrateRelative(false).IsCalibrated());
  EXPECT_DOUBLE_EQ(CalFactors()[1], 100.0);
}

TEST_F(IrradianceCalibrationTest, RelativeCalibrationNeedsBackgroundAndReference) {
  ASSERT_TRUE(store.SetSpectrum(kGrid.data(), Values(5, 10.0).data(), 5));
  cal.SetColorTemperature(2800.0);
  EXPECT_EQ(cal.CalibrateRelative(true).m_status, RelCalibrationStatus::MissingInput);
  ASSERT_TRUE(store.SaveBackground());
  EXPECT_EQ(cal.CalibrateRelative(true).m_status, RelCalibrationStatus::MissingInput);
  EXPECT_EQ(store.m_calResult.m_nCount, 0);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(IrradianceCalibrationTest, ExportedCalibrationReadsBack) {
  const TempDir temp;
  SaveBackground(kGrid, Values(5, 100.0));
  SaveReference({110.0, 130.0, 170.0, 250.0, 350.0});
  cal.SetColorTemperature(2800.0);
  cal.m_strFilePath = platform::WideFromPath(temp / "lamp.cal");
  ASSERT_EQ(cal.CalibrateRelative(true).m_status, RelCalibrationStatus::Done);
  const Values factors = CalFactors();
  const std::string bytes = ReadBytes(temp / "lamp.cal");
  EXPECT_EQ(bytes.rfind("[HEADER]\r\nDataType=REL_IRRA_CAL\r\nColorTemp=2800.0\r\nDate=", 0), 0u);
  EXPECT_NE(bytes.find("\r\n[DATA]\r\r\n400.0000000000    "), std::string::npos);

  CSpectrumStore other(log);
  CIrradianceCalibration reader(other, log);
  ASSERT_TRUE(reader.ReadRelCalFile(cal.m_strFilePath));
  EXPECT_EQ(reader.GetColorTemperature(), 2800.0);
  EXPECT_DOUBLE_EQ(reader.GetNorm(), CIrradianceCalibration::BlackbodyNorm(2800.0));
  ASSERT_EQ(other.m_calResult.m_nCount, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(other.m_calResult.m_pX[i], kGrid[i]);
    EXPECT_NEAR(other.m_calResult.m_pY[i], factors[i], 1e-10) << "written with 10 decimals";
  }
}

TEST_F(IrradianceCalibrationTest, FailedExportIsReportedAndTheCalibrationStays) {
  const TempDir temp;
  SaveBackground(kGrid, Values(5, 0.0));
  SaveReference(Values(5, 10.0));
  cal.SetColorTemperature(2800.0);
  cal.m_strFilePath = platform::WideFromPath(temp / "no such folder" / "lamp.cal");

  const RelCalibrationResult result = cal.CalibrateRelative(true);
  EXPECT_EQ(result.m_status, RelCalibrationStatus::ExportFailed);
  EXPECT_TRUE(result.IsCalibrated());
  EXPECT_EQ(result.m_nMessageId, IDS_REL_CAL_FILE_SAVE_FAILED);
  EXPECT_EQ(result.m_strMessage,
            platform::FormatW(L"Save relative irradiance calibrate file error !\n'%s'", cal.m_strFilePath));
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + result.m_strMessage});
  EXPECT_EQ(store.m_calResult.m_nCount, 5);

  // Without the export nothing is written and nothing reported.
  log.lines.clear();
  EXPECT_EQ(cal.CalibrateRelative(false).m_status, RelCalibrationStatus::Done);
  EXPECT_TRUE(log.lines.empty());
}

// ---- reading calibration files

TEST_F(IrradianceCalibrationTest, CalibrationFilesThatAreRefusedLeaveTheCalibrationAsItWas) {
  const TempDir temp;
  const Values earlier = {7.0, 8.0};
  ASSERT_TRUE(store.SetCalibrationResult(earlier.data(), earlier.data(), 2));
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file at all
    double colorTemp;   // the temperature the object has afterwards
  };
  const Case cases[] = {
      {"missing file", "", 2800.0},
      {"other data type", "[HEADER]\r\nDataType=Spectrum file\r\nColorTemp=3100.0\r\n[DATA]\r\r\n400.0 1.0\r\r\n",
       3100.0},
      {"no data type", "[HEADER]\r\nColorTemp=3100.0\r\n[DATA]\r\r\n400.0 1.0\r\r\n", 3100.0},
      {"no row", "[HEADER]\r\nDataType=REL_IRRA_CAL\r\nColorTemp=3200.0\r\nDate=x\r\n[DATA]\r\r\n", 3200.0},
      {"rows without two numbers", "[HEADER]\r\nDataType=REL_IRRA_CAL\r\n[DATA]\r\r\n400.0\r\r\n x 1 2\r\r\n", 2800.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = temp / "case.cal";
    std::filesystem::remove(file);
    if (!c.bytes.empty()) WriteBytes(file, c.bytes);
    CIrradianceCalibration reader(store, log);
    EXPECT_FALSE(reader.ReadRelCalFile(platform::WideFromPath(file)));
    EXPECT_EQ(reader.GetColorTemperature(), c.colorTemp);
    EXPECT_EQ(Points(store.m_calResult.m_pY, store.m_calResult.m_nCount), earlier);
  }
}

TEST_F(IrradianceCalibrationTest, CalibrationFileIsReadUpTo3650PointsAndALongerOneIsCutInTheRunLog) {
  const TempDir temp;
  struct Case {
    const char* name;
    const char* dataType;
    int rows;
    int read;
  };
  const Case cases[] = {
      {"lower-case marker", "rel_irra_cal", 2, 2},
      {"3650 rows", "REL_IRRA_CAL", 3650, 3650},
      {"one row more", "REL_IRRA_CAL", 3651, 3650},
      {"one row more than the store holds", "REL_IRRA_CAL", MAX_SPECTRUM_POINTS + 1, 3650},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    std::string bytes = std::string("[HEADER]\r\nDataType=") + c.dataType + "\r\nColorTemp=3000.0\r\n[DATA]\r\r\n";
    for (int i = 0; i < c.rows; ++i) bytes += std::to_string(200 + i) + ".5 " + std::to_string(i) + ".25\r\r\n";
    WriteBytes(temp / "rows.cal", bytes);
    const std::wstring path = platform::WideFromPath(temp / "rows.cal");
    CIrradianceCalibration reader(store, log);
    ASSERT_TRUE(reader.ReadRelCalFile(path));
    EXPECT_EQ(reader.GetColorTemperature(), 3000.0);
    ASSERT_EQ(store.m_calResult.m_nCount, c.read);
    EXPECT_EQ(store.m_calResult.m_pX[c.read - 1], 200 + c.read - 1 + 0.5);
    EXPECT_EQ(store.m_calResult.m_pY[c.read - 1], c.read - 1 + 0.25);
    if (c.rows == c.read) {
      EXPECT_TRUE(log.lines.empty());
    } else {
      EXPECT_EQ(log.lines, std::vector<std::wstring>{platform::FormatW(
                               L"-1 The calibration file holds %d points; only the first 3650 were read.\n'%s'",
                               c.rows, path)});
    }
  }
}

TEST_F(IrradianceCalibrationTest, AColourTemperatureThatIsNoNumberRefusesTheFile) {
  const TempDir temp;
  const Values earlier = {7.0, 8.0};
  ASSERT_TRUE(store.SetCalibrationResult(earlier.data(), earlier.data(), 2));
  for (const char* text : {"nan", "NaN", "inf", "-inf", "", "x2800", "1e400"}) {
    SCOPED_TRACE(text);
    log.lines.clear();
    WriteBytes(temp / "t.cal", std::string("[HEADER]\r\nDataType=REL_IRRA_CAL\r\nColorTemp=") + text +
                                   "\r\n[DATA]\r\r\n400.0 1.0\r\r\n401.0 2.0\r\r\n");
    const std::wstring path = platform::WideFromPath(temp / "t.cal");
    CIrradianceCalibration reader(store, log);
    reader.SetColorTemperature(3300.0);
    EXPECT_FALSE(reader.ReadRelCalFile(path));
    EXPECT_EQ(reader.GetColorTemperature(), 3300.0) << "not read as 0 K";
    EXPECT_EQ(CalFactors(), earlier);
    const std::wstring value(text, text + std::char_traits<char>::length(text));
    EXPECT_EQ(log.lines, std::vector<std::wstring>{platform::FormatW(
                             L"-1 The colour temperature \"%s\" of the calibration file is not a number: the file is "
                             L"not read.\n'%s'",
                             value, path)});
  }
  // A number with text after it is still that number, as before.
  WriteBytes(temp / "t.cal", "[HEADER]\r\nDataType=REL_IRRA_CAL\r\nColorTemp=2900.0 K\r\n[DATA]\r\r\n400.0 1.0\r\r\n");
  CIrradianceCalibration reader(store, log);
  ASSERT_TRUE(reader.ReadRelCalFile(platform::WideFromPath(temp / "t.cal")));
  EXPECT_EQ(reader.GetColorTemperature(), 2900.0);
}

// ---- hostile lamp and white-board tables

namespace {

// A device grid of 190-1100 nm in 10 nm steps, as wide as the real devices'.
Values DeviceGrid() {
  Values grid;
  for (double nm = 190.0; nm <= 1100.0; nm += 10.0) grid.push_back(nm);
  return grid;
}

}  // namespace

TEST_F(IrradianceCalibrationTest, ACalibrationWithFactorsThatAreNotFiniteIsRefusedAndTheEarlierOneStays) {
  const Values grid = DeviceGrid();
  SaveBackground(grid, Values(grid.size(), 100.0));
  SaveReference(Values(grid.size(), 1100.0));
  const Values earlier = {7.0, 8.0};
  struct Case {
    const char* name;
    Values x;
    Values y;
    bool refusedOnLoad;
  };
  // Values near the limits of a double: the spline's differences overflow (inf - inf is NaN), which
  // the table's load refuses, or the factor itself does.
  const Case lamps[] = {
      {"alternating near 1e308", {300.0, 500.0, 700.0, 900.0}, {1e308, -1e308, 1e308, -1e308}, true},
      {"flat at 1.7e308", {150.0, 1200.0}, {1.7e308, 1.7e308}, false},
  };
  for (const Case& c : lamps) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    ASSERT_TRUE(store.SetCalibrationResult(earlier.data(), earlier.data(), 2));
    if (!store.LoadStandardLamp(c.x.data(), c.y.data(), Count(c.x))) {
      // A table whose spline overflows is refused when it is loaded: no calibration is made from it.
      EXPECT_TRUE(c.refusedOnLoad);
      EXPECT_EQ(CalFactors(), earlier);
      continue;
    }
    EXPECT_FALSE(c.refusedOnLoad);
    // The bandwidth is 10 nm and t is 1000 s, so the factor is lamp * 10 * 1000 / 1000 (inf).
    const CalibrationResult result = cal.CalibrateAbsolute(1'000'000'000);
    EXPECT_FALSE(result.IsCalibrated());
    EXPECT_EQ(result.m_status, CalibrationStatus::NotFinite);
    EXPECT_EQ(result.m_nMessageId, IDS_CAL_FACTORS_NOT_FINITE);
    EXPECT_EQ(CalFactors(), earlier);
    EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + result.m_strMessage});
  }

  // A white board near 1.7e308 weighting a relative calibration: factor times board is infinite.
  log.lines.clear();
  ASSERT_TRUE(store.SetCalibrationResult(earlier.data(), earlier.data(), 2));
  const Values boardX = {150.0, 1200.0};
  const Values boardY = {1.7e308, 1.7e308};
  ASSERT_TRUE(store.LoadWhiteBoard(boardX.data(), boardY.data(), 2));
  SaveReference(Values(grid.size(), 100.001));  // R - D = 0.001: factors up to 1e5
  cal.SetColorTemperature(2800.0);
  cal.m_bUseWhiteBoard = true;
  const CalibrationResult relative = cal.CalibrateRelative(false);
  EXPECT_EQ(relative.m_status, CalibrationStatus::NotFinite);
  EXPECT_EQ(CalFactors(), earlier);
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + relative.m_strMessage});
  EXPECT_EQ(relative.m_strMessage,
            L"The calibration gives factors that are not finite numbers (the table's values are too large): it is not "
            L"used, and the earlier calibration stays.");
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
  ASSERT_EQ(CalWaves(), grid);
  const Values factors = CalFactors();
  for (size_t i = 0; i < grid.size(); ++i) {
    SCOPED_TRACE(grid[i]);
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
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + result.m_strMessage});

  // A table beyond the device's range on both sides says nothing; one beside it names no range.
  struct Case {
    const char* name;
    Values x;
    int messageId;
  };
  const Case cases[] = {
      {"wider than the device", {150.0, 700.0, 1200.0}, 0},
      {"exactly the device", {190.0, 700.0, 1100.0}, 0},
      {"beside the device", {1200.0, 1300.0, 1400.0}, IDS_CAL_LAMP_TABLE_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    ASSERT_TRUE(store.LoadStandardLamp(c.x.data(), Values(3, 2.0).data(), 3));
    const CalibrationResult other = cal.CalibrateAbsolute(kTimeUs);
    ASSERT_TRUE(other.IsCalibrated());
    EXPECT_EQ(other.m_nMessageId, c.messageId);
    EXPECT_EQ(log.lines.size(), c.messageId == 0 ? 0u : 1u);
    if (c.messageId == IDS_CAL_LAMP_TABLE_NONE) {
      EXPECT_EQ(CalFactors(), Values(grid.size(), 0.0));
      EXPECT_EQ(other.m_strMessage,
                L"The standard lamp table covers 1200.0 - 1400.0 nm, none of the device's 190.0 - 1100.0 nm: every "
                L"factor of the calibration is 0.");
    } else {
      EXPECT_EQ(CalFactors(), Values(grid.size(), 2.0 * 10.0 * kTimeS / 1000.0));
    }
  }
}

TEST_F(IrradianceCalibrationTest, NoRelativeFactorComesFromOutsideAWhiteBoardTableNarrowerThanTheDevice) {
  const Values grid = DeviceGrid();
  SaveBackground(grid, Values(grid.size(), 0.0));
  SaveReference(Values(grid.size(), 1.0));
  Live(Values(grid.size(), 1.0));
  const Values boardX = {400.0, 550.0, 700.0};
  const Values boardY = {0.9, 0.5, 0.9};  // its end cubics leave 0..1 far outside
  ASSERT_TRUE(store.LoadWhiteBoard(boardX.data(), boardY.data(), 3));
  cal.SetColorTemperature(2800.0);
  cal.m_bUseWhiteBoard = true;
  const CalibrationResult result = cal.CalibrateRelative(false);
  ASSERT_EQ(result.m_status, CalibrationStatus::Done);
  const Values factors = CalFactors();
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
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + result.m_strMessage});
}
