// How a relative-irradiance view obtains its calibration: computed once from the reference with
// the blackbody temperature, or read once from the calibration file, with each failure reported
// once; the calibration is the view's own, and the store's calibration-result slot is not touched.

#include "views/model/rel_irradiance_calibrator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"
#include "platform/base/path_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"
#include "tests/core/level_log_lines.h"
#include "tests/support/temp_dir.h"

namespace {

using State = CRelIrradianceCalibrator::State;
using Values = std::vector<double>;

const Values kGrid = {500.0, 600.0, 700.0, 800.0, 900.0};
const Values kDark = {100.0, 100.0, 100.0, 100.0, 100.0};
const Values kReference = {101.0, 102.0, 104.0, 108.0, 116.0};

class RelIrradianceCalibratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store.SetSpectrum(kGrid.data(), kDark.data(), 5));
    ASSERT_TRUE(store.SaveBackground());
    ASSERT_TRUE(store.SetSpectrum(nullptr, kReference.data(), 5));
    ASSERT_TRUE(store.SaveReference());
  }
  CRelIrradianceCalibrator Calibrator(int method, std::wstring file = {}) {
    RelIrradianceSettings settings;
    settings.m_nCreateMethod = method;
    settings.m_strCalFile = std::move(file);
    return CRelIrradianceCalibrator(calibration, settings);
  }
  // A calibration result standing in the store's slot, which no view's calibration changes.
  void StoreFactors(double factor) {
    const Values factors(5, factor);
    ASSERT_TRUE(store.SetCalibrationResult(kGrid.data(), factors.data(), 5));
  }
  static double Factor(const CRelIrradianceCalibrator& calibrator, size_t i) {
    const CalibrationFactors* own = calibrator.GetCalibration();
    return own && i < own->GetFactors().size() ? own->GetFactors()[i] : -1.0;
  }

  RecordingLogSink log;
  CSpectrumStore store{log};
  CIrradianceCalibration calibration{store, log};
};

}  // namespace

TEST_F(RelIrradianceCalibratorTest, CreatesTheCalibrationOnceAtTheFirstTemperature) {
  StoreFactors(7.0);
  CRelIrradianceCalibrator calibrator = Calibrator(0);
  // 0 K never differs from a new calibration's temperature: nothing is computed.
  EXPECT_EQ(calibrator.Obtain(0, false, log), std::nullopt);
  EXPECT_EQ(calibrator.GetState(), State::Pending);
  EXPECT_EQ(calibrator.GetCalibration(), nullptr);

  EXPECT_EQ(calibrator.Obtain(2800, false, log), std::nullopt);
  EXPECT_EQ(calibrator.GetState(), State::Obtained);
  // The Planck curve over R - D, normalised to 100 at the Wien peak.
  const double norm = CIrradianceCalibration::BlackbodyNorm(2800.0);
  for (size_t i = 0; i < kGrid.size(); ++i)
    EXPECT_DOUBLE_EQ(Factor(calibrator, i),
                     CIrradianceCalibration::PlanckRadiance(2800.0, kGrid[i]) / (kReference[i] - 100.0) * norm);
  EXPECT_EQ(calibrator.GetCalibration()->GetKind(), CalibrationKind::Relative);
  EXPECT_EQ(calibrator.GetCalibration()->GetWave(), kGrid);

  // A later temperature changes the held one, not the factors.
  const double first = Factor(calibrator, 2);
  EXPECT_EQ(calibrator.Obtain(3200, false, log), std::nullopt);
  EXPECT_EQ(calibration.GetColorTemperature(), 3200.0);
  EXPECT_EQ(Factor(calibrator, 2), first);
  EXPECT_EQ(store.m_calResult.m_pY[0], 7.0) << "the store's slot is not the view's";
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(RelIrradianceCalibratorTest, WaitsForAReferenceBeforeItCounts) {
  CSpectrumStore empty{log};
  CIrradianceCalibration own{empty, log};
  CRelIrradianceCalibrator calibrator(own, RelIrradianceSettings{});
  EXPECT_EQ(calibrator.Obtain(2800, false, log), std::nullopt);
  EXPECT_EQ(calibrator.GetState(), State::Pending);
  ASSERT_TRUE(empty.SetSpectrum(kGrid.data(), kDark.data(), 5));
  ASSERT_TRUE(empty.SaveBackground());
  ASSERT_TRUE(empty.SetSpectrum(nullptr, kReference.data(), 5));
  ASSERT_TRUE(empty.SaveReference());
  // The same temperature as before still calibrates now.
  EXPECT_EQ(calibrator.Obtain(2800, false, log), std::nullopt);
  EXPECT_EQ(calibrator.GetState(), State::Obtained);
  ASSERT_NE(calibrator.GetCalibration(), nullptr);
  EXPECT_EQ(calibrator.GetCalibration()->Count(), 5);
}

TEST_F(RelIrradianceCalibratorTest, ExportsWhenAskedAndReportsAFileThatCannotBeWritten) {
  TempDir dir;
  const std::wstring file = platform::WideFromPath(dir.Path() / "lamp.cal");
  CRelIrradianceCalibrator exported = Calibrator(0, file);
  EXPECT_EQ(exported.Obtain(2800, true, log), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "lamp.cal"));

  const std::wstring unwritable = platform::WideFromPath(dir.Path() / "missing" / "lamp.cal");
  CIrradianceCalibration second{store, log};
  RelIrradianceSettings settings;
  settings.m_strCalFile = unwritable;
  CRelIrradianceCalibrator failing(second, settings);
  const std::optional<std::wstring> message = failing.Obtain(2800, true, log);
  const std::wstring expected = platform::FormatW(LoadResString(IDS_REL_CAL_FILE_SAVE_FAILED), unwritable);
  EXPECT_EQ(message, expected);
  // The factors are in use all the same, and the report comes once.
  EXPECT_EQ(failing.GetState(), State::Obtained);
  EXPECT_EQ(failing.Obtain(3000, true, log), std::nullopt);
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + expected});
}

TEST_F(RelIrradianceCalibratorTest, LoadsTheFileOnceAndReportsAFailureOnce) {
  TempDir dir;
  const std::wstring file = platform::WideFromPath(dir.Path() / "lamp.cal");
  const Values factors = {1.5, 2.5, 3.5, 4.5, 5.5};
  calibration.SetColorTemperature(3100.0);
  ASSERT_TRUE(calibration.WriteRelCalFile(file, kGrid.data(), factors.data(), 5));
  StoreFactors(7.0);

  CIrradianceCalibration reader{store, log};
  CRelIrradianceCalibrator loading(reader, [&] {
    RelIrradianceSettings s;
    s.m_nCreateMethod = 1;
    s.m_strCalFile = file;
    return s;
  }());
  EXPECT_EQ(loading.Obtain(0, false, log), std::nullopt);
  EXPECT_EQ(loading.GetState(), State::Obtained);
  EXPECT_EQ(Factor(loading, 4), 5.5);
  EXPECT_EQ(store.m_calResult.m_pY[4], 7.0);
  EXPECT_EQ(reader.GetColorTemperature(), 3100.0);

  // A missing file: the message once with its reason, logged once each, no second attempt.
  CIrradianceCalibration other{store, log};
  RelIrradianceSettings missing;
  missing.m_nCreateMethod = 1;
  missing.m_strCalFile = platform::WideFromPath(dir.Path() / "none.cal");
  CRelIrradianceCalibrator failing(other, missing);
  const std::wstring text = LoadResString(IDS_REL_CAL_FILE_LOAD_FAILED);
  const std::wstring reason = L"File could not be opened!! \n'" + missing.m_strCalFile + L"'";
  EXPECT_EQ(failing.Obtain(2800, false, log), text + L"\n\n" + reason);
  EXPECT_EQ(failing.GetState(), State::Failed);
  std::filesystem::copy_file(dir.Path() / "lamp.cal", dir.Path() / "none.cal");
  EXPECT_EQ(failing.Obtain(2800, false, log), std::nullopt);
  EXPECT_EQ(failing.GetState(), State::Failed);
  EXPECT_EQ(log.lines, (std::vector<std::wstring>{L"-1 " + reason, L"-1 " + text}));
  EXPECT_EQ(failing.GetCalibration(), nullptr);
  EXPECT_EQ(Factor(loading, 4), 5.5);
}

TEST_F(RelIrradianceCalibratorTest, FactorsThatAreNotFiniteAreReportedOnceAndNoCalibrationIsMade) {
  // A lamp signal of 1e-310 counts over a dark of 0: the factors overflow.
  CSpectrumStore tiny{log};
  CIrradianceCalibration own{tiny, log};
  const Values zero(5, 0.0);
  const Values faint(5, 1e-310);
  ASSERT_TRUE(tiny.SetSpectrum(kGrid.data(), zero.data(), 5));
  ASSERT_TRUE(tiny.SaveBackground());
  ASSERT_TRUE(tiny.SetSpectrum(nullptr, faint.data(), 5));
  ASSERT_TRUE(tiny.SaveReference());
  CRelIrradianceCalibrator calibrator(own, RelIrradianceSettings{});
  const std::optional<std::wstring> message = calibrator.Obtain(2800, false, log);
  ASSERT_TRUE(message);
  EXPECT_EQ(*message,
            L"The calibration gives the factor inf at 500.0 nm, but a factor is a number from 0 to below 1000000 "
            L"(the table's values are out of range): it is not used, and the earlier calibration stays.");
  EXPECT_EQ(calibrator.GetState(), State::Failed);
  EXPECT_EQ(calibrator.GetCalibration(), nullptr);
  // Not tried again at the next updates, so said once.
  EXPECT_EQ(calibrator.Obtain(3000, false, log), std::nullopt);
  EXPECT_EQ(calibrator.Obtain(2800, false, log), std::nullopt);
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + *message});
}

// The calibration its set-up's file page read and checked is taken as it is, for the file the
// settings name only: no file is read again and nothing is said a second time.
TEST_F(RelIrradianceCalibratorTest, TheLoadMethodTakesTheCalibrationItsSetUpCheckedWithoutReadingAgain) {
  const TempDir dir;
  const std::wstring file = platform::WideFromPath(dir.Path() / "checked.cal");  // never written
  CalibrationFactors chosen =
      CalibrationFactors::Make(CalibrationKind::Relative, kGrid, {1.0, 2.0, 3.0, 4.0, 5.0}).value();
  chosen.SetFile(file);
  chosen.SetColorTemp(3100.0);
  RelIrradianceSettings settings;
  settings.m_nCreateMethod = 1;
  settings.m_strCalFile = file;

  CRelIrradianceCalibrator taking(calibration, settings, chosen);
  EXPECT_EQ(taking.Obtain(2800, false, log), std::nullopt);
  EXPECT_EQ(taking.GetState(), State::Obtained);
  EXPECT_EQ(Factor(taking, 2), 3.0);
  EXPECT_EQ(calibration.GetColorTemperature(), 3100.0);
  EXPECT_TRUE(log.lines.empty()) << "nothing read, nothing said";

  // A calibration checked for another file is not this view's: the file the settings name is read.
  CIrradianceCalibration other{store, log};
  settings.m_strCalFile = platform::WideFromPath(dir.Path() / "other.cal");
  CRelIrradianceCalibrator reading(other, settings, chosen);
  EXPECT_NE(reading.Obtain(2800, false, log), std::nullopt);
  EXPECT_EQ(reading.GetState(), State::Failed);
}
