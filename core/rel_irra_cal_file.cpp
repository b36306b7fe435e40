#include "core/rel_irra_cal_file.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "core/ini_file.h"
#include "core/number_table_file.h"
#include "platform/base/atomic_file.h"
#include "platform/base/number_text.h"
#include "platform/base/profile.h"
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

namespace {

std::vector<double> Interleaved(std::span<const double> wavelengths, std::span<const double> factors) {
  const size_t rows = std::min(wavelengths.size(), factors.size());
  std::vector<double> values;
  values.reserve(rows * kNumbersPerRow);
  for (size_t i = 0; i < rows; ++i) {
    values.push_back(wavelengths[i]);
    values.push_back(factors[i]);
  }
  return values;
}

// The header values as the INI accessor reads them: none when missing, cut to 255 characters.
constexpr size_t kMaxValueLength = 255;
struct HeaderValues {
  std::optional<std::wstring> colorTemp;
  std::optional<std::wstring> dataType;
};
HeaderValues HeaderValuesOf(std::string_view fileBytes) {
  constexpr std::wstring_view kKeys[] = {kRelIrraCalColorTempKey, kRelIrraCalDataTypeKey};
  std::optional<std::wstring> values[std::size(kKeys)];
  platform::FindProfileValues(fileBytes, kRelIrraCalSection, kKeys, values);
  for (std::optional<std::wstring>& value : values)
    if (value && value->size() > kMaxValueLength) value->resize(kMaxValueLength);
  return {std::move(values[0]), std::move(values[1])};
}

}  // namespace

std::string RelIrraCalFileBytes(double colorTempK, std::wstring_view dateText, std::span<const double> wavelengths,
                                std::span<const double> factors) {
  // The layout's numbers are all valid, so the table always has its bytes.
  return FormatNumberTable(Interleaved(wavelengths, factors), kNumbersPerRow, kFieldWidth, kDecimals,
                           RelIrraCalHeader(colorTempK, dateText), kSeparator)
      .value_or(std::string());
}

bool WriteRelIrraCalFile(const std::filesystem::path& path, double colorTempK, std::wstring_view dateText,
                         std::span<const double> wavelengths, std::span<const double> factors) {
  CIniFile writer(path, true);
  if (!writer.SetPrecision(kDecimals)) return false;
  return writer.WriteNumberTable(path, kNumbersPerRow, kFieldWidth, RelIrraCalHeader(colorTempK, dateText), kSeparator,
                                 Interleaved(wavelengths, factors));
}

RelIrraCalHeaderInfo RelIrraCalHeaderOf(std::string_view fileBytes) {
  RelIrraCalHeaderInfo info;
  const HeaderValues values = HeaderValuesOf(fileBytes);
  if (values.colorTemp) {
    info.m_strColorTempText = *values.colorTemp;
    const std::optional<double> temperature = platform::ParseNumberPrefix(*values.colorTemp);
    info.m_bColorTempIsNumber = temperature.has_value();
    if (temperature) info.m_dColorTemp = *temperature;
  }
  info.m_bIsRelIrraCal = platform::EqualsNoCase(values.dataType.value_or(L""), kRelIrraCalDataType);
  return info;
}

RelIrraCalHeaderInfo ReadRelIrraCalHeader(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = platform::ReadWholeFile(path);
  return bytes ? RelIrraCalHeaderOf(*bytes) : RelIrraCalHeaderInfo{};
}

size_t RelIrraCalRowsOf(std::string_view fileBytes, std::span<double> wavelengths, std::span<double> factors,
                        size_t& count) {
  return XYTableOf(fileBytes, wavelengths, factors, count, kRowMarker);
}

bool ReadRelIrraCalRows(const std::filesystem::path& path, std::span<double> wavelengths, std::span<double> factors,
                        size_t& count) {
  return ReadXYTable(path, wavelengths, factors, count, kNumbersPerRow, kRowMarker);
}
