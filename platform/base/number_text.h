#pragma once

#include <cstddef>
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
// given) receives the count of characters consumed, leading blanks included.
std::optional<double> ParseNumberPrefix(std::wstring_view text, size_t* used = nullptr);

// The whole text must be one number, optionally surrounded by blanks and tabs.
std::optional<double> ParseNumber(std::wstring_view text);
std::optional<double> ParseNumber(std::string_view text);

// The quick way for the numbers most data files hold: reads [sign]digits[.digits] at `p` (no
// blanks before it) when it has at most 19 digits, read as an integer no more than 2^53, and at
// most 22 decimals; `p` then stands after it, and `value` is what ParseNumber gives for that
// text. False, with `p` unchanged, for any other text: ParseNumber decides it then. What follows
// the digits (an exponent, say) is the caller's to check.
bool ReadShortNumber(const char*& p, const char* end, double& value);
bool ReadShortNumber(const wchar_t*& p, const wchar_t* end, double& value);

// A whole text that is one integer ([blanks][sign]digits[blanks]) within the range of long long.
std::optional<long long> ParseInteger(std::wstring_view text);

// The C runtime's integer reading (as `_wtoi`): blanks, an optional sign and the leading digits;
// 0 when there are none. The value saturates at the limits of int.
int LeadingInt(std::wstring_view text);

// "%.<decimals>f" of `value` ("nan", "inf" and "-inf" for those values).
std::wstring FormatFixed(double value, int decimals);
std::string FormatFixedAscii(double value, int decimals);

}  // namespace platform
