#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Numeric table files: an optional header block, then rows of numbers.
//
// As written, the header text is followed by CR LF, each number is printed left-aligned with
// "%-<width>.<precision>f" and followed by the separator, and the last number of a row by CR LF.
// The whole text then gets the line ends of a Windows text-mode stream (every LF becomes CR LF),
// so the header block and every row end in CR CR LF on disk while line ends inside the header
// become CR LF. Numbers always use "." as decimal point, whatever the process locale.
//
// The relative-irradiance calibration file is written and read in this form; `CIniFile` writes
// the tables (`CIniFile::WriteNumberTable`) with its precision setting.

// The file bytes of a table. A row is complete when (i + 1) is a multiple of `numbersPerRow`
// for i >= 1 (i the index of its last value); the values of an incomplete last row are not
// written. With one number per row the first row therefore holds the first two values.
// Nothing when `numbersPerRow` is below 1 or the width or precision is negative.
std::optional<std::string> FormatNumberTable(std::span<const double> values, int numbersPerRow, int fieldWidth,
                                             int precision, std::wstring_view header, std::wstring_view separator);

// Up to `maxCount` numbers from the start of one table line. A number text is the longest run of
// characters from "-+0123456789.Ee" at the current position; an empty run ends the line; the run
// and the characters outside that set that follow it are taken away, and the run is converted as
// the C runtime's text-to-double conversion does (its leading number, 0 when it has none). So a
// line that begins with a blank or a letter other than e or E gives no numbers.
std::vector<double> ReadRowNumbers(std::wstring_view line, size_t maxCount);
// The same from the bytes of a line (UTF-8): the numbers its decoded text gives.
std::vector<double> ReadRowNumbers(std::string_view line, size_t maxCount);

// Reads the table that follows the first line containing `marker` (case-sensitive; an empty
// marker matches the first line, so the table starts at the second). Every later line that yields
// exactly `numbersPerRow` numbers appends them, in order, to `output`; other lines add nothing.
// A file without a marker line is an empty table. False, with `output` unchanged, when the file
// cannot be read or `numbersPerRow` is below 1.
[[nodiscard]] bool ReadNumberTable(const std::filesystem::path& path, std::vector<double>& output, int numbersPerRow,
                                   std::wstring_view marker);

// The values ReadNumberTable appends, read from the bytes of a file in memory (none when
// `numbersPerRow` is below 1).
std::vector<double> NumberTableValues(std::string_view fileBytes, int numbersPerRow, std::wstring_view marker);

// Reads a table of (x, y) rows into the caller's arrays, stopping when the shorter of them is
// full; `count` receives the number of pairs read. True also for an empty table. False, with
// every output unchanged, when `numbersPerRow` is not 2 or the file cannot be read.
[[nodiscard]] bool ReadXYTable(const std::filesystem::path& path, std::span<double> x, std::span<double> y,
                               size_t& count, int numbersPerRow, std::wstring_view marker);
