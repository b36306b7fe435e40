/*
 * Turns the outcome of a spectrum-file operation into the text the user or the run log sees.
 * Report() first picks one SpectrumFileReport from the status and the truncation and refusal
 * fields. SpectrumFileMessage then formats that report with resource strings and the path, using
 * WithCause to add the system's reason to a failed write. SkippedLinesLogLine and
 * SpectrumFilePartReadNote describe reads that skipped lines, independently of the report.
 */
#include "core/spectrum_file_result.h"

#include <charconv>
#include <string_view>

#include "platform/base/folder_write_check.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

SpectrumFileReport SpectrumFileResult::Report() const {
  switch (m_status) {
    case SpectrumFileStatus::Ok:
      // A successful read still asks for a message when the reader stopped early and kept only the
      // first points.
      return m_bTruncated ? SpectrumFileReport::TooManyPoints : SpectrumFileReport::None;
    case SpectrumFileStatus::CannotWrite:
      return SpectrumFileReport::CannotWrite;
    case SpectrumFileStatus::PathMissing:
      return SpectrumFileReport::PathMissing;
    case SpectrumFileStatus::CannotRead:
      return SpectrumFileReport::CannotOpen;
    case SpectrumFileStatus::TableRefused:
      // A refusal without a reason gives no report, so no empty message box is shown.
      return m_strRefusal.empty() ? SpectrumFileReport::None : SpectrumFileReport::TableRefused;
    case SpectrumFileStatus::EqualWavelengths:
      return SpectrumFileReport::EqualWavelengths;
    case SpectrumFileStatus::OtherType:
    case SpectrumFileStatus::NoPoints:
    case SpectrumFileStatus::NotLoadable:
      // These statuses ask for no message and fall through to None.
      break;
  }
  return SpectrumFileReport::None;
}

std::wstring SpectrumFileMessage(const SpectrumFileResult& result) {
  switch (result.Report()) {
    case SpectrumFileReport::None:
      break;
    case SpectrumFileReport::CannotWrite:
      // The path is appended in parentheses after the text, then the system's reason on its own
      // line when one was recorded.
      return WithCause(platform::FormatW(L"%s.(%s)", LoadResString(IDS_FILE_OPEN_FAILED), result.m_strPath),
                       result.m_cause);
    case SpectrumFileReport::PathMissing:
      return platform::FormatW(L"%s! \n'%s'", LoadResString(IDS_FILE_OPEN_FAILED), result.m_strPath);
    case SpectrumFileReport::CannotOpen:
      return LoadResString(IDS_FILE_OPEN_FAILED);
    case SpectrumFileReport::TooManyPoints:
      return platform::FormatW(LoadResString(IDS_FILE_TOO_MANY_POINTS), result.m_nPoints, result.m_strPath);
    case SpectrumFileReport::TableRefused:
      return result.m_strRefusal;
    case SpectrumFileReport::EqualWavelengths:
      return platform::FormatW(LoadResString(IDS_FILE_WAVELENGTHS_EQUAL), result.m_strPath);
  }
  return {};
}

std::wstring WithCause(std::wstring message, const std::error_code& cause) {
  if (cause) {
    message += L'\n';
    message += platform::ErrorText(cause);
  }
  return message;
}

std::wstring SkippedLinesLogLine(const SpectrumFileResult& result) {
  // A count of zero or below gives an empty line, so nothing is logged.
  if (result.m_nSkippedLines <= 0) return {};
  // "Lines without a point skipped: %d ('%s').", put together directly: a reader may log it for
  // every file it reads.
  char digits[16];
  // to_chars writes ASCII digits without a terminator, and 16 bytes hold any int with its sign;
  // for example 42 gives "42" and digitsEnd = digits + 2.
  const char* const digitsEnd = std::to_chars(digits, digits + sizeof digits, result.m_nSkippedLines).ptr;
  constexpr std::wstring_view kStart = L"Lines without a point skipped: ";
  constexpr std::wstring_view kEnd = L"').";
  std::wstring line;
  line.reserve(kStart.size() + static_cast<size_t>(digitsEnd - digits) + 2 + result.m_strPath.size() + kEnd.size());
  line += kStart;
  // Appending the char range widens each ASCII digit to one wchar_t.
  line.append(static_cast<const char*>(digits), digitsEnd);
  line += L" ('";
  line += result.m_strPath;
  line += kEnd;
  return line;
}

std::wstring SpectrumFilePartReadNote(const SpectrumFileResult& result) {
  if (!result.IsOk() || result.m_nSkippedLines <= 0) return {};
  // The data-line total is the points plus the skipped lines: 100 points and 5 skipped lines pass
  // 100, 105, 5 and then the path.
  return platform::FormatW(LoadResString(IDS_FILE_LINES_PARTLY_READ), result.m_nPoints,
                           result.m_nPoints + result.m_nSkippedLines, result.m_nSkippedLines, result.m_strPath);
}
