#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/spectrum_data_type.h"

// The spectrum text file and the report text file, as pieces that need no store: the bytes a
// writer puts on disk, the parsing of one line, and the scan of a file's header lines.
//
// A spectrum file holds one point per line, "<wavelength>\t<value>", the wavelength with 3
// decimals and the value with the decimals of its data type. With a header it begins with the
// header text as the caller composed it (from "[HEADER]" to "[DATA]") and ends with "[END]"
// without a line end. A report file is a free text. Both are stored as GBK with the line ends of
// a Windows text-mode stream: every LF becomes CR LF on disk, so a CR LF in the text becomes
// CR CR LF. Numbers always use "." as decimal point, whatever the process locale.

inline constexpr std::wstring_view kSpectrumDataMarker = L"[DATA]";
inline constexpr std::wstring_view kSpectrumEndMarker = L"[END]";

// A header is looked for in at most this many lines at the start of a file.
inline constexpr int SPECTRUM_HEADER_SCAN_LINES = 21;
// Decimals of the wavelengths in a spectrum file.
inline constexpr int SPECTRUM_WAVELENGTH_DECIMALS = 3;

using SpectrumTypeNames = std::array<std::wstring, SPECTRUM_DATA_TYPE_COUNT>;

// writing

// Decimals of the values when a spectrum of this type is saved: 3 for types 1 to 7 and 10, 10 for
// the calibration result (8), 1 for every other code.
int SaveDecimalsOf(SpectrumDataType type);

// The format of one point line, "%.<xDecimals>f\t%.<decimals>f\n" ("%.3f\t%.1f\n" for a
// spectrum in nm). Decimals are kept within 0 .. 60. The X decimals are the wavelengths' 3 unless
// the caller writes X values of another unit (µm need more to keep neighbouring pixels apart).
std::wstring PointLineFormat(int decimals, int xDecimals = SPECTRUM_WAVELENGTH_DECIMALS);

// The point lines of the first min(x.size(), y.size()) points.
std::wstring FormatPointLines(std::span<const double> x, std::span<const double> y, int decimals,
                              int xDecimals = SPECTRUM_WAVELENGTH_DECIMALS);

// The bytes of a spectrum file. With `withHeader` the header text comes first, unchanged, and
// "[END]" last; without it only the point lines are written, whatever the header holds.
std::string SpectrumFileBytes(std::wstring_view header, std::span<const double> x, std::span<const double> y,
                              int decimals, bool withHeader, int xDecimals = SPECTRUM_WAVELENGTH_DECIMALS);

// The bytes of a report file: the text, GBK, with text-mode line ends.
std::string ReportFileBytes(std::wstring_view text);

// reading

// True when every byte is below 0x80 (such a line needs no code page).
bool IsAsciiLine(std::string_view bytes);
// True when every character is below 0x80.
bool IsAsciiText(std::wstring_view text);

// One line of file bytes (GBK) as text. Bytes that are not GBK become U+FFFD.
std::wstring DecodeFileLine(std::string_view bytes);
// The same into `line`, whose storage is reused (a reader of many lines allocates once).
void DecodeFileLine(std::string_view bytes, std::wstring& line);

// The numbers of one line. A field is a maximal run of characters other than blank, tab and
// comma; runs of separators separate fields and make no empty fields. Every field must be one
// number as platform::ParseNumber reads it (the plain decimal forms, "400." and ".5" included; no
// "inf", "nan" or hex): a line with any other field holds no numbers, so the result is empty.
std::vector<double> ParseNumberLine(std::wstring_view line);

// The point of a line that holds exactly two numbers: wavelength, then value.
std::optional<std::array<double, 2>> ParsePointLine(std::wstring_view line);
// The same on a line of file bytes, parsed in place. It gives what the decoded line gives: a
// byte outside ASCII is no separator and no part of a number, and GBK decodes every such byte
// into a character that is neither, so a line holding one has no point either way.
std::optional<std::array<double, 2>> ParsePointLine(std::string_view bytes);

// True when the line contains "[DATA]" anywhere.
bool HasDataMarker(std::wstring_view line);
// The same on bytes; only for ASCII lines the same answer as on the decoded line (in GBK the
// trail byte of a character may be "[").
bool HasDataMarker(std::string_view bytes);

// The data type whose name the line contains, searching the names in code order 0 to 12
// (case-sensitive substring search; the first name found decides). Empty names never match.
std::optional<SpectrumDataType> FindTypeName(std::wstring_view line, const SpectrumTypeNames& names);

// What the header scan found in the first lines of a file.
struct SpectrumHeaderScan {
  bool m_bDataMarker = false;                   // a line holding "[DATA]" was met: the points begin there
  bool m_bOtherType = false;                    // a line named a type other than the expected one
  std::optional<SpectrumDataType> m_namedType;  // the type the header named, if any
  size_t m_nDataLine = 0;                       // with m_bDataMarker: the index of that line
};

// Scans at most SPECTRUM_HEADER_SCAN_LINES lines from the start, ending at the first line with
// "[DATA]" (which names no type). With an expected type the first line that names a type decides:
// another type sets m_bOtherType, the expected one ends the scan. Without one every line that
// names a type sets m_namedType, and the scan goes on.
SpectrumHeaderScan ScanSpectrumHeader(std::span<const std::wstring> lines, const SpectrumTypeNames& names,
                                      std::optional<SpectrumDataType> expected);
// One line of that scan, for a reader that decodes the lines one at a time: takes line `index`
// into `scan`; false when the scan ends at this line.
bool ScanSpectrumHeaderLine(std::wstring_view line, size_t index, const SpectrumTypeNames& names,
                            std::optional<SpectrumDataType> expected, SpectrumHeaderScan& scan);

// The type names as the bytes of an ASCII line hold them, made once for the lines of a file. A
// name with a character outside ASCII is in no such line: it is left empty here, and an empty
// name matches nothing.
class SpectrumTypeNameBytes {
 public:
  explicit SpectrumTypeNameBytes(const SpectrumTypeNames& names);
  std::string_view Name(size_t code) const;

 private:
  std::string m_bytes;  // the names one after another
  std::array<size_t, SPECTRUM_DATA_TYPE_COUNT + 1> m_ends{};  // name i is [m_ends[i], m_ends[i + 1])
};

// The same scan on the bytes of an ASCII line (IsAsciiLine), which decode to the same codes: such
// a line needs no decoding to be scanned.
bool ScanSpectrumHeaderLine(std::string_view asciiLine, size_t index, const SpectrumTypeNameBytes& names,
                            std::optional<SpectrumDataType> expected, SpectrumHeaderScan& scan);
