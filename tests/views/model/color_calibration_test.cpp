// The colour view's own calibration: the relative one made once (with the white board for
// reflectivity) or read once from the file the set-up chose, the absolute one taken from its
// set-up; nothing another view calibrates into the store changes it.

#include "views/model/color_calibration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"
#include "platform/base/path_text.h"
#include "tests/core/level_log_lines.h"
#include "tests/support/temp_dir.h"

namespace {

using Values = std::vector<double>;

const Values kGrid = {500.0, 600.0, 700.0, 800.0, 900.0};
const Values kDark = {100.0, 100.0, 100.0, 100.0, 100.0};
const Values kReference = {101.0, 102.0, 104.0, 108.0, 116.0};
const Values kBoard = {0.5, 0.6, 0.7, 0.8, 0.9};
const Values kSample = {110.0, 120.0, 130.0, 140.0, 150.0};
constexpr double kTemperature = 2800.0;
constexpr int kIntegrationUs = 10000;

class ColorCalibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store.SetSpectrum(kGrid.data(), kDark.data(), 5));
    ASSERT_TRUE(store.SaveBackground());
    ASSERT_TRUE(store.SetSpectrum(nullptr, kReference.data(), 5));
    ASSERT_TRUE(store.SaveReference());
    ASSERT_TRUE(store.LoadWhiteBoard(kGrid.data(), kBoard.data(), 5));
    ASSERT_TRUE(store.SetSpectrum(nullptr, kSample.data(), 5));
    calibration.SetColorTemperature(kTemperature);
  }
  // The relative irradiance the view computes now.
  static Values Irradiance(CColorCalibration& own, ColorSource source = ColorSource::RelIrradiance) {
    Values wave(MAX_SPECTRUM_POINTS);
    Values value(MAX_SPECTRUM_POINTS);
    int n = 0;
    if (!own.ComputeIrradiance(source, kIntegrationUs, wave.data(), value.data(), n)) return {};
    value.resize(static_cast<size_t>(n));
    return value;
  }
  // The Planck curve over R - D, normalised to 100 at its peak, times `weight`.
  static double Factor(size_t i, double weight) {
    return CIrradianceCalibration::PlanckRadiance(kTemperature, kGrid[i]) / (kReference[i] - kDark[i]) *
           CIrradianceCalibration::BlackbodyNorm(kTemperature) * weight;
  }
  // A calibration result written into the store, as the calibration-result page writes it.
  void AnotherViewCalibrates() {
    const Values other(5, 1000.0);
    ASSERT_TRUE(store.SetCalibrationResult(kGrid.data(), other.data(), 5));
  }

  RecordingLogSink log;
  CSpectrumStore store{log};
  CIrradianceCalibration calibration{store, log};
};

}  // namespace

TEST_F(ColorCalibrationTest, ReflectivityCalibratesWithTheWhiteBoardAndKeepsItsFactors) {
  // A file the relative-irradiance set-up chose does not matter to the reflectivity source.
  CColorCalibration own(calibration, store, L"/no/such/file.cal", std::nullopt);
  own.Obtain(ColorSource::Reflectivity);
  ASSERT_TRUE(own.HasFactors(ColorSource::Reflectivity));
  const Values first = Irradiance(own);
  ASSERT_EQ(first.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(first[i], (kSample[i] - kDark[i]) * Factor(i, kBoard[i])) << i;
  EXPECT_TRUE(own.Missing(ColorSource::Reflectivity).empty());

  // The store's calibration result changes; the view's colour does not, and it calibrates no more.
  AnotherViewCalibrates();
  own.Obtain(ColorSource::Reflectivity);
  EXPECT_EQ(Irradiance(own), first);
  EXPECT_EQ(store.m_calResult.m_pY[0], 1000.0);
}

TEST_F(ColorCalibrationTest, MeasuresLessItsOwnBackgroundUntilItIsRenewed) {
  CColorCalibration own(calibration, store, std::nullopt, std::nullopt);
  own.Obtain(ColorSource::RelIrradiance);
  const Values first = Irradiance(own);
  ASSERT_EQ(first.size(), 5u);
  // Another set-up saves a background of 105 counts: the view measures as before.
  ASSERT_TRUE(store.SetSpectrum(nullptr, Values(5, 105.0).data(), 5));
  ASSERT_TRUE(store.SaveBackground());
  ASSERT_TRUE(store.SetSpectrum(nullptr, kSample.data(), 5));
  own.Obtain(ColorSource::RelIrradiance);
  EXPECT_EQ(Irradiance(own), first);
  // Renewed with the view in front: less the new background, with the factors made on the old.
  own.RenewBackground();
  const Values renewed = Irradiance(own);
  ASSERT_EQ(renewed.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(renewed[i], (kSample[i] - 105.0) * Factor(i, 1.0)) << i;
}

TEST_F(ColorCalibrationTest, RelativeIrradianceCalibratesWithoutTheBoardOrWaitsForItsReference) {
  CSpectrumStore bare{log};
  CIrradianceCalibration bareCalibration{bare, log};
  bareCalibration.SetColorTemperature(kTemperature);
  CColorCalibration own(bareCalibration, bare, std::nullopt, std::nullopt);
  own.Obtain(ColorSource::RelIrradiance);
  EXPECT_FALSE(own.HasFactors(ColorSource::RelIrradiance));
  EXPECT_EQ(own.Missing(ColorSource::RelIrradiance),
            (std::vector<ColorInput>{ColorInput::Background, ColorInput::Reference}));
  EXPECT_TRUE(Irradiance(own).empty());

  ASSERT_TRUE(bare.SetSpectrum(kGrid.data(), kDark.data(), 5));
  ASSERT_TRUE(bare.SaveBackground());
  own.Obtain(ColorSource::RelIrradiance);
  EXPECT_EQ(own.Missing(ColorSource::RelIrradiance), std::vector<ColorInput>{ColorInput::Reference});
  ASSERT_TRUE(bare.SetSpectrum(nullptr, kReference.data(), 5));
  ASSERT_TRUE(bare.SaveReference());
  ASSERT_TRUE(bare.SetSpectrum(nullptr, kSample.data(), 5));
  own.Obtain(ColorSource::RelIrradiance);
  ASSERT_TRUE(own.HasFactors(ColorSource::RelIrradiance));
  const Values values = Irradiance(own);
  ASSERT_EQ(values.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(values[i], (kSample[i] - kDark[i]) * Factor(i, 1.0)) << i;
}

TEST_F(ColorCalibrationTest, TheChosenFileIsReadOnceAndAFailureNamesTheFile) {
  TempDir dir;
  const std::wstring file = platform::WideFromPath(dir.Path() / "lamp.cal");
  const Values factors = {1.5, 2.5, 3.5, 4.5, 5.5};
  ASSERT_TRUE(calibration.WriteRelCalFile(file, kGrid.data(), factors.data(), 5));

  CColorCalibration own(calibration, store, file, std::nullopt);
  own.Obtain(ColorSource::RelIrradiance);
  ASSERT_TRUE(own.HasFactors(ColorSource::RelIrradiance));
  ASSERT_EQ(own.GetCalibration(ColorSource::RelIrradiance)->GetFactors(), factors);
  AnotherViewCalibrates();
  const Values values = Irradiance(own);
  ASSERT_EQ(values.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(values[i], (kSample[i] - kDark[i]) * factors[i]) << i;

  // A file that cannot be read: not tried again (a file written later is not taken), no
  // calibration from the reference instead, and the line names the calibration file.
  const std::wstring later = platform::WideFromPath(dir.Path() / "later.cal");
  CIrradianceCalibration second{store, log};
  CColorCalibration failing(second, store, later, std::nullopt);
  failing.Obtain(ColorSource::RelIrradiance);
  ASSERT_TRUE(calibration.WriteRelCalFile(later, kGrid.data(), factors.data(), 5));
  failing.Obtain(ColorSource::RelIrradiance);
  EXPECT_FALSE(failing.HasFactors(ColorSource::RelIrradiance));
  EXPECT_EQ(failing.Missing(ColorSource::RelIrradiance), std::vector<ColorInput>{ColorInput::CalibrationFile});
  EXPECT_EQ(store.m_calResult.m_pY[0], 1000.0) << "the store's calibration result was left alone";
}

// The calibration the set-up's file page read from the chosen file is measured with as it is: the
// file is not read again (here it was never written). One read from another file is not taken.
TEST_F(ColorCalibrationTest, TheRelativeSourceTakesTheCalibrationItsSetUpReadFromTheChosenFile) {
  const TempDir dir;
  const std::wstring file = platform::WideFromPath(dir.Path() / "checked.cal");
  const Values factors = {1.5, 2.5, 3.5, 4.5, 5.5};
  CalibrationFactors checked = CalibrationFactors::Make(CalibrationKind::Relative, kGrid, factors).value();
  checked.SetFile(file);

  CColorCalibration taking(calibration, store, file, checked);
  EXPECT_TRUE(taking.HasFactors(ColorSource::RelIrradiance));
  EXPECT_EQ(taking.Obtain(ColorSource::RelIrradiance), L"") << "nothing read, nothing said";
  const Values values = Irradiance(taking);
  ASSERT_EQ(values.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(values[i], (kSample[i] - kDark[i]) * factors[i]) << i;

  CColorCalibration reading(calibration, store, platform::WideFromPath(dir.Path() / "other.cal"), checked);
  EXPECT_FALSE(reading.HasFactors(ColorSource::RelIrradiance));
  reading.Obtain(ColorSource::RelIrradiance);
  EXPECT_EQ(reading.Missing(ColorSource::RelIrradiance), std::vector<ColorInput>{ColorInput::CalibrationFile});
}

TEST_F(ColorCalibrationTest, TheAbsoluteSourceMeasuresWithTheAbsoluteCalibrationOfItsSetUpOnly) {
  const Values factors = {2.0, 3.0, 4.0, 5.0, 6.0};
  const CalibrationFactors absolute = CalibrationFactors::Make(CalibrationKind::Absolute, kGrid, factors).value();
  const CalibrationFactors relative = CalibrationFactors::Make(CalibrationKind::Relative, kGrid, factors).value();

  CColorCalibration withRelative(calibration, store, std::nullopt, relative);
  EXPECT_FALSE(withRelative.HasFactors(ColorSource::AbsIrradiance)) << "a relative calibration is no absolute one";
  EXPECT_EQ(withRelative.Missing(ColorSource::AbsIrradiance), std::vector<ColorInput>{ColorInput::CalibrationFile});
  EXPECT_TRUE(Irradiance(withRelative, ColorSource::AbsIrradiance).empty());

  CColorCalibration own(calibration, store, std::nullopt, absolute);
  own.Obtain(ColorSource::AbsIrradiance);
  EXPECT_FALSE(own.HasFactors(ColorSource::RelIrradiance)) << "the absolute source makes no relative calibration";
  AnotherViewCalibrates();
  const Values values = Irradiance(own, ColorSource::AbsIrradiance);
  ASSERT_EQ(values.size(), 5u);
  // The same numbers as the set-up's calibration applied directly to the spectrum.
  Values wave(MAX_SPECTRUM_POINTS);
  Values direct(MAX_SPECTRUM_POINTS);
  int n = 0;
  ASSERT_TRUE(calibration.ComputeAbsoluteIrradiance(absolute, store.m_background, kIntegrationUs, wave.data(),
                                                    direct.data(), n));
  direct.resize(static_cast<size_t>(n));
  EXPECT_EQ(values, direct);
  EXPECT_GT(values[2], 0.0);
}
