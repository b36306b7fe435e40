#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "core/calibration_file_rows.h"

// The relative-irradiance calibration file: a numeric table (core/number_table_file.h) whose
// header block is an INI section, then one row per pixel of wavelength and factor.
//
// On disk:
//   [HEADER] CR LF
//   DataType=REL_IRRA_CAL CR LF
//   ColorTemp=<K with one decimal> CR LF
//   Date=<local date and time, e.g. 2017-10-25 14:03:59> CR LF
//   [DATA] CR CR LF
//   <wavelength><factor> CR CR LF        (each "%-18.10f"; one row per pixel)
// A number of 18 characters or more leaves no blank before the next one. Readers take the header
// as INI keys (`Date` is not read) and the rows as a two-column table after the first line.

inline constexpr std::wstring_view kRelIrraCalSection = L"HEADER";
inline constexpr std::wstring_view kRelIrraCalDataTypeKey = L"DataType";
inline constexpr std::wstring_view kRelIrraCalColorTempKey = L"ColorTemp";
inline constexpr std::wstring_view kRelIrraCalDataType = L"REL_IRRA_CAL";
// The colour temperature a file without a `ColorTemp` key is taken to have.
inline constexpr double kRelIrraCalDefaultColorTempK = 2800.0;

// The header block as the program writes it, before the text-mode line ends:
// "[HEADER]\nDataType=REL_IRRA_CAL\nColorTemp=%.1f\nDate=%s\n[DATA]".
std::wstring RelIrraCalHeader(double colorTempK, std::wstring_view dateText);

// A local time as the file's date, "%Y-%m-%d %H:%M:%S".
std::wstring RelIrraCalDateText(const std::tm& localTime);
// The local time of this moment in that form.
std::wstring CurrentRelIrraCalDateText();

// The bytes of the file: the header, then the rows (wavelength, factor) over the shorter of the
// two sequences.
std::string RelIrraCalFileBytes(double colorTempK, std::wstring_view dateText, std::span<const double> wavelengths,
                                std::span<const double> factors);

// Writes the file: the header, then the rows (wavelength, factor) over the shorter of the two
// sequences. An earlier file is replaced only when the whole file was written; false when it
// could not be written.
[[nodiscard]] bool WriteRelIrraCalFile(const std::filesystem::path& path, double colorTempK, std::wstring_view dateText,
                                       std::span<const double> wavelengths, std::span<const double> factors);

// What the header of a file says. A missing file, section or key reads as its default.
struct RelIrraCalHeaderInfo {
  double m_dColorTemp = kRelIrraCalDefaultColorTempK;  // K
  bool m_bIsRelIrraCal = false;                        // DataType is REL_IRRA_CAL, compared without regard to case
  // False when `ColorTemp` is there but does not begin with a number ("nan", "inf", empty, a
  // number beyond the range of a double): m_dColorTemp is then the default, not the file's.
  bool m_bColorTempIsNumber = true;
  std::wstring m_strColorTempText;  // the key's text as read (empty when it is missing)
};
RelIrraCalHeaderInfo ReadRelIrraCalHeader(const std::filesystem::path& path);
// The same from the bytes of a file in memory.
RelIrraCalHeaderInfo RelIrraCalHeaderOf(std::string_view fileBytes);

// The data rows of a file in memory: every line after its "[DATA]" line that is not blank (in a
// file without one, every line after the first but those of the header's form, "[...]" and
// "key=value"). Rows of two numbers go into the caller's arrays until the shorter of them is
// full; `count` receives the number taken. Gives what the rows held.
CalibrationFileRows RelIrraCalRowsOf(std::string_view fileBytes, std::span<double> wavelengths,
                                     std::span<double> factors, size_t& count);

// Reads the rows of a file as RelIrraCalRowsOf does, into the caller's arrays; `count` receives the
// number taken. False, everything unchanged, when the file cannot be read.
[[nodiscard]] bool ReadRelIrraCalRows(const std::filesystem::path& path, std::span<double> wavelengths,
                                      std::span<double> factors, size_t& count);
