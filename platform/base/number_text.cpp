#include "platform/base/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace platform {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Scans the grammar; returns the length of the number (0 when there is none) starting at `i`.
// The mantissa is digits with an optional point anywhere among them ("400.", ".5"), as the C
// runtime's conversion reads it, but never a point alone.
size_t ScanNumber(std::wstring_view s, size_t i) {
  const size_t start = i;
  if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) ++i;
  const size_t digitsStart = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  bool hasDigits = i > digitsStart;
  if (i < s.size() && s[i] == L'.') {
    size_t j = i + 1;
    while (j < s.size() && IsDigit(s[j])) ++j;
    if (hasDigits || j > i + 1) {
      hasDigits = true;
      i = j;
    }
  }
  if (!hasDigits) return 0;
  if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == L'+' || s[j] == L'-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i - start;
}

std::optional<double> Convert(std::wstring_view number) {
  // The scanned text is ASCII; from_chars does not accept a leading '+'.
  char buffer[512];
  if (number.size() >= sizeof buffer) return std::nullopt;
  size_t n = 0;
  for (wchar_t c : number) {
    if (n == 0 && c == L'+') continue;
    buffer[n++] = static_cast<char>(c);
  }
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(buffer, buffer + n, value, std::chars_format::general);
  if (ec != std::errc() || ptr != buffer + n || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> ParseNumberPrefix(std::wstring_view text, size_t* used) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const size_t length = ScanNumber(text, i);
  if (length == 0) return std::nullopt;
  const auto value = Convert(text.substr(i, length));
  if (value && used) *used = i + length;
  return value;
}

std::optional<double> ParseNumber(std::wstring_view text) {
  size_t used = 0;
  const auto value = ParseNumberPrefix(text, &used);
  if (!value) return std::nullopt;
  for (size_t i = used; i < text.size(); ++i)
    if (!IsBlank(text[i])) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    wide += static_cast<wchar_t>(c);
  }
  return ParseNumber(std::wstring_view(wide));
}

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

std::string FormatFixedAscii(double value, int decimals) {
  if (decimals < 0) decimals = 6;
  if (decimals > 60) decimals = 60;
  char buffer[400];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  return std::string(buffer, ptr);
}

std::wstring FormatFixed(double value, int decimals) {
  const std::string ascii = FormatFixedAscii(value, decimals);
  return std::wstring(ascii.begin(), ascii.end());
}

}  // namespace platform
