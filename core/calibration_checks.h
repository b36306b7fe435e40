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

// Refusal of a computed calibration whose factors cannot be used (an impossible factor, or none
// above 0 within `device`); none when they can.
std::optional<CalibrationResult> RefusedFactors(const CalibrationFactors& factors, TableSpan device);

// Checks a calibration read from the file `factors.m_strFile` against the device's wavelengths
// `device`. Refused (with the reason) for a file with rows that are not numbers, without rows,
// whose wavelengths do not rise, with an impossible factor, that covers none of the device, or
// that gives no factor above 0 there. Otherwise Done with the factors, and a note when the rows
// the reader cut (`rows.m_nRows` above the factors read) or the file's own range leave part of
// the device uncalibrated.
CalibrationResult CheckedCalibrationFile(CalibrationFactors factors, const CalibrationFileRows& rows, TableSpan device);

// Why a table cannot be resampled onto the device's wavelengths, or none.
struct TableProblem {
  enum class Kind {
    None,
    TooFewPoints,    // fewer than 2
    NotAscending,    // a wavelength that is not finite or does not rise (m_nRow, m_dWave after m_dPrevWave)
    ValueNotFinite,  // m_nRow
    Negative,        // a lamp value below 0 where the device measures (m_nRow)
    NoneAboveZero,   // no lamp value above 0 where the device measures (rows m_dPrevWave to m_dWave)
    OutOfRange,      // values whose spline is not finite on the device's wavelengths (the largest, m_nRow)
    NoMemory,
  };
  Kind m_kind = Kind::None;
  int m_nRow = 0;  // 1-based
  double m_dWave = 0.0;
  double m_dPrevWave = 0.0;
  double m_dValue = 0.0;
  int m_nPoints = 0;

  explicit operator bool() const { return m_kind != Kind::None; }
};

// What of a table (x ascending by then, values finite) keeps it from being resampled before any
// spline is fitted: too few points, wavelengths that do not rise, values that are not finite,
// and, with `positive` (a standard lamp), in the rows the device's wavelengths `device` are
// resampled from (those inside it and the nearest one beyond each end) a value below 0, or none
// above 0. A lamp's 0 (a table written with few decimals, a lamp that gives nothing in the deep
// ultraviolet) is a wavelength the calibration leaves at 0.
TableProblem TableProblemOf(std::span<const double> x, std::span<const double> y, bool positive, TableSpan device);

// The message of a refused table read from `path`, of the type called `typeName`.
std::wstring TableProblemMessage(const TableProblem& problem, std::wstring_view typeName, std::wstring_view path);
