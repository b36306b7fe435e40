#pragma once

#include <string>
#include <system_error>

// The outcome of a spectrum-file or report-file operation of the store, and the message it asks
// the user to see. The store writes that message to its run log (level -1) itself, with a line
// on the lines a read skipped; the caller only shows SpectrumFileMessage() in a "Note" box owned
// by the main window, when it is not empty (the import adds SpectrumFilePartReadNote()).

enum class SpectrumFileStatus {
  Ok,                // written, or read and taken
  CannotWrite,       // the file could not be created or a write or the close failed; nothing replaced
  PathMissing,       // a reader's path names no existing file
  CannotRead,        // the file could not be opened or read
  OtherType,         // the header names another data type than the expected one
  NoPoints,          // no line with exactly two numbers
  NotLoadable,       // a data type that the spectrum loader does not take (9, 11, 12 and unknown codes)
  TableRefused,      // the store refused the points (a lamp or white-board table it cannot resample, the
                     // reason in m_strRefusal, or no memory)
  EqualWavelengths,  // every point has the same wavelength: no spectrum for the loaded spectra
};

// Which message the outcome asks for.
enum class SpectrumFileReport {
  None,
  CannotWrite,       // "<text>.(<path>)" with the "File could not be opened!" text, then the cause
  PathMissing,       // "<text>! \n'<path>'"
  CannotOpen,        // the text alone
  TooManyPoints,     // the file held more points than the reader takes; the first ones were read
  TableRefused,      // the store refused the file's table for the reason m_strRefusal names
  EqualWavelengths,  // "Every point of the file has the same wavelength ..." with the path
};

struct [[nodiscard]] SpectrumFileResult {
  SpectrumFileStatus m_status = SpectrumFileStatus::Ok;
  std::wstring m_strPath;
  int m_nPoints = 0;          // points written or read
  bool m_bTruncated = false;  // a reader met more point lines than it takes and kept the first m_nPoints
  int m_nSkippedLines = 0;    // lines of a reader's data part that begin like numbers but give no point
  int m_nPointLines = 0;      // a reader's lines of two numbers, those past the points it keeps included
  std::wstring m_strRefusal;  // why the store refused a table it read (TableRefused), when it can tell
  std::error_code m_cause;    // why a write failed, as the system gave it (empty when it gave none)

  bool IsOk() const { return m_status == SpectrumFileStatus::Ok; }
  SpectrumFileReport Report() const;
};

// The message of the outcome in the current interface language, empty when it asks for none.
std::wstring SpectrumFileMessage(const SpectrumFileResult& result);

// A message about a failed write followed by the system's reason on a line of its own ("...\nNo
// space left on device"); the message alone when there is no reason.
std::wstring WithCause(std::wstring message, const std::error_code& cause);

// The run-log line of a read that skipped lines, empty when it skipped none. The points that
// were read are used as they are.
std::wstring SkippedLinesLogLine(const SpectrumFileResult& result);

// What the import tells the user of a file read only in part: how many of its data lines (the
// lines that begin like numbers) gave a point. Empty when the read failed or skipped none.
std::wstring SpectrumFilePartReadNote(const SpectrumFileResult& result);
