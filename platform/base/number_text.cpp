#include "platform/base/number_text.h"

#include <charconv>
#include <climits>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

// Both tests are asked of every character of every number read, so each decides a character
// that is no blank, or a digit, with a single comparison.
bool IsBlank(wchar_t c) { return c <= L' ' && (c == L' ' || c == L'\t'); }
bool IsDigit(wchar_t c) { return static_cast<std::uint32_t>(c) - std::uint32_t{'0'} <= 9u; }

// A scanned number this long or longer is refused (no double needs it).
constexpr size_t kMaxNumberChars = 512;

// Scans the grammar; returns the length of the number (0 when there is none) starting at `i`.
// The mantissa is digits with an optional point anywhere among them ("400.", ".5"), as the C
// runtime's conversion reads it, but never a point alone. The same scan serves wide text and
// bytes; a byte outside ASCII is neither a digit nor a sign, so it ends a number.
template <typename Char>
size_t ScanNumber(std::basic_string_view<Char> s, size_t i) {
  const size_t start = i;
  if (i < s.size() && (s[i] == Char('+') || s[i] == Char('-'))) ++i;
  const size_t digitsStart = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  bool hasDigits = i > digitsStart;
  if (i < s.size() && s[i] == Char('.')) {
    size_t j = i + 1;
    while (j < s.size() && IsDigit(s[j])) ++j;
    if (hasDigits || j > i + 1) {
      hasDigits = true;
      i = j;
    }
  }
  if (!hasDigits) return 0;
  if (i < s.size() && (s[i] == Char('e') || s[i] == Char('E'))) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == Char('+') || s[j] == Char('-'))) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i - start;
}

// Converts a scanned number (ASCII, as ScanNumber found it); false when it is out of range.
// from_chars does not accept a leading '+'. (The steps below give their value through a
// reference rather than an optional: a number is parsed for every field of a data file.)
bool ConvertChars(const char* begin, const char* end, double& value) {
  const std::string_view number(begin, static_cast<size_t>(end - begin));
  if (const char* p = begin; ReadShortNumber(p, end, value) && p == end) return true;
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Bytes are read in place, wide text from a copy.
bool Convert(std::string_view number, double& value) {
  if (number.size() >= kMaxNumberChars) return false;
  return ConvertChars(number.data(), number.data() + number.size(), value);
}

bool Convert(std::wstring_view number, double& value) {
  if (number.size() >= kMaxNumberChars) return false;
  char buffer[kMaxNumberChars];
  size_t n = 0;
  for (wchar_t c : number) buffer[n++] = static_cast<char>(c);
  return ConvertChars(buffer, buffer + n, value);
}

template <typename Char>
bool ParsePrefix(std::basic_string_view<Char> text, double& value, size_t& used) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const size_t length = ScanNumber(text, i);
  if (length == 0 || !Convert(text.substr(i, length), value)) return false;
  used = i + length;
  return true;
}

template <typename Char>
std::optional<double> ParseWhole(std::basic_string_view<Char> text) {
  double value = 0.0;
  size_t used = 0;
  while (used < text.size() && IsBlank(text[used])) ++used;
  // A short decimal ended by a blank or the end is the whole number the grammar scans (no
  // exponent can follow); anything else takes the general way.
  const Char* p = text.data() + used;
  const Char* const end = text.data() + text.size();
  if (ReadShortNumber(p, end, value) && (p == end || IsBlank(*p))) {
    used = static_cast<size_t>(p - text.data());
  } else {
    used = 0;
    if (!ParsePrefix(text, value, used)) return std::nullopt;
  }
  for (size_t i = used; i < text.size(); ++i)
    if (!IsBlank(text[i])) return std::nullopt;
  return value;
}

template <typename Char>
std::optional<double> ParsePrefixOf(std::basic_string_view<Char> text, size_t* used) {
  double value = 0.0;
  size_t length = 0;
  if (!ParsePrefix(text, value, length)) return std::nullopt;
  if (used) *used = length;
  return value;
}

}  // namespace

std::optional<double> ParseNumberPrefix(std::wstring_view text, size_t* used) { return ParsePrefixOf(text, used); }

std::optional<double> ParseNumberPrefix(std::string_view text, size_t* used) { return ParsePrefixOf(text, used); }

std::optional<double> ParseNumber(std::wstring_view text) { return ParseWhole(text); }

std::optional<double> ParseNumber(std::string_view text) { return ParseWhole(text); }

std::optional<long long> ParseInteger(std::wstring_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  const size_t digitsStart = i;
  unsigned long long magnitude = 0;
  constexpr unsigned long long kLimit = static_cast<unsigned long long>(LLONG_MAX) + 1;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - L'0');
    if (magnitude > kLimit) return std::nullopt;
  }
  if (i == digitsStart) return std::nullopt;
  for (; i < text.size(); ++i)
    if (!IsBlank(text[i])) return std::nullopt;
  if (!negative && magnitude == kLimit) return std::nullopt;
  if (negative) return magnitude == kLimit ? LLONG_MIN : -static_cast<long long>(magnitude);
  return static_cast<long long>(magnitude);
}

int LeadingInt(std::wstring_view text) {
  size_t i = 0;
  while (i < text.size() && (IsBlank(text[i]) || text[i] == L'\r' || text[i] == L'\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - L'0');
    if (magnitude > static_cast<long long>(INT_MAX) + 1) break;
  }
  const long long value = negative ? -magnitude : magnitude;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool ShowsZero(std::string_view magnitudeText) {
  bool digit = false;
  for (const char c : magnitudeText) {
    if (c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return false;
    digit = digit || c == '0';
  }
  return digit;
}

std::string FormatFixedAscii(double value, int decimals) {
  if (decimals < 0) decimals = 6;
  if (decimals > 60) decimals = 60;
  if (std::isnan(value)) return "nan";  // whatever its sign bit
  char buffer[400];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  const std::string_view text(buffer, static_cast<size_t>(ptr - buffer));
  if (text.front() == '-' && ShowsZero(text.substr(1))) return std::string(text.substr(1));
  return std::string(text);
}

std::wstring FormatFixed(double value, int decimals) {
  const std::string ascii = FormatFixedAscii(value, decimals);
  return std::wstring(ascii.begin(), ascii.end());
}

}  // namespace platform
