#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

// The program's one number parser and formatter. Neither depends on the process locale: the
// decimal separator is always ".".
//
// A number is [blanks][sign]mantissa[(e|E)[sign]digits], the mantissa being digits with at most
// one point among, before or after them ("400.5", "400.", ".5", but not "."): every plain decimal
// form the C runtime's conversion reads. "inf", "nan", hexadecimal forms and values outside the
// range of a double are not numbers.
namespace platform {

// Parses the number at the start of `text` (after blanks and tabs). On success `used` (when
// given) receives the count of characters consumed, leading blanks included. The bytes form
// reads the same text in ASCII: a byte outside ASCII is no part of a number.
std::optional<double> ParseNumberPrefix(std::wstring_view text, size_t* used = nullptr);
std::optional<double> ParseNumberPrefix(std::string_view text, size_t* used = nullptr);

// The whole text must be one number, optionally surrounded by blanks and tabs.
std::optional<double> ParseNumber(std::wstring_view text);
std::optional<double> ParseNumber(std::string_view text);

// The quick way for the numbers most data files hold: reads [sign]digits[.digits] at `p` (no
// blanks before it) when it has at most 19 digits, read as an integer no more than 2^53, and at
// most 22 decimals; `p` then stands after it, and `value` is what ParseNumber gives for that
// text. False, with `p` unchanged, for any other text: ParseNumber decides it then. What follows
// the digits (an exponent, say) is the caller's to check. (Here in the header so that a reader's
// loop over a line keeps its position and the value in registers.)
//
// The integer and the power of ten are exact doubles, so their quotient is the correctly
// rounded value, the one the general conversion gives too. The loops walk a pointer and count
// the digits from the distance walked: they run for every character of a data file, so they ask
// one question of a digit.
template <typename Char>
[[gnu::always_inline]] inline bool ReadShortNumber(const Char*& p, const Char* end, double& value) {
  // The powers of ten that a double holds exactly.
  static constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const Char* q = p;
  bool negative = false;
  if (q != end) {
    // '+' and '-' are two apart, so one test finds either.
    const std::uint32_t sign = static_cast<std::uint32_t>(*q) - std::uint32_t{'+'};
    if ((sign | 2u) == 2u) {
      negative = sign != 0u;
      ++q;
    }
  }
  const Char* const first = q;
  const Char* point = nullptr;
  std::uint64_t digits = 0;  // wraps past 19 digits, which are refused below
  const auto isDigit = [](Char c) { return static_cast<std::uint32_t>(c) - std::uint32_t{'0'} <= 9u; };
  // The digits before the point and those after it, each in a loop of its own whose one test
  // is the digit test.
  for (; q != end && isDigit(*q); ++q) digits = digits * 10 + static_cast<unsigned>(*q - Char('0'));
  if (q != end && *q == Char('.')) {
    point = q++;
    for (; q != end && isDigit(*q); ++q) digits = digits * 10 + static_cast<unsigned>(*q - Char('0'));
  }
  // The count as unsigned, so that "no digits" and "more than 19" are one test. The decimals are
  // among the digits, so they are then within the table of powers.
  constexpr size_t kMaxDigits = 19;
  static_assert(kMaxDigits < std::size(kExactPowersOfTen));
  const size_t digitCount = static_cast<size_t>(q - first) - (point ? 1 : 0);
  const size_t decimals = point ? static_cast<size_t>(q - point - 1) : 0;
  constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;
  if (digitCount - 1 >= kMaxDigits || digits > kExactIntegerLimit) return false;
  const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  p = q;
  return true;
}

// A whole text that is one integer ([blanks][sign]digits[blanks]) within the range of long long.
std::optional<long long> ParseInteger(std::wstring_view text);

// The C runtime's integer reading (as `_wtoi`): blanks, an optional sign and the leading digits;
// 0 when there are none. The value saturates at the limits of int.
int LeadingInt(std::wstring_view text);

// "%.<decimals>f" of `value` ("nan", "inf" and "-inf" for those values). A value that rounds to
// zero is written without a sign ("0.000" for -0.0004 and for -0.0), as every writer of numbers
// does: a minus sign before nothing but zeros tells the reader a sign the number shown lacks.
std::wstring FormatFixed(double value, int decimals);
std::string FormatFixedAscii(double value, int decimals);

// Whether the text of a number's magnitude ("0.000", "0e+00", "12.5") shows zero: it holds a
// digit, and none but 0 before an exponent. The writers leave out the sign of such a number.
bool ShowsZero(std::string_view magnitudeText);

}  // namespace platform
