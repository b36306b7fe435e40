// The numeric-table reader on any file bytes, any row width and marker, and the write-then-read
// property: a table written with any width, precision and separator reads back as its values
// rounded to that precision.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_table_file.h"
#include "fuzz/fuzz_input.h"
#include "platform/base/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // One case per input, the input's choice (each input reaches only its own case's code).
  const int choice = input.ConsumeIntegralInRange<int>(0, 2);
  const int numbersPerRow = input.ConsumeIntegralInRange<int>(0, 8);
  const int fieldWidth = input.ConsumeIntegralInRange<int>(0, 24);
  const int precision = input.ConsumeIntegralInRange<int>(0, 12);
  static const wchar_t* const kSeparators[] = {L"\t", L" ", L",", L"  ", L";"};
  const wchar_t* separator = kSeparators[input.ConsumeIntegralInRange<size_t>(0, 4)];
  const std::wstring marker = platform::FromUtf8(input.ConsumeRandomLengthString(12));
  std::vector<double> values(input.ConsumeIntegralInRange<size_t>(0, 40));
  for (double& value : values) value = input.ConsumeFloatingPointInRange<double>(-1e6, 1e6);
  const std::string file = input.ConsumeRemainingBytesAsString();

  if (choice == 0) {
    const std::vector<double> read = NumberTableValues(file, numbersPerRow, marker);
    if (numbersPerRow >= 1)
      Require(read.size() % static_cast<size_t>(numbersPerRow) == 0);
    else
      Require(read.empty());
    return 0;
  }
  if (choice == 1) {
    (void)ReadRowNumbers(std::string_view(file), 16);
    return 0;
  }

  // Write then read: the header is the marker line, so the table starts right after it. With
  // one number per row the first row holds two values, which a reader of one per row cannot
  // tell apart, so the property is for two and more.
  if (numbersPerRow < 2) return 0;
  const auto bytes = FormatNumberTable(values, numbersPerRow, fieldWidth, precision, L"[Table]", separator);
  Require(bytes.has_value());
  const std::vector<double> back = NumberTableValues(*bytes, numbersPerRow, L"[Table]");
  // Rows are written complete only.
  Require(back.size() <= values.size());
  const double tolerance = 0.5 * std::pow(10.0, -precision) * (1.0 + 1e-9) + 1e-9;
  for (size_t i = 0; i < back.size(); ++i) Require(std::fabs(back[i] - values[i]) <= tolerance);
  Require(back.size() == values.size() / static_cast<size_t>(numbersPerRow) * static_cast<size_t>(numbersPerRow));
  return 0;
}
