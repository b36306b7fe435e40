#include "core/rel_irra_cal_file.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/ini_file.h"
#include "core/number_table_file.h"
#include "platform/base/text_compare.h"
#include "platform/base/wformat.h"

namespace {

// The row layout: wavelength and factor, each left-aligned in 18 characters with 10 decimals,
// nothing between them.
constexpr int kNumbersPerRow = 2;
constexpr int kFieldWidth = 18;
constexpr int kDecimals = 10;
constexpr std::wstring_view kSeparator = L"";
// The rows start after the first line (an empty marker is found in every line); the header's
// own lines hold no number at their start, so they give no rows.
constexpr std::wstring_view kRowMarker = L"";

constexpr int kTmBaseYear = 1900;

}  // namespace

std::wstring RelIrraCalHeader(double colorTempK, std::wstring_view dateText) {
  return platform::FormatW(L"[HEADER]\nDataType=REL_IRRA_CAL\nColorTemp=%.1f\nDate=%s\n[DATA]", colorTempK, dateText);
}

std::wstring RelIrraCalDateText(const std::tm& localTime) {
  return platform::FormatW(L"%d-%02d-%02d %02d:%02d:%02d", localTime.tm_year + kTmBaseYear, localTime.tm_mon + 1,
                           localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
}

std::wstring CurrentRelIrraCalDateText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return RelIrraCalDateText(local);
}

bool WriteRelIrraCalFile(const std::filesystem::path& path, double colorTempK, std::wstring_view dateText,
                         std::span<const double> wavelengths, std::span<const double> factors) {
  const size_t rows = std::min(wavelengths.size(), factors.size());
  std::vector<double> values;
  values.reserve(rows * kNumbersPerRow);
  for (size_t i = 0; i < rows; ++i) {
    values.push_back(wavelengths[i]);
    values.push_back(factors[i]);
  }
  CIniFile writer(path, true);
  if (!writer.SetPrecision(kDecimals)) return false;
  return writer.WriteNumberTable(path, kNumbersPerRow, kFieldWidth, RelIrraCalHeader(colorTempK, dateText), kSeparator,
                                 values);
}

RelIrraCalHeaderInfo ReadRelIrraCalHeader(const std::filesystem::path& path) {
  CIniFile reader(path, false);
  RelIrraCalHeaderInfo info;
  std::wstring dataType;
  // Reads report only the length of what they read; a missing key simply gives its default.
  (void)reader.ExchangeDouble(kRelIrraCalSection, kRelIrraCalColorTempKey, info.m_dColorTemp,
                              kRelIrraCalDefaultColorTempK);
  (void)reader.ExchangeString(kRelIrraCalSection, kRelIrraCalDataTypeKey, dataType, L"");
  info.m_bIsRelIrraCal = platform::EqualsNoCase(dataType, kRelIrraCalDataType);
  return info;
}

bool ReadRelIrraCalRows(const std::filesystem::path& path, std::span<double> wavelengths, std::span<double> factors,
                        size_t& count) {
  return ReadXYTable(path, wavelengths, factors, count, kNumbersPerRow, kRowMarker);
}
