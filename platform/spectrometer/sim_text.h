#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Small text helpers of the device library, independent of the process locale (the library
// stands alone and must not depend on the program's own helpers).

// Leading and trailing blanks, tabs, CR and LF removed.
[[nodiscard]] std::string_view Trim(std::string_view text);
[[nodiscard]] bool EqualsNoCase(std::string_view a, std::string_view b);

// The whole (trimmed) text as a number; std::nullopt for anything else ("", "12x", "inf").
[[nodiscard]] std::optional<long long> ParseInteger(std::string_view text);
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);

// "%.<decimals>f" with a point as decimal separator.
[[nodiscard]] std::string FormatFixed(double value, int decimals);
// The shortest text that reads back as the same double.
[[nodiscard]] std::string FormatShortest(double value);

// Copies text into a caller buffer of `size` chars, cut to size - 1 chars and NUL-terminated.
// Returns false (and writes nothing) for a null buffer or a size of 0.
[[nodiscard]] bool CopyText(char* buffer, std::size_t size, std::string_view text);
