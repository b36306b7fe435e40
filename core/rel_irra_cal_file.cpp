/*
 * Writes and reads relative irradiance calibration files: an INI-style header with DataType,
 * ColorTemp and Date, then a [DATA] section of wavelength and factor rows. For writing, the two
 * arrays are interleaved into pairs and handed either to the number-table formatter, which returns
 * bytes, or to the INI writer, which writes the file. For reading, the header keys are looked up
 * in the raw bytes, and the rows after the [DATA] marker are parsed into the caller's spans. Each
 * row that is not two numbers is tallied instead of stored. The path-based readers load the whole
 * file and then call the byte-based ones.
 */
#include "core/rel_irra_cal_file.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "core/ini_file.h"
#include "core/number_table_file.h"
#include "platform/base/atomic_file.h"
#include "platform/base/line_ends.h"
#include "platform/base/number_text.h"
#include "platform/base/profile.h"
#include "platform/base/text_compare.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"

namespace {

// The row layout: wavelength and factor, each left-aligned in 18 characters with 10 decimals,
// nothing between them.
constexpr int kNumbersPerRow = 2;
constexpr size_t kRowNumbers = kNumbersPerRow;
constexpr int kFieldWidth = 18;
constexpr int kDecimals = 10;
constexpr std::wstring_view kSeparator = L"";

// std::tm counts years from 1900 and months from 0, hence the +1900 and +1 in RelIrraCalDateText.
constexpr int kTmBaseYear = 1900;

// How much of a row that is not two numbers a message quotes.
constexpr size_t kShownRowLength = 40;

// Strips spaces and tabs at both ends; an empty or all-blank line gives an empty view, e.g. "
// [DATA]\t" gives "[DATA]".
std::string_view Trimmed(std::string_view line) {
  constexpr std::string_view kBlanks = " \t";
  const size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

// A line of the header's own form: a section or a key.
bool IsHeaderLine(std::string_view line) {
  // Needs a non-empty line because of front(); the row loop checks for emptiness before calling
  // this.
  return line.front() == '[' || line.find('=') != std::string_view::npos;
}

}  // namespace

std::wstring RelIrraCalHeader(double colorTempK, std::wstring_view dateText) {
  // ColorTemp is written with one decimal, so 2856 becomes "2856.0".
  return platform::FormatW(L"[HEADER]\nDataType=REL_IRRA_CAL\nColorTemp=%.1f\nDate=%s\n[DATA]", colorTempK, dateText);
}

std::wstring RelIrraCalDateText(const std::tm& localTime) {
  // Zero-padded fields give "YYYY-MM-DD hh:mm:ss".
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

// Pairs only up to the shorter array: 3 wavelengths and 2 factors give w0, f0, w1, f1, and the
// third wavelength is dropped.
std::vector<double> Interleaved(std::span<const double> wavelengths, std::span<const double> factors) {
  const size_t rows = std::min(wavelengths.size(), factors.size());
  std::vector<double> values;
  values.reserve(rows * kRowNumbers);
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
  // Values come back in kKeys order, so values[0] is the colour temperature and values[1] the data
  // type.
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
  // A failed precision setting returns false before anything is written.
  if (!writer.SetPrecision(kDecimals)) return false;
  return writer.WriteNumberTable(path, kNumbersPerRow, kFieldWidth, RelIrraCalHeader(colorTempK, dateText), kSeparator,
                                 Interleaved(wavelengths, factors));
}

RelIrraCalHeaderInfo RelIrraCalHeaderOf(std::string_view fileBytes) {
  RelIrraCalHeaderInfo info;
  const HeaderValues values = HeaderValuesOf(fileBytes);
  if (values.colorTemp) {
    // The raw text is kept even when it does not parse, and m_dColorTemp changes only when a
    // number prefix is read.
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
  // An unreadable file gives the default header info.
  return bytes ? RelIrraCalHeaderOf(*bytes) : RelIrraCalHeaderInfo{};
}

CalibrationFileRows RelIrraCalRowsOf(std::string_view fileBytes, std::span<double> wavelengths,
                                     std::span<double> factors, size_t& count) {
  const std::vector<std::string> lines = platform::SplitLines(fileBytes);
  const auto isData = [](std::string_view line) {
    return platform::EqualsNoCase(platform::FromUtf8(Trimmed(line)), L"[DATA]");
  };
  const auto marker = std::find_if(lines.begin(), lines.end(), isData);
  const bool marked = marker != lines.end();
  // Rows start after the [DATA] marker; without one, the first line is skipped and later section
  // or key lines are passed over.
  auto line = marked ? marker + 1 : (lines.empty() ? lines.end() : lines.begin() + 1);
  // Rows beyond this capacity still count in m_nRows but are not stored, so m_nRows can exceed
  // count.
  const size_t capacity = std::min(wavelengths.size(), factors.size());
  CalibrationFileRows tally;
  count = 0;
  // Counts every non-blank data line from 1, malformed ones included, so m_nFirstNotNumber is a
  // position among data lines.
  int dataRow = 0;
  for (; line != lines.end(); ++line) {
    const std::string_view text = Trimmed(*line);
    if (text.empty() || (!marked && IsHeaderLine(text))) continue;
    ++dataRow;
    // A third number would be a row of another table: not two numbers either.
    const std::vector<double> numbers = ReadRowNumbers(std::string_view(*line), kRowNumbers + 1);
    if (numbers.size() != kRowNumbers) {
      // The post-increment lets only the first bad row record its position and its first 40
      // trimmed characters.
      if (tally.m_nNotNumbers++ == 0) {
        tally.m_nFirstNotNumber = dataRow;
        tally.m_strFirstNotNumber = platform::FromUtf8(text.substr(0, kShownRowLength));
      }
      continue;
    }
    ++tally.m_nRows;
    if (count == capacity) continue;
    wavelengths[count] = numbers[0];
    factors[count] = numbers[1];
    ++count;
  }
  return tally;
}

bool ReadRelIrraCalRows(const std::filesystem::path& path, std::span<double> wavelengths, std::span<double> factors,
                        size_t& count) {
  const std::optional<std::string> bytes = platform::ReadWholeFile(path);
  if (!bytes) return false;
  (void)RelIrraCalRowsOf(*bytes, wavelengths, factors, count);
  return true;
}
