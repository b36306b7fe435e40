#pragma once

#include <optional>
#include <string>
#include <string_view>

// The integration-time units of the control panel's unit list and of the wizard pages, with the
// conversions between a box's text and microseconds. Platform-free; any thread.

// The list index is the code kept in AcquisitionSettings::nTimeUnit.
enum class TimeUnit : int {
  Ms = 0,
  S = 1,
  Us = 2,
};

inline constexpr int kTimeUnitCount = 3;

constexpr int ToCode(TimeUnit unit) {
  return static_cast<int>(unit);
}

// The unit of a stored code; none for a code outside 0..2.
std::optional<TimeUnit> TimeUnitFromCode(int code);

// Microseconds per unit: ms 1000, s 1000000, us 1.
double TimeUnitFactor(TimeUnit unit);

// The text read as one number (the program's strict parser: no "nan", "inf" or hexadecimal
// forms), times the factor of `from`, divided by the factor of `to`. None when the text is not a
// number. The result is not range-checked: the caller checks it before making an integer of it.
std::optional<double> ParseTimeText(std::wstring_view text, TimeUnit from, TimeUnit to);

// A time for a box, so that the box shows the time itself. To seconds: "%.3f" of value *
// factor(from) / 1000000 for a whole number of ms, else "%.6f". To ms: a whole number of ms as
// "%d", else "%.3f" (1500 us shows as "1.500", 10 us as "0.010"). To us: value * factor(from)
// truncated to an integer, as "%d". A whole time in ms or us is at least 1.
std::wstring FormatTimeText(double value, TimeUnit from, TimeUnit to);
