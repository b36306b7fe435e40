#include "core/number_table_file.h"

#include <algorithm>
#include <limits>

#include "platform/base/atomic_file.h"
#include "platform/base/line_ends.h"
#include "platform/base/number_text.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"

namespace {

constexpr std::wstring_view kNumberCharacters = L"-+0123456789.Ee";

bool IsNumberCharacter(wchar_t c) { return kNumberCharacters.find(c) != std::wstring_view::npos; }

// Reads the table rows into `output`, stopping once it holds `maxValues` values (always a whole
// number of rows). With `rowsBeyond` the rows past that limit are counted into it (not kept).
void ReadRowsOf(std::string_view bytes, std::vector<double>& output, size_t numbersPerRow, std::wstring_view marker,
                size_t maxValues, size_t* rowsBeyond = nullptr) {
  const std::vector<std::string> lines = platform::SplitLines(bytes);

  auto line = lines.begin();
  while (line != lines.end() && platform::FromUtf8(*line).find(marker) == std::wstring::npos) ++line;
  if (line == lines.end()) return;  // no marker line: an empty table

  for (++line; line != lines.end(); ++line) {
    const bool full = maxValues - output.size() < numbersPerRow;
    if (full && !rowsBeyond) break;
    const std::vector<double> row = ReadRowNumbers(platform::FromUtf8(*line), numbersPerRow);
    if (row.size() != numbersPerRow) continue;
    if (full)
      ++*rowsBeyond;
    else
      output.insert(output.end(), row.begin(), row.end());
  }
}

bool ReadRows(const std::filesystem::path& path, std::vector<double>& output, size_t numbersPerRow,
              std::wstring_view marker, size_t maxValues) {
  const auto bytes = platform::ReadWholeFile(path);
  if (!bytes) return false;
  ReadRowsOf(*bytes, output, numbersPerRow, marker, maxValues);
  return true;
}

}  // namespace

std::optional<std::string> FormatNumberTable(std::span<const double> values, int numbersPerRow, int fieldWidth,
                                             int precision, std::wstring_view header,
                                             std::wstring_view separator) {
  if (numbersPerRow < 1 || fieldWidth < 0 || precision < 0) return std::nullopt;

  // The text as the program hands it to its text-mode stream; the LFs become CR LF below.
  std::wstring text;
  if (!header.empty()) {
    text += header;
    text += L"\r\n";
  }
  const std::wstring numberFormat = platform::FormatW(L"%%-%d.%df", fieldWidth, precision);
  const size_t perRow = static_cast<size_t>(numbersPerRow);
  std::wstring row;
  for (size_t i = 0; i < values.size(); ++i) {
    row += platform::FormatW(numberFormat, values[i]);
    if ((i + 1) % perRow == 0 && i >= 1) {
      row += L"\r\n";
      text += row;
      row.clear();
    } else {
      row += separator;
    }
  }
  return platform::ToTextModeLineEnds(platform::ToUtf8(text));
}

std::vector<double> ReadRowNumbers(std::wstring_view line, size_t maxCount) {
  std::vector<double> numbers;
  size_t i = 0;
  while (numbers.size() < maxCount) {
    const size_t start = i;
    while (i < line.size() && IsNumberCharacter(line[i])) ++i;
    if (i == start) break;
    numbers.push_back(platform::ParseNumberPrefix(line.substr(start, i - start)).value_or(0.0));
    while (i < line.size() && !IsNumberCharacter(line[i])) ++i;
  }
  return numbers;
}

bool ReadNumberTable(const std::filesystem::path& path, std::vector<double>& output, int numbersPerRow,
                     std::wstring_view marker) {
  if (numbersPerRow < 1) return false;
  std::vector<double> values;
  if (!ReadRows(path, values, static_cast<size_t>(numbersPerRow), marker, std::numeric_limits<size_t>::max()))
    return false;
  output.insert(output.end(), values.begin(), values.end());
  return true;
}

std::vector<double> NumberTableValues(std::string_view fileBytes, int numbersPerRow, std::wstring_view marker) {
  std::vector<double> values;
  if (numbersPerRow >= 1)
    ReadRowsOf(fileBytes, values, static_cast<size_t>(numbersPerRow), marker, std::numeric_limits<size_t>::max());
  return values;
}

size_t XYTableOf(std::string_view fileBytes, std::span<double> x, std::span<double> y, size_t& count,
                 std::wstring_view marker) {
  constexpr size_t kNumbersPerPair = 2;
  const size_t capacity = std::min(x.size(), y.size());
  std::vector<double> values;
  size_t beyond = 0;
  ReadRowsOf(fileBytes, values, kNumbersPerPair, marker, capacity * kNumbersPerPair, &beyond);
  count = values.size() / kNumbersPerPair;
  for (size_t i = 0; i < count; ++i) {
    x[i] = values[kNumbersPerPair * i];
    y[i] = values[kNumbersPerPair * i + 1];
  }
  return count + beyond;
}

bool ReadXYTable(const std::filesystem::path& path, std::span<double> x, std::span<double> y, size_t& count,
                 int numbersPerRow, std::wstring_view marker) {
  constexpr int kNumbersPerPair = 2;
  if (numbersPerRow != kNumbersPerPair) return false;
  const size_t capacity = std::min(x.size(), y.size());
  std::vector<double> values;
  if (!ReadRows(path, values, kNumbersPerPair, marker, capacity * kNumbersPerPair)) return false;
  count = values.size() / kNumbersPerPair;
  for (size_t i = 0; i < count; ++i) {
    x[i] = values[kNumbersPerPair * i];
    y[i] = values[kNumbersPerPair * i + 1];
  }
  return true;
}
