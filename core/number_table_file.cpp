#include "core/number_table_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/base/atomic_file.h"
#include "platform/base/line_ends.h"
#include "platform/base/number_text.h"
#include "platform/base/utf8.h"

namespace {

// The characters of a number text, "-+0123456789.Ee", as bits over the codes from '+' on: each
// character of a row is asked, so the test is one range check and one bit.
constexpr std::uint64_t NumberCharacterBits() {
  std::uint64_t bits = 0;
  for (const char c : std::string_view("-+0123456789.Ee")) bits |= std::uint64_t{1} << (c - '+');
  return bits;
}
constexpr std::uint64_t kNumberCharacterBits = NumberCharacterBits();

template <typename Char>
bool IsNumberCharacter(Char c) {
  const std::uint32_t offset = static_cast<std::uint32_t>(c) - std::uint32_t{'+'};
  return offset < 64 && ((kNumberCharacterBits >> offset) & 1u) != 0;
}

// Appends the numbers ReadRowNumbers takes from the line. A run that begins with a short decimal
// not followed by an exponent is that decimal, read in place; any other run goes to the general
// conversion. A byte line gives what its decoded text gives: the number characters are ASCII,
// and no other character decodes from an ASCII byte.
template <typename Char>
void AppendRowNumbers(std::basic_string_view<Char> line, size_t maxCount, std::vector<double>& numbers) {
  const Char* p = line.data();
  const Char* const end = p + line.size();
  for (size_t taken = 0; taken < maxCount; ++taken) {
    const Char* const run = p;
    while (p != end && IsNumberCharacter(*p)) ++p;
    if (p == run) break;
    double value = 0.0;
    const Char* q = run;
    if (!platform::ReadShortNumber(q, p, value) || (q != p && (*q == Char('e') || *q == Char('E')))) {
      const std::basic_string_view<Char> text(run, static_cast<size_t>(p - run));
      value = platform::ParseNumberPrefix(text).value_or(0.0);
    }
    numbers.push_back(value);
    while (p != end && !IsNumberCharacter(*p)) ++p;
  }
}

// The next line of the bytes at `p` as SplitLines gives it (up to LF, the CRs before it left
// out); false when no bytes are left.
bool NextLine(const char*& p, const char* end, std::string_view& line) {
  if (p == end) return false;
  const char* const start = p;
  const char* const lineFeed = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
  const char* stop = lineFeed ? lineFeed : end;
  p = lineFeed ? lineFeed + 1 : end;
  while (stop != start && stop[-1] == '\r') --stop;
  line = std::string_view(start, static_cast<size_t>(stop - start));
  return true;
}

// The bytes a line holds where its decoded text holds the marker: the marker's UTF-8 form, when
// each of its characters decodes only from its own bytes, which a byte that begins a character
// always starts anew. None for a marker with U+FFFD, which decoding also gives for bad bytes, or
// with a code that is no character: the lines are then decoded to be searched.
std::optional<std::string> MarkerBytes(std::wstring_view marker) {
  constexpr std::uint32_t kReplacement = 0xFFFD;
  for (const wchar_t c : marker) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code == kReplacement || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  }
  return platform::ToUtf8(marker);
}

// Reads the table rows into `output`, stopping once it holds `maxValues` values (always a whole
// number of rows).
void ReadRowsOf(std::string_view bytes, std::vector<double>& output, size_t numbersPerRow, std::wstring_view marker,
                size_t maxValues) {
  const std::optional<std::string> markerBytes = MarkerBytes(marker);
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  std::string_view line;
  bool found = false;
  while (!found && NextLine(p, end, line))
    found = markerBytes ? line.find(*markerBytes) != std::string_view::npos
                        : platform::FromUtf8(line).find(marker) != std::wstring::npos;
  if (!found) return;  // no marker line: an empty table

  while (NextLine(p, end, line)) {
    const bool full = maxValues - output.size() < numbersPerRow;
    if (full) break;
    // The row is read onto the end of the output and taken back unless it is a whole row that
    // fits.
    const size_t before = output.size();
    AppendRowNumbers(line, numbersPerRow, output);
    const bool whole = output.size() - before == numbersPerRow;
    if (!whole) output.resize(before);
  }
}

bool ReadRows(const std::filesystem::path& path, std::vector<double>& output, size_t numbersPerRow,
              std::wstring_view marker, size_t maxValues) {
  const auto bytes = platform::ReadWholeFile(path);
  if (!bytes) return false;
  ReadRowsOf(*bytes, output, numbersPerRow, marker, maxValues);
  return true;
}

// Appends "%-<width>.<precision>f" of the value as FormatW writes it: a width above 4096 is
// 4096 and a precision above 300 is 300; "-" for every negative value but NaN and those that show
// as zero ("0" for -0.4 at precision 0, and for -0.0); "nan", "inf" and "-inf" for the values that
// are not finite.
void AppendLeftAligned(std::string& out, double value, int width, int precision) {
  constexpr int kMaxWidth = 4096;
  constexpr int kMaxPrecision = 300;
  const size_t start = out.size();
  const bool negative = std::signbit(value) && !std::isnan(value);
  const double magnitude = std::fabs(value);
  if (std::isnan(magnitude)) {
    out += "nan";
  } else if (std::isinf(magnitude)) {
    out += negative ? "-inf" : "inf";
  } else {
    // Room for DBL_MAX with the most decimals.
    char buffer[700];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed,
                                         std::min(precision, kMaxPrecision));
    if (ec != std::errc()) {
      out += '0';
    } else {
      if (negative && !platform::ShowsZero(std::string_view(buffer, static_cast<size_t>(ptr - buffer)))) out += '-';
      out.append(buffer, ptr);
    }
  }
  const size_t wanted = static_cast<size_t>(std::min(width, kMaxWidth));
  if (out.size() - start < wanted) out.append(wanted - (out.size() - start), ' ');
}

}  // namespace

std::optional<std::string> FormatNumberTable(std::span<const double> values, int numbersPerRow, int fieldWidth,
                                             int precision, std::wstring_view header, std::wstring_view separator) {
  if (numbersPerRow < 1 || fieldWidth < 0 || precision < 0) return std::nullopt;

  // The bytes of the text the program hands to its text-mode stream, where every LF becomes
  // CR LF: the numbers hold no LF, so only the header and the separator are widened, and the
  // "\r\n" after the header and after each row is written as "\r\r\n".
  constexpr std::string_view kLineEnd = "\r\r\n";
  std::string bytes;
  if (!header.empty()) {
    bytes = platform::ToTextModeLineEnds(platform::ToUtf8(header));
    bytes += kLineEnd;
  }
  const std::string separatorBytes = platform::ToTextModeLineEnds(platform::ToUtf8(separator));
  const size_t perRow = static_cast<size_t>(numbersPerRow);
  // Where the row being written began: a row left incomplete at the end is taken back.
  size_t rowStart = bytes.size();
  for (size_t i = 0; i < values.size(); ++i) {
    AppendLeftAligned(bytes, values[i], fieldWidth, precision);
    if ((i + 1) % perRow == 0 && i >= 1) {
      bytes += kLineEnd;
      rowStart = bytes.size();
    } else {
      bytes += separatorBytes;
    }
  }
  bytes.resize(rowStart);
  return bytes;
}

std::vector<double> ReadRowNumbers(std::wstring_view line, size_t maxCount) {
  std::vector<double> numbers;
  AppendRowNumbers(line, maxCount, numbers);
  return numbers;
}

std::vector<double> ReadRowNumbers(std::string_view line, size_t maxCount) {
  std::vector<double> numbers;
  AppendRowNumbers(line, maxCount, numbers);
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
