#include "core/time_text.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/base/number_text.h"
#include "platform/base/wformat.h"

namespace {

constexpr double kUsPerSecond = 1000000.0;
constexpr double kUsPerMs = 1000.0;
constexpr int kSecondsDecimals = 3;
// A time that is no whole number of ms: ms with three decimals, seconds with six, so the box
// shows every µs of it.
constexpr int kMsFractionDecimals = 3;
constexpr int kSecondsFractionDecimals = 6;
// A time shown in ms or us is never below this.
constexpr int kSmallestShownTime = 1;

}  // namespace

std::optional<TimeUnit> TimeUnitFromCode(int code) {
  if (code < 0 || code >= kTimeUnitCount) return std::nullopt;
  return static_cast<TimeUnit>(code);
}

double TimeUnitFactor(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::Ms:
      return 1000.0;
    case TimeUnit::S:
      return kUsPerSecond;
    case TimeUnit::Us:
      return 1.0;
  }
  return 1.0;
}

std::optional<double> ParseTimeText(std::wstring_view text, TimeUnit from, TimeUnit to) {
  const std::optional<double> number = platform::ParseNumber(text);
  if (!number) return std::nullopt;
  const double converted = *number * TimeUnitFactor(from) / TimeUnitFactor(to);
  // A huge number times a factor can overflow to infinity: that is no time either.
  if (!std::isfinite(converted)) return std::nullopt;
  return converted;
}

std::wstring FormatTimeText(double value, TimeUnit from, TimeUnit to) {
  const double us = value * TimeUnitFactor(from);
  const bool wholeMs = std::isfinite(us) && std::fmod(us, kUsPerMs) == 0.0;
  if (to == TimeUnit::S)
    return platform::FormatFixed(us / kUsPerSecond, wholeMs ? kSecondsDecimals : kSecondsFractionDecimals);
  if (to == TimeUnit::Ms && !wholeMs && us > 0.0 && us < double{INT_MAX})
    return platform::FormatFixed(us / kUsPerMs, kMsFractionDecimals);
  const double shown = std::trunc(us / TimeUnitFactor(to));
  // Clamped before the conversion, so no value can make the integer overflow.
  const double clamped =
      std::isnan(shown) ? kSmallestShownTime : std::clamp(shown, double{kSmallestShownTime}, double{INT_MAX});
  return platform::FormatW(L"%d", static_cast<int>(clamped));
}
