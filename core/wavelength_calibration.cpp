/*
 * Carries the wavelength-calibration dialog's device work. Reading formats the four coefficients
 * and the date into one readout text. Parsing turns the four edit texts into numbers and stops at
 * the first bad one. Writing copies the date into a zeroed fixed buffer, then passes it to the
 * library with the coefficients.
 */
#include "core/wavelength_calibration.h"

#include <array>
#include <cstdio>

#include "core/spectrometer.h"
#include "platform/base/number_text.h"
#include "platform/base/wformat.h"

namespace {

// The coefficients print with thirteen decimals on lines split by CR LF, and the date text fills
// the last %s.
constexpr std::wstring_view kReadoutFormat = L"C0:  %.13f\r\nC1:  %.13f\r\nC2:  %.13f\r\nC3:  %.13f\r\nDate:  %s";
// The date buffer handed to the library is zeroed and of this size.
constexpr std::size_t kDateBufferSize = 64;

}  // namespace

CalibrationReadout ReadWavelengthCalibration(const CSpectrometer& connection) {
  std::array<double, kCalibrationCoefficients> c{};
  std::wstring date;
  if (!connection.ReadCalibration(c, date)) return {false, std::wstring(kReadCalibrationFailText)};
  return {true, platform::FormatW(kReadoutFormat, c[0], c[1], c[2], c[3], date)};
}

CalibrationEdits ParseCalibrationEdits(std::span<const std::wstring, kCalibrationCoefficients> texts) {
  CalibrationEdits edits;
  for (int i = 0; i < kCalibrationCoefficients; ++i) {
    const std::optional<double> value = platform::ParseNumber(texts[static_cast<std::size_t>(i)]);
    if (!value) {
      // Later coefficients are left at zero from the value-initialised array.
      edits.invalidIndex = i;
      return edits;
    }
    edits.coefficients[static_cast<std::size_t>(i)] = *value;
  }
  return edits;
}

std::string CalibrationDateText(std::chrono::year_month_day day) {
  // Month and day are padded to two digits, and snprintf stops at the buffer's end while keeping a
  // NUL.
  char text[kDateBufferSize] = {};
  std::snprintf(text, sizeof text, "%d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return text;
}

std::chrono::year_month_day TodayUtc() {
  return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
}

bool WriteWavelengthCalibration(const CSpectrometer& connection, const CalibrationCoefficients& coefficients,
                                const std::string& date) {
  // The library reads the date up to its NUL from a zeroed buffer.
  std::array<char, kDateBufferSize> buffer{};
  // At most size minus one bytes are copied, so the last byte stays NUL even for a longer date.
  date.copy(buffer.data(), buffer.size() - 1);
  return SPSetCalData(connection.GetHandle(), coefficients.data(), buffer.data()) != 0;
}

bool IsCalibrationWriteShown(UiLanguage language) {
  return language == UiLanguage::TraditionalChinese;
}
