#include "core/spectrum_file.h"

#include <algorithm>

#include "platform/base/gbk_codec.h"
#include "platform/base/line_ends.h"
#include "platform/base/number_text.h"
#include "platform/base/wformat.h"

namespace {

constexpr int kMaxDecimals = 60;

bool IsFieldSeparator(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L',';
}

// Calls `onField` for every field of the line until it returns false; false when it stopped.
template <typename OnField>
bool ForEachField(std::wstring_view line, OnField onField) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsFieldSeparator(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsFieldSeparator(line[i])) ++i;
    if (i > start && !onField(line.substr(start, i - start))) return false;
  }
  return true;
}

}  // namespace

int SaveDecimalsOf(SpectrumDataType type) {
  switch (type) {
    case SpectrumDataType::Transmissivity:
    case SpectrumDataType::Absorbance:
    case SpectrumDataType::Reflectivity:
    case SpectrumDataType::AbsIrradiance:
    case SpectrumDataType::RelIrradiance:
    case SpectrumDataType::StandardLamp:
    case SpectrumDataType::WhiteBoard:
    case SpectrumDataType::Raman:
      return 3;
    case SpectrumDataType::CalibrationResult:
      return 10;
    default:
      return 1;
  }
}

std::wstring PointLineFormat(int decimals, int xDecimals) {
  return platform::FormatW(L"%%.%df\t%%.%df\n", std::clamp(xDecimals, 0, kMaxDecimals),
                           std::clamp(decimals, 0, kMaxDecimals));
}

std::wstring FormatPointLines(std::span<const double> x, std::span<const double> y, int decimals, int xDecimals) {
  const std::wstring format = PointLineFormat(decimals, xDecimals);
  const size_t n = std::min(x.size(), y.size());
  std::wstring text;
  text.reserve(n * 24);
  for (size_t i = 0; i < n; ++i) text += platform::FormatW(format, x[i], y[i]);
  return text;
}

std::string SpectrumFileBytes(std::wstring_view header, std::span<const double> x, std::span<const double> y,
                              int decimals, bool withHeader, int xDecimals) {
  std::wstring text;
  if (withHeader) text += header;
  text += FormatPointLines(x, y, decimals, xDecimals);
  if (withHeader) text += kSpectrumEndMarker;
  return ReportFileBytes(text);
}

std::string ReportFileBytes(std::wstring_view text) {
  // GBK never uses the byte 0x0A inside a character, so the line ends can be widened first.
  return platform::EncodeGbk(platform::ToTextModeLineEnds(text));
}

bool IsAsciiLine(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::wstring DecodeFileLine(std::string_view bytes) {
  std::wstring line;
  DecodeFileLine(bytes, line);
  return line;
}

void DecodeFileLine(std::string_view bytes, std::wstring& line) {
  // Point lines are plain ASCII; only header lines need the code page.
  if (IsAsciiLine(bytes))
    line.assign(bytes.begin(), bytes.end());
  else
    line = platform::DecodeGbk(bytes);
}

std::vector<double> ParseNumberLine(std::wstring_view line) {
  std::vector<double> numbers;
  const bool allNumbers = ForEachField(line, [&numbers](std::wstring_view field) {
    const std::optional<double> value = platform::ParseNumber(field);
    if (value) numbers.push_back(*value);
    return value.has_value();
  });
  if (!allNumbers) numbers.clear();
  return numbers;
}

std::optional<std::array<double, 2>> ParsePointLine(std::wstring_view line) {
  // ParseNumberLine's rule without its list: every point line of a file passes here.
  std::array<double, 2> point{};
  size_t count = 0;
  const bool allNumbers = ForEachField(line, [&](std::wstring_view field) {
    const std::optional<double> value = platform::ParseNumber(field);
    if (!value) return false;
    if (count < point.size()) point[count] = *value;
    ++count;
    return true;
  });
  if (!allNumbers || count != point.size()) return std::nullopt;
  return point;
}

bool HasDataMarker(std::wstring_view line) {
  return line.find(kSpectrumDataMarker) != std::wstring_view::npos;
}

std::optional<SpectrumDataType> FindTypeName(std::wstring_view line, const SpectrumTypeNames& names) {
  for (int code = 0; code < SPECTRUM_DATA_TYPE_COUNT; ++code) {
    const std::wstring& name = names[code];
    if (!name.empty() && line.find(name) != std::wstring_view::npos) return static_cast<SpectrumDataType>(code);
  }
  return std::nullopt;
}

SpectrumHeaderScan ScanSpectrumHeader(std::span<const std::wstring> lines, const SpectrumTypeNames& names,
                                      std::optional<SpectrumDataType> expected) {
  SpectrumHeaderScan scan;
  const size_t count = std::min(lines.size(), static_cast<size_t>(SPECTRUM_HEADER_SCAN_LINES));
  for (size_t i = 0; i < count; ++i) {
    if (HasDataMarker(lines[i])) {
      scan.m_bDataMarker = true;
      break;
    }
    const std::optional<SpectrumDataType> named = FindTypeName(lines[i], names);
    if (!named) continue;
    scan.m_namedType = named;
    if (expected) {
      scan.m_bOtherType = *named != *expected;
      break;
    }
  }
  return scan;
}
