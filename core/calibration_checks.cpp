/*
 * Decides whether computed factors, the rows of a calibration file, or a lamp or white-board table
 * may be used, and turns each refusal into a string-table message filled with the offending row,
 * value or range. Each function runs its checks in a fixed order and stops at the first one that
 * fails, so a table with several faults is reported by the earliest check it breaks.
 * CheckedCalibrationFile builds the CalibrationFactors only after its own checks have passed, so
 * Make receives rows that already keep its rules. TableProblemOf only fills a TableProblem, and
 * TableProblemMessage turns that into text.
 */
#include "core/calibration_checks.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "res/string_ids.h"

namespace {

// NaN and infinities fail the isfinite test; exactly 0 passes, and kMaxCalibrationFactor itself
// does not.
bool IsPossibleFactor(double factor) {
  return std::isfinite(factor) && factor >= 0.0 && factor < kMaxCalibrationFactor;
}

// Whether a factor above 0 lies within `device`.
bool HasFactorWithin(std::span<const double> wave, std::span<const double> factor, TableSpan device) {
  // Only the first min(size) pairs are read, so the extra entries of a longer span are ignored;
  // the loop returns at the first match.
  for (size_t i = 0; i < std::min(wave.size(), factor.size()); ++i)
    if (factor[i] > 0.0 && device.Holds(wave[i])) return true;
  return false;
}

}  // namespace

std::optional<size_t> FirstImpossibleFactor(std::span<const double> factors) {
  // find_if_not gives the first element that fails IsPossibleFactor, and its distance from begin
  // is the index: {1.0, -2.0, NaN} gives 1.
  const auto it = std::find_if_not(factors.begin(), factors.end(), IsPossibleFactor);
  if (it == factors.end()) return std::nullopt;
  return static_cast<size_t>(it - factors.begin());
}

std::optional<CalibrationResult> RefusedFactors(std::span<const double> wave, std::span<const double> factor,
                                                TableSpan device) {
  // Both spans are cut to their common length before the check, so *bad is also a valid index into
  // `wave`.
  const size_t n = std::min(wave.size(), factor.size());
  // An impossible factor is reported before the device-coverage test, even when both fail.
  if (const std::optional<size_t> bad = FirstImpossibleFactor(factor.first(n)))
    return CalibrationMessage(CalibrationStatus::Refused, IDS_CAL_FACTOR_IMPOSSIBLE, factor[*bad], wave[*bad]);
  if (!HasFactorWithin(wave, factor, device))
    return CalibrationMessage(CalibrationStatus::Refused, IDS_CAL_NO_FACTOR, device.m_dFirst, device.m_dLast);
  return std::nullopt;
}

CalibrationResult CheckedCalibrationFile(CalibrationKind kind, std::span<const double> wave,
                                         std::span<const double> factor, const std::wstring& path,
                                         const CalibrationFileRows& rows, TableSpan device) {
  // Unreadable rows are refused before anything else. The total in the message counts the kept
  // rows and the unreadable ones together: 500 rows with 3 bad ones report 3 of 503.
  if (rows.m_nNotNumbers > 0)
    return CalibrationMessage(CalibrationStatus::Refused, IDS_CAL_FILE_ROWS_NOT_NUMBERS, rows.m_nNotNumbers,
                              rows.m_nRows + rows.m_nNotNumbers, rows.m_nFirstNotNumber, rows.m_strFirstNotNumber,
                              path);
  const size_t n = std::min(wave.size(), factor.size());
  if (n == 0) return CalibrationMessage(CalibrationStatus::Refused, IDS_CAL_FILE_NO_ROWS, path);
  const std::span<const double> x = wave.first(n);
  const std::span<const double> f = factor.first(n);
  // The reported row is 1-based. The first row can fail only by not being finite, and since no row
  // comes before it, its own wavelength is passed as the previous one.
  if (const std::optional<size_t> row = FirstRowNotRising(x))
    return CalibrationMessage(CalibrationStatus::Refused, IDS_CAL_FILE_NOT_ASCENDING, static_cast<int>(*row) + 1,
                              x[*row], *row > 0 ? x[*row - 1] : x[*row], path);
  if (const std::optional<size_t> bad = FirstImpossibleFactor(f))
    return CalibrationMessage(CalibrationStatus::Refused, IDS_CAL_FILE_FACTOR_IMPOSSIBLE, static_cast<int>(*bad) + 1,
                              f[*bad], x[*bad], path);
  // The rows rise by now, so front and back are the file's lowest and highest wavelengths.
  const double first = x.front();
  const double last = x.back();
  const bool bounded = device.IsBounded();
  // The file is refused only when it lies wholly below or wholly above a bounded device.
  // kSamePixelNm of slack on both sides lets a file written with three decimals still touch the
  // end pixels. An unbounded device skips this test.
  if (bounded && (last < device.m_dFirst - kSamePixelNm || first > device.m_dLast + kSamePixelNm))
    return CalibrationMessage(CalibrationStatus::Refused, IDS_CAL_FILE_OUTSIDE_DEVICE, first, last, device.m_dFirst,
                              device.m_dLast, path);
  // Every wavelength when the device has none yet.
  const TableSpan within{device.m_dFirst - kSamePixelNm, device.m_dLast + kSamePixelNm};
  if (!HasFactorWithin(x, f, within))
    return CalibrationMessage(CalibrationStatus::Refused, IDS_CAL_FILE_NO_FACTOR, device.m_dFirst, device.m_dLast,
                              path);
  // The rows keep the rules of a calibration by now.
  std::optional<CalibrationFactors> made =
      CalibrationFactors::Make(kind, std::vector<double>(x.begin(), x.end()), std::vector<double>(f.begin(), f.end()));
  // Should Make still refuse the rows, the file is refused with the no-rows message.
  if (!made) return CalibrationMessage(CalibrationStatus::Refused, IDS_CAL_FILE_NO_ROWS, path);
  made->SetFile(path);

  // A default result is Done with no message, and that is what a file covering the whole device
  // returns.
  CalibrationResult done;
  // The reader counted more rows than it handed over, for example 5000 counted and 4096 kept. This
  // note takes precedence over the partial-coverage note, and it names the last wavelength kept.
  const bool cut = rows.m_nRows > static_cast<int>(n);
  // Partial coverage: a device of 200–1100 nm and a file of 350–1000 nm give a note naming 350 to
  // 1000 as calibrated, the overlap found by max and min.
  const bool partial = bounded && (first > device.m_dFirst + kSamePixelNm || last < device.m_dLast - kSamePixelNm);
  if (cut)
    done = CalibrationMessage(CalibrationStatus::Done, IDS_CAL_FILE_ROWS_CUT, rows.m_nRows, static_cast<int>(n), last,
                              path);
  else if (partial)
    done = CalibrationMessage(CalibrationStatus::Done, IDS_CAL_FILE_PART, std::max(first, device.m_dFirst),
                              std::min(last, device.m_dLast), device.m_dFirst, device.m_dLast, path);
  // The factors are moved in after the message has been chosen, because assigning a
  // CalibrationMessage result would replace m_factors.
  done.m_factors = std::move(*made);
  return done;
}

TableProblem TableProblemOf(std::span<const double> x, std::span<const double> y, bool positive, TableSpan device) {
  TableProblem problem;
  const size_t n = std::min(x.size(), y.size());
  // m_nPoints is set for every outcome, since the too-few-points message reports it.
  problem.m_nPoints = static_cast<int>(n);
  if (n < 2) {
    problem.m_kind = TableProblem::Kind::TooFewPoints;
    return problem;
  }
  if (const std::optional<size_t> row = FirstRowNotRising(x.first(n))) {
    problem.m_kind = TableProblem::Kind::NotAscending;
    problem.m_nRow = static_cast<int>(*row) + 1;
    problem.m_dWave = x[*row];
    problem.m_dPrevWave = *row > 0 ? x[*row - 1] : x[*row];
    return problem;
  }
  // Fills the row fields shared by the per-row kinds and returns a copy of the problem.
  const auto rowProblem = [&](TableProblem::Kind kind, size_t i) {
    problem.m_kind = kind;
    problem.m_nRow = static_cast<int>(i) + 1;
    problem.m_dWave = x[i];
    problem.m_dValue = y[i];
    return problem;
  };
  // Rows are scanned in order and the first bad row wins. A value that is not finite is reported
  // for any table, while the sign and size checks apply only to a lamp.
  for (size_t i = 0; i < n; ++i) {
    if (!std::isfinite(y[i])) return rowProblem(TableProblem::Kind::ValueNotFinite, i);
    // A lamp's irradiance is never below 0, wherever the row lies, and a value no factor can come
    // from is named by its own row (its spline would show it elsewhere, where it overshoots).
    if (positive && y[i] < 0.0) return rowProblem(TableProblem::Kind::Negative, i);
    if (positive && y[i] >= kMaxLampValue) return rowProblem(TableProblem::Kind::TooLarge, i);
  }
  // A table lying entirely below or entirely above a bounded device. Its first and last
  // wavelengths go into m_dPrevWave and m_dWave.
  if (device.IsBounded() && (x[n - 1] < device.m_dFirst || x[0] > device.m_dLast)) {
    problem.m_kind = TableProblem::Kind::OutsideDevice;
    problem.m_dPrevWave = x[0];
    problem.m_dWave = x[n - 1];
    problem.m_device = device;
    return problem;
  }
  // A table that is not a lamp passes once its shape and range are fine; zero or negative values
  // are allowed for it.
  if (!positive) return problem;
  // The rows the device's wavelengths are resampled from: those inside its range and the
  // nearest one beyond each of its ends.
  const auto lo = std::lower_bound(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n), device.m_dFirst);
  const auto hi = std::upper_bound(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n), device.m_dLast);
  const size_t from = lo == x.begin() ? 0 : static_cast<size_t>(lo - x.begin()) - 1;
  const size_t to = std::min(n, static_cast<size_t>(hi - x.begin()) + 1);
  if (std::none_of(y.begin() + static_cast<std::ptrdiff_t>(from), y.begin() + static_cast<std::ptrdiff_t>(to),
                   [](double v) { return v > 0.0; })) {
    problem.m_kind = TableProblem::Kind::NoneAboveZero;
    // The wavelengths reported are those of the first and last bracketing rows.
    problem.m_dPrevWave = x[from];
    problem.m_dWave = x[to - 1];
  }
  return problem;
}

std::wstring TableProblemMessage(const TableProblem& problem, std::wstring_view typeName, std::wstring_view path) {
  using Kind = TableProblem::Kind;
  // None and NoMemory yield an empty string. Every other kind fills its own message with the
  // fields that kind sets, with the type name first and the path last.
  switch (problem.m_kind) {
    case Kind::None:
    case Kind::NoMemory:
      return {};
    case Kind::TooFewPoints:
      return platform::FormatW(LoadResString(IDS_TABLE_TOO_FEW_POINTS), typeName, problem.m_nPoints, path);
    case Kind::NotAscending:
      return platform::FormatW(LoadResString(IDS_TABLE_NOT_ASCENDING), typeName, problem.m_nRow, problem.m_dWave,
                               problem.m_dPrevWave, path);
    case Kind::ValueNotFinite:
      return platform::FormatW(LoadResString(IDS_TABLE_VALUE_NOT_FINITE), typeName, problem.m_nRow, problem.m_dWave,
                               path);
    case Kind::Negative:
      return platform::FormatW(LoadResString(IDS_TABLE_VALUE_NEGATIVE), typeName, problem.m_nRow, problem.m_dValue,
                               problem.m_dWave, path);
    case Kind::NoneAboveZero:
      return platform::FormatW(LoadResString(IDS_TABLE_NONE_ABOVE_ZERO), typeName, problem.m_dPrevWave, problem.m_dWave,
                               path);
    case Kind::TooLarge:
      return platform::FormatW(LoadResString(IDS_TABLE_VALUE_TOO_LARGE), typeName, problem.m_nRow, problem.m_dValue,
                               problem.m_dWave, kMaxLampValue, path);
    case Kind::OutsideDevice:
      return platform::FormatW(LoadResString(IDS_TABLE_OUTSIDE_DEVICE), typeName, problem.m_dPrevWave, problem.m_dWave,
                               problem.m_device.m_dFirst, problem.m_device.m_dLast, path);
    case Kind::OutOfRange:
      return platform::FormatW(LoadResString(IDS_TABLE_OUT_OF_RANGE), typeName, problem.m_nRow, problem.m_dValue,
                               problem.m_dWave, path);
    case Kind::RowsNotNumbers:
      return platform::FormatW(LoadResString(IDS_TABLE_ROWS_NOT_NUMBERS), typeName, problem.m_nBadRows, problem.m_nRows,
                               problem.m_nRow, problem.m_strBadRow, path);
  }
  // Reached only for a value outside the enumerators, since the switch has no default.
  return {};
}
