// The relative-irradiance calibration file reader on any file bytes, with the checks a calibration
// read from it passes before a view measures with it, and the write-then-read property: a file written with any
// colour temperature and rows reads back with the temperature to one decimal and the rows to ten
// decimals, as many as the reader's arrays hold, and the count of every row in the file.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/calibration_checks.h"
#include "core/irradiance_calibration.h"
#include "core/rel_irra_cal_file.h"
#include "fuzz/fuzz_input.h"

namespace {

constexpr size_t kMaxRows = CIrradianceCalibration::kMaxRelCalFilePoints;
// Each number takes 18 characters; a wavelength that needs all 18 runs into its factor, which the
// file's layout cannot tell apart (the program's wavelengths never come near it).
constexpr double kLargestWavelength = 999999.0;
// The wavelengths of the stand-in device.
constexpr TableSpan kDevice{190.0, 1110.0};

bool Near(double back, double written, double halfStep) {
  return std::fabs(back - written) <= halfStep * (1.0 + 1e-9) + 1e-15 * std::fabs(written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool writeThenRead = input.ConsumeBool();
  // Storage for one file's rows, made once (it is the size of the store's own arrays).
  static std::vector<double> wavelengths(kMaxRows);
  static std::vector<double> factors(kMaxRows);

  if (!writeThenRead) {
    const std::string file = input.ConsumeRemainingBytesAsString();
    const RelIrraCalHeaderInfo header = RelIrraCalHeaderOf(file);
    Require(!header.m_bColorTempIsNumber || std::isfinite(header.m_dColorTemp));
    size_t count = 0;
    const CalibrationFileRows rows = RelIrraCalRowsOf(file, wavelengths, factors, count);
    const auto read = static_cast<size_t>(rows.m_nRows);
    Require(count <= kMaxRows && count <= read);
    Require(read == count || count == kMaxRows);
    Require((rows.m_nNotNumbers == 0) == (rows.m_nFirstNotNumber == 0));
    // As the calibration reader hands the rows on: either refused with a reason or a calibration
    // a view can measure with (ascending wavelengths, possible factors, one above 0 on the device).
    if (header.m_bIsRelIrraCal && header.m_bColorTempIsNumber) {
      const CalibrationResult checked =
          CheckedCalibrationFile(CalibrationKind::Relative, std::span<const double>(wavelengths.data(), count),
                                 std::span<const double>(factors.data(), count), L"fuzz.cal", rows, kDevice);
      if (checked.IsCalibrated()) {
        const CalibrationFactors& kept = checked.m_factors;
        Require(rows.m_nNotNumbers == 0 && !FirstImpossibleFactor(kept.GetFactors()));
        Require(std::is_sorted(kept.GetWave().begin(), kept.GetWave().end()));
        Require(std::adjacent_find(kept.GetWave().begin(), kept.GetWave().end()) == kept.GetWave().end());
      } else {
        Require(!checked.m_strMessage.empty());
      }
    }
    return 0;
  }

  // "%.1f" of a temperature above 1e253 is longer than the 255 characters a header value keeps;
  // the program's temperatures come from the control panel and never come near either.
  const double colorTemp = input.ConsumeFloatingPointInRange<double>(-1e200, 1e200);
  // A local time as localtime_r gives one.
  std::tm when{};
  when.tm_year = input.ConsumeIntegralInRange<int>(-1900, 8000);
  when.tm_mon = input.ConsumeIntegralInRange<int>(0, 11);
  when.tm_mday = input.ConsumeIntegralInRange<int>(1, 31);
  when.tm_hour = input.ConsumeIntegralInRange<int>(0, 23);
  // A short file, read into arrays of any size up to it (a file of more rows than the reader
  // holds costs thousands of rows per input; the unit tests read the 3650 rows of the program).
  const size_t n = input.ConsumeIntegralInRange<size_t>(0, 12);
  const size_t capacity = input.ConsumeIntegralInRange<size_t>(0, n + 1);
  // The rows written, in storage made once (a row the input has no bytes for is 0, 0).
  static std::vector<double> x;
  static std::vector<double> y;
  x.assign(n, 0.0);
  y.assign(n, 0.0);
  for (size_t i = 0; i < n && input.remaining_bytes() > 0; ++i) {
    x[i] = input.ConsumeFloatingPointInRange<double>(-99999.0, kLargestWavelength);
    y[i] = input.ConsumeFloatingPointInRange<double>(-1e30, 1e30);
  }
  const std::string file = RelIrraCalFileBytes(colorTemp, RelIrraCalDateText(when), x, y);

  const RelIrraCalHeaderInfo header = RelIrraCalHeaderOf(file);
  Require(header.m_bIsRelIrraCal && header.m_bColorTempIsNumber);
  Require(Near(header.m_dColorTemp, colorTemp, 0.05));
  size_t count = 0;
  const CalibrationFileRows rows = RelIrraCalRowsOf(file, std::span<double>(wavelengths.data(), capacity),
                                                    std::span<double>(factors.data(), capacity), count);
  Require(static_cast<size_t>(rows.m_nRows) == n && rows.m_nNotNumbers == 0);
  Require(count == std::min(n, capacity));
  for (size_t i = 0; i < count; ++i) {
    Require(Near(wavelengths[i], x[i], 0.5e-10));
    Require(Near(factors[i], y[i], 0.5e-10));
  }
  return 0;
}
