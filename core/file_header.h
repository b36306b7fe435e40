#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "core/concentration_settings.h"

// The data-file header: the text block from "[HEADER]" to "[DATA]" that a spectrum or report file
// carries when the file format asks for a header. Each line ends in a line feed only; the file
// writer turns it into CR LF. The header is read back as "key = value" pairs by the file
// information dialog and skipped by the spectrum readers, so its keys, blanks and tabs are fixed.
// Platform-free: the main frame gathers the values and composes the text here.

struct FileHeaderFields {
  std::wstring m_strTypeName;  // display name of the file's data type, interface language
  std::wstring m_strModel;     // connected device's model name
  std::wstring m_strSerial;    // and its serial number
  std::tm m_time{};            // local time of the save
  int m_nIntegrationTime = 0;  // us
  int m_nAverage = 0;
  int m_nBoxcar = 0;
  // Only while a view is active: the name of its current X unit.
  std::optional<std::wstring> m_xUnitName;
  // Only for concentration files: the concentration parameters.
  std::optional<ConcentrationSettings> m_concentration;
  std::wstring m_strAppName;
  std::wstring m_strVersion;
};

// The header text, line by line in the fixed order.
std::wstring ComposeFileHeader(const FileHeaderFields& fields);

// A local time as "YYYY-MM-DD HH:MM:SS" (the header's date).
std::wstring HeaderDateText(const std::tm& time);

// A local time as "YYYY-MM-DD_HH-MM-SS" (the time part of automatic export names).
std::wstring FileNameTimeText(const std::tm& time);

// The local time now.
std::tm LocalTimeNow();
