// A calibration is applied by wavelength: on its own grid (also as a file writes it, to three
// decimals) its factors as they stand, on another grid the line between its rows, and 0 where it
// has no rows; through the reader, a file narrower than the device is told once with the range it
// covers, and a file beside the device is refused naming both ranges.

#include "core/calibration_factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"
#include "platform/base/path_text.h"
#include "res/string_ids.h"
#include "tests/core/level_log_lines.h"
#include "tests/support/temp_dir.h"

namespace {

using Values = std::vector<double>;

CalibrationFactors Relative(Values wave, Values factor) {
  return CalibrationFactors::Make(CalibrationKind::Relative, std::move(wave), std::move(factor)).value();
}

Values OnGrid(const CalibrationFactors& calibration, const Values& grid) {
  Values factors(grid.size(), -1.0);
  FactorsOnGrid(calibration, grid, factors);
  return factors;
}

// A device grid of irregular steps, as a wavelength polynomial gives it, and factors without a
// short decimal form (so that any arithmetic on them shows).
const Values kGrid = {400.123456, 400.987654, 401.851234, 402.714321, 403.576543};
const Values kFactor = {1.0 / 3.0, 2.0 / 7.0, 5.0 / 11.0, 3.0 / 13.0, 7.0 / 17.0};

Values Rounded(const Values& values, double step) {
  Values rounded;
  for (double v : values) rounded.push_back(std::round(v / step) * step);
  return rounded;
}

}  // namespace

TEST(CalibrationFactors, AppliedByWavelengthWhateverTheGridTheyWereMadeOn) {
  // Halfway between each two device pixels.
  Values between;
  for (size_t i = 0; i + 1 < kGrid.size(); ++i) between.push_back((kGrid[i] + kGrid[i + 1]) / 2.0);
  Values halfway;
  for (size_t i = 0; i + 1 < kFactor.size(); ++i) halfway.push_back((kFactor[i] + kFactor[i + 1]) / 2.0);

  struct Case {
    const char* what;
    CalibrationFactors calibration;
    Values grid;
    Values factors;
  };
  const Case cases[] = {
      {"the device's own grid", Relative(kGrid, kFactor), kGrid, kFactor},
      {"the grid as a file writes it, to three decimals", Relative(Rounded(kGrid, 0.001), kFactor), kGrid, kFactor},
      {"the first rows only: the rest uncalibrated",
       Relative(Values(kGrid.begin(), kGrid.begin() + 3), Values(kFactor.begin(), kFactor.begin() + 3)),
       kGrid,
       {kFactor[0], kFactor[1], kFactor[2], 0.0, 0.0}},
      {"a grid shifted by half a pixel", Relative(kGrid, kFactor), between, halfway},
      {"a narrower file: 0 outside its rows",
       Relative({400.5, 402.5}, {1.0, 3.0}),
       kGrid,
       {0.0, 1.0 + (kGrid[1] - 400.5), 1.0 + (kGrid[2] - 400.5), 0.0, 0.0}},
      {"a file beside the grid", Relative({500.0, 600.0}, {1.0, 1.0}), kGrid, Values(kGrid.size(), 0.0)},
      {"no rows", Relative({}, {}), kGrid, Values(kGrid.size(), 0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Values got = OnGrid(c.calibration, c.grid);
    ASSERT_EQ(got.size(), c.factors.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.factors[i], 1e-12) << c.grid[i] << " nm";
  }
  // On its own grid, also rounded to three decimals, the factors are the very numbers.
  EXPECT_EQ(OnGrid(Relative(kGrid, kFactor), kGrid), kFactor);
  EXPECT_EQ(OnGrid(Relative(Rounded(kGrid, 0.001), kFactor), kGrid), kFactor);
  EXPECT_TRUE(IsOnGrid(Relative(Rounded(kGrid, 0.001), kFactor), kGrid));
  EXPECT_FALSE(IsOnGrid(Relative(between, halfway), kGrid));
}

TEST(CalibrationFactors, AFileIsMeasuredWithOnTheSpectrumsWavelengths) {
  RecordingLogSink log;
  CSpectrumStore store{log};
  CIrradianceCalibration calibration{store, log};
  const TempDir temp;
  // The device: 5 nm pixels from 400 to 900 nm, a background of 100 and a spectrum of 1100 counts.
  Values grid;
  for (double nm = 400.0; nm <= 900.0; nm += 5.0) grid.push_back(nm);
  const int n = static_cast<int>(grid.size());
  ASSERT_TRUE(store.SetSpectrum(grid.data(), Values(grid.size(), 100.0).data(), n));
  ASSERT_TRUE(store.SaveBackground());
  ASSERT_TRUE(store.SetSpectrum(nullptr, Values(grid.size(), 1100.0).data(), n));

  // A file made on another spectrometer: 2.5 nm off the device's pixels, factor = nm / 1000,
  // covering 500 - 700 nm only.
  const std::filesystem::path file = temp / "other.cal";
  Values fileWave;
  Values fileFactor;
  for (double nm = 497.5; nm <= 702.5; nm += 5.0) {
    fileWave.push_back(nm);
    fileFactor.push_back(nm / 1000.0);
  }
  calibration.SetColorTemperature(2800.0);
  ASSERT_TRUE(calibration.WriteRelCalFile(platform::WideFromPath(file), fileWave.data(), fileFactor.data(),
                                          static_cast<int>(fileWave.size())));
  const std::wstring path = platform::WideFromPath(file);
  const CalibrationResult read = calibration.ReadRelCalFile(path);
  ASSERT_TRUE(read.IsCalibrated());
  EXPECT_EQ(read.m_nMessageId, IDS_CAL_FILE_PART);
  EXPECT_EQ(read.m_strMessage,
            L"The calibration file covers 497.5 - 702.5 nm of the device's 400.0 - 900.0 nm: outside it the factors "
            L"are 0.\n'" +
                path + L"'");
  EXPECT_EQ(log.lines, std::vector<std::wstring>{L"-1 " + read.m_strMessage}) << "told once, as it is read";

  Values wave(MAX_SPECTRUM_POINTS);
  Values value(MAX_SPECTRUM_POINTS);
  int count = 0;
  ASSERT_TRUE(
      calibration.ComputeRelativeIrradiance(read.m_factors, store.m_background, wave.data(), value.data(), count));
  ASSERT_EQ(count, n);
  for (int i = 0; i < n; ++i) {
    const double nm = wave[static_cast<size_t>(i)];
    const double expected = nm >= 497.5 && nm <= 702.5 ? 1000.0 * nm / 1000.0 : 0.0;
    EXPECT_NEAR(value[static_cast<size_t>(i)], expected, 1e-6) << nm << " nm";
  }
  EXPECT_EQ(log.lines.size(), 1u) << "measuring says nothing more";
}

// A calibration keeps its rules from the moment it is made: rows that break one make none.
TEST(CalibrationFactors, IsMadeOnlyOfRowsThatKeepTheRulesOfACalibration) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    Values wave;
    Values factor;
    bool made;
  };
  const Case cases[] = {
      {"ascending wavelengths, finite factors", {400.0, 500.0, 600.0}, {0.0, 1.5, -2.0}, true},
      {"no rows", {}, {}, true},
      {"a factor more than wavelengths", {400.0, 500.0}, {1.0, 1.0, 1.0}, false},
      {"a wavelength more than factors", {400.0, 500.0, 600.0}, {1.0, 1.0}, false},
      {"wavelengths that fall", {400.0, 600.0, 500.0}, {1.0, 1.0, 1.0}, false},
      {"a wavelength twice", {400.0, 500.0, 500.0}, {1.0, 1.0, 1.0}, false},
      {"a wavelength that is no number", {400.0, kNaN, 600.0}, {1.0, 1.0, 1.0}, false},
      {"an infinite wavelength", {400.0, 500.0, kInf}, {1.0, 1.0, 1.0}, false},
      {"a factor that is no number", {400.0, 500.0, 600.0}, {1.0, kNaN, 1.0}, false},
      {"an infinite factor", {400.0, 500.0, 600.0}, {1.0, 1.0, -kInf}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<CalibrationFactors> made =
        CalibrationFactors::Make(CalibrationKind::Relative, c.wave, c.factor);
    ASSERT_EQ(made.has_value(), c.made);
    if (!made) continue;
    EXPECT_EQ(made->GetWave(), c.wave);
    EXPECT_EQ(made->GetFactors(), c.factor);
    EXPECT_EQ(made->Is(CalibrationKind::Relative), !c.wave.empty());
    EXPECT_FALSE(made->Is(CalibrationKind::Absolute));
  }
  EXPECT_TRUE(CalibrationFactors().IsEmpty()) << "the default calibrates nothing";
}
