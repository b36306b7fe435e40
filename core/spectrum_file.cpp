#include "core/spectrum_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "platform/base/gbk_codec.h"
#include "platform/base/line_ends.h"
#include "platform/base/number_text.h"
#include "platform/base/wformat.h"

namespace {

constexpr int kMaxDecimals = 60;

constexpr std::string_view kSpectrumDataMarkerBytes = "[DATA]";
constexpr std::string_view kSpectrumEndMarkerBytes = "[END]";

// Asked of every character of a point line: a character above ',' (every digit, sign and point)
// is decided with one comparison.
bool IsFieldSeparator(wchar_t c) {
  return c <= L',' && (c == L' ' || c == L'\t' || c == L',');
}

// Whether a field beginning with this character can be a number: a digit, a sign or a point.
bool CanBeginNumber(wchar_t c) {
  return (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
}

// Calls `onField` for every field of the line until it returns false; false when it stopped.
template <typename Char, typename OnField>
bool ForEachField(std::basic_string_view<Char> line, OnField onField) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsFieldSeparator(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsFieldSeparator(line[i])) ++i;
    if (i > start && !onField(line.substr(start, i - start))) return false;
  }
  return true;
}

// Appends "%.<decimals>f" of the value as FormatW writes it: "-" for a negative value that does
// not show as zero ("0.000" for -0.0004 and -0.0), and "nan", "inf" and "-inf" for the values
// that are not finite.
void AppendFixed(std::string& out, double value, int decimals) {
  if (std::isnan(value)) {
    out += "nan";
    return;
  }
  const double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) {
    out += std::signbit(value) ? "-inf" : "inf";
    return;
  }
  // The longest is DBL_MAX: 309 digits, the point and kMaxDecimals decimals.
  char buffer[320 + kMaxDecimals];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
  if (ec != std::errc()) {
    out += '0';
    return;
  }
  if (std::signbit(value) && !platform::ShowsZero(std::string_view(buffer, static_cast<size_t>(ptr - buffer)))) out += '-';
  out.append(buffer, ptr);
}

// The lines of PointLineFormat(decimals, xDecimals) for the first min(x.size(), y.size()) points,
// with `lineEnd` for its "\n".
void AppendPointLines(std::string& out, std::span<const double> x, std::span<const double> y, int decimals,
                      int xDecimals, std::string_view lineEnd) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  xDecimals = std::clamp(xDecimals, 0, kMaxDecimals);
  const size_t n = std::min(x.size(), y.size());
  out.reserve(out.size() + n * (12 + static_cast<size_t>(decimals + xDecimals) + lineEnd.size()));
  for (size_t i = 0; i < n; ++i) {
    AppendFixed(out, x[i], xDecimals);
    out += '\t';
    AppendFixed(out, y[i], decimals);
    out += lineEnd;
  }
}

template <typename Char>
std::optional<std::array<double, 2>> PointOfLine(std::basic_string_view<Char> line) {
  // ParseNumberLine's rule without its list, in one walk over the line: every point line of a
  // file passes here. A field that is a short decimal is read where it stands; any other field
  // goes to the general parser whole. A third field already means no point.
  std::array<double, 2> point{};
  size_t count = 0;
  const Char* p = line.data();
  const Char* const end = p + line.size();
  for (;;) {
    while (p != end && IsFieldSeparator(*p)) ++p;
    if (p == end) break;
    if (count == point.size()) return std::nullopt;
    double value = 0.0;
    const Char* const field = p;
    const bool isShort = platform::ReadShortNumber(p, end, value);
    if (!isShort || (p != end && !IsFieldSeparator(*p))) {
      // Fields that are no number whatever follows need no general parse: one that cannot
      // begin a number, and a complete mantissa followed by anything but an exponent.
      if (isShort ? *p != Char('e') && *p != Char('E') : !CanBeginNumber(*field)) return std::nullopt;
      p = field;
      while (p != end && !IsFieldSeparator(*p)) ++p;
      const std::optional<double> parsed =
          platform::ParseNumber(std::basic_string_view<Char>(field, static_cast<size_t>(p - field)));
      if (!parsed) return std::nullopt;
      value = *parsed;
    }
    point[count++] = value;
  }
  if (count != point.size()) return std::nullopt;
  return point;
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
  std::string lines;
  AppendPointLines(lines, x, y, decimals, xDecimals, "\n");
  return std::wstring(lines.begin(), lines.end());
}

std::string SpectrumFileBytes(std::wstring_view header, std::span<const double> x, std::span<const double> y,
                              int decimals, bool withHeader, int xDecimals) {
  // The point lines and "[END]" are ASCII, so only the header needs the code page; GBK encodes
  // each character by itself, so the parts can be encoded apart.
  std::string bytes;
  if (withHeader) bytes = ReportFileBytes(header);
  AppendPointLines(bytes, x, y, decimals, xDecimals, "\r\n");
  if (withHeader) bytes += kSpectrumEndMarkerBytes;
  return bytes;
}

std::string ReportFileBytes(std::wstring_view text) {
  // GBK never uses the byte 0x0A inside a character, so the line ends can be widened first.
  return platform::EncodeGbk(platform::ToTextModeLineEnds(text));
}

bool IsAsciiLine(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsAsciiText(std::wstring_view text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x80; });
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

std::optional<std::array<double, 2>> ParsePointLine(std::wstring_view line) { return PointOfLine(line); }

std::optional<std::array<double, 2>> ParsePointLine(std::string_view bytes) { return PointOfLine(bytes); }

bool HasDataMarker(std::string_view bytes) { return bytes.find(kSpectrumDataMarkerBytes) != std::string_view::npos; }

bool HasDataMarker(std::wstring_view line) {
  return line.find(kSpectrumDataMarker) != std::wstring_view::npos;
}

SpectrumTypeNameBytes::SpectrumTypeNameBytes(const SpectrumTypeNames& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    const std::wstring& name = names[i];
    if (IsAsciiText(name)) m_bytes.append(name.begin(), name.end());
    m_ends[i + 1] = m_bytes.size();
  }
}

std::string_view SpectrumTypeNameBytes::Name(size_t code) const {
  return std::string_view(m_bytes).substr(m_ends[code], m_ends[code + 1] - m_ends[code]);
}

namespace {

std::wstring_view NameOf(const SpectrumTypeNames& names, size_t code) { return names[code]; }
std::string_view NameOf(const SpectrumTypeNameBytes& names, size_t code) { return names.Name(code); }

template <typename Line, typename Names>
std::optional<SpectrumDataType> FindTypeNameIn(Line line, const Names& names) {
  // Every line of a header asks all the names: one test leaves out the empty names and those
  // longer than the line, which cannot be in it.
  for (size_t code = 0; code < static_cast<size_t>(SPECTRUM_DATA_TYPE_COUNT); ++code) {
    const auto name = NameOf(names, code);
    if (name.size() - 1 < line.size() && line.find(name) != Line::npos) return static_cast<SpectrumDataType>(code);
  }
  return std::nullopt;
}

template <typename Line, typename Names>
bool ScanHeaderLine(Line line, size_t index, const Names& names, std::optional<SpectrumDataType> expected,
                    SpectrumHeaderScan& scan) {
  if (HasDataMarker(line)) {
    scan.m_bDataMarker = true;
    scan.m_nDataLine = index;
    return false;
  }
  const std::optional<SpectrumDataType> named = FindTypeNameIn(line, names);
  if (!named) return true;
  scan.m_namedType = named;
  if (!expected) return true;
  scan.m_bOtherType = *named != *expected;
  return false;
}

}  // namespace

std::optional<SpectrumDataType> FindTypeName(std::wstring_view line, const SpectrumTypeNames& names) {
  return FindTypeNameIn(line, names);
}

bool ScanSpectrumHeaderLine(std::wstring_view line, size_t index, const SpectrumTypeNames& names,
                            std::optional<SpectrumDataType> expected, SpectrumHeaderScan& scan) {
  return ScanHeaderLine(line, index, names, expected, scan);
}

bool ScanSpectrumHeaderLine(std::string_view asciiLine, size_t index, const SpectrumTypeNameBytes& names,
                            std::optional<SpectrumDataType> expected, SpectrumHeaderScan& scan) {
  return ScanHeaderLine(asciiLine, index, names, expected, scan);
}

SpectrumHeaderScan ScanSpectrumHeader(std::span<const std::wstring> lines, const SpectrumTypeNames& names,
                                      std::optional<SpectrumDataType> expected) {
  SpectrumHeaderScan scan;
  const size_t count = std::min(lines.size(), static_cast<size_t>(SPECTRUM_HEADER_SCAN_LINES));
  for (size_t i = 0; i < count && ScanSpectrumHeaderLine(lines[i], i, names, expected, scan); ++i) {
  }
  return scan;
}
