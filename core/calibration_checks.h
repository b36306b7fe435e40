#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/calibration_file_rows.h"
#include "core/calibration_result.h"
#include "core/table_span.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"

// The checks that keep impossible inputs from becoming a calibration: the factors a calibration
// gives, the tables a calibration file holds, and the standard-lamp and white-board tables that
// are resampled onto the device's wavelengths. Each refusal names its reason (the row, the value,
// the order or the range); the messages are in the interface language and not yet logged.
// Platform-free; any thread.

// A factor is a finite number from 0 up to below this. Larger ones come only from values out of
// any lamp's range, and do not fit the calibration file's 18-character column with a blank.
inline constexpr double kMaxCalibrationFactor = 1e6;
// A lamp value (in the table's own unit) is a number from 0 up to below this. A factor is
// value * bandwidth * t / (R - D); with a signal below 1e6 counts, an exposure of 1 us or more
// and pixels of 0.01 nm or more, a value of 1e20 or more gives a factor of at least
// kMaxCalibrationFactor whatever the device measures, so such a table can give no calibration.
inline constexpr double kMaxLampValue = 1e20;

// A calibration outcome with the message `messageId` filled with `args`, not yet logged.
template <typename... Args>
CalibrationResult CalibrationMessage(CalibrationStatus status, int messageId, const Args&... args) {
  CalibrationResult result;
  result.m_status = status;
  result.m_nMessageId = messageId;
  result.m_strMessage = platform::FormatW(LoadResString(messageId), args...);
  return result;
}

// The index of the first factor no calibration can have (not finite, below 0, or too large).
std::optional<size_t> FirstImpossibleFactor(std::span<const double> factors);

// Refusal of computed factors that cannot be used (an impossible factor, or none above 0 within
// `device`) at the wavelengths `wave`; none when they can.
std::optional<CalibrationResult> RefusedFactors(std::span<const double> wave, std::span<const double> factor,
                                                TableSpan device);

// Checks the rows of a calibration of `kind` read from the file `path` against the device's
// wavelengths `device`. Refused (with the reason) for a file with rows that are not numbers,
// without rows, whose wavelengths do not rise, with an impossible factor, that covers none of the
// device, or that gives no factor above 0 there. Otherwise Done with the calibration (its file
// `path`), and a note when the rows the reader cut (`rows.m_nRows` above the rows read) or the
// file's own range leave part of the device uncalibrated.
CalibrationResult CheckedCalibrationFile(CalibrationKind kind, std::span<const double> wave,
                                         std::span<const double> factor, const std::wstring& path,
                                         const CalibrationFileRows& rows, TableSpan device);

// Why a table cannot be resampled onto the device's wavelengths, or none.
struct TableProblem {
  enum class Kind {
    None,
    TooFewPoints,    // fewer than 2
    NotAscending,    // a wavelength that is not finite or does not rise (m_nRow, m_dWave after m_dPrevWave)
    ValueNotFinite,  // m_nRow
    Negative,        // a lamp value below 0 (m_nRow)
    TooLarge,        // a lamp value of kMaxLampValue or more (m_nRow)
    OutsideDevice,   // the table's wavelengths (m_dPrevWave to m_dWave) hold none of the device's
    NoneAboveZero,   // no lamp value above 0 where the device measures (rows m_dPrevWave to m_dWave)
    OutOfRange,      // values whose spline is not finite on the device's wavelengths (the largest, m_nRow)
    RowsNotNumbers,  // m_nBadRows of the file's m_nRows data rows are not two numbers, the first m_nRow
    NoMemory,
  };
  Kind m_kind = Kind::None;
  int m_nRow = 0;  // 1-based
  double m_dWave = 0.0;
  double m_dPrevWave = 0.0;
  double m_dValue = 0.0;
  int m_nPoints = 0;
  TableSpan m_device;        // OutsideDevice: the device's wavelengths
  int m_nBadRows = 0;        // RowsNotNumbers
  int m_nRows = 0;           // RowsNotNumbers: every data row of the file
  std::wstring m_strBadRow;  // RowsNotNumbers: the first of them as the file has it

  explicit operator bool() const { return m_kind != Kind::None; }
};

// What of a table keeps it from being resampled before any spline is fitted: too few points,
// wavelengths that do not rise, values that are not finite, wavelengths that hold none of the
// device's `device` (when it has a grid), and, with `positive` (a standard lamp), a value below 0
// or of kMaxLampValue or more in any row, or no value above 0 in the rows the device's wavelengths
// are resampled from (those inside it and the nearest one beyond each end). A lamp's 0 (a table
// written with few decimals, a lamp that gives nothing in the deep ultraviolet) is a wavelength
// the calibration leaves at 0.
TableProblem TableProblemOf(std::span<const double> x, std::span<const double> y, bool positive, TableSpan device);

// The message of a refused table read from `path`, of the type called `typeName`.
std::wstring TableProblemMessage(const TableProblem& problem, std::wstring_view typeName, std::wstring_view path);
