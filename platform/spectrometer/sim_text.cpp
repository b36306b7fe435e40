/*
 * Text helpers built on std::from_chars and std::to_chars, which never consult the C locale, so a
 * decimal point parses and prints the same under any process locale. The parsers demand that the
 * whole trimmed text be the number, and the formatters return "0" when conversion fails.
 */
#include "platform/spectrometer/sim_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only ASCII letters fold; bytes above 127 are compared unchanged.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::optional<long long> ParseInteger(std::string_view text)
{
    text = Trim(text);
    // from_chars rejects a leading '+', so one is stripped first; "+-5" then parses as -5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // An overflowing value such as "9223372036854775808" sets ec and is refused.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // "inf" and "nan" parse under the general format and are refused here; "1e400" fails in
    // from_chars.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string FormatFixed(double value, int decimals)
{
    // The largest double has 309 integer digits, so any finite value fits with up to about 89
    // decimals. Anything longer fails and returns "0".
    std::array<char, 400> buffer{};
    const auto [ptr, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return "0";
    std::string text(buffer.data(), ptr);
    // A value that rounds to zero keeps no minus sign ("-0.000" reads oddly in a data file).
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string FormatShortest(double value)
{
    std::array<char, 64> buffer{};
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), ptr) : std::string("0");
}

bool CopyText(char* buffer, std::size_t size, std::string_view text)
{
    if (buffer == nullptr || size == 0)
        return false;
    // For example, size 4 and "hello" give "hel" and a NUL; size 1 gives an empty string.
    const std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return true;
}
