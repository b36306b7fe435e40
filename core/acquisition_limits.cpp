#include "core/acquisition_limits.h"

#include <cmath>

#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

namespace {

// A decimal text times its unit's factor may miss the whole µs it means by a rounding error
// ("0.007" s): within this of a whole µs, it is that µs.
constexpr double kWholeUsTolerance = 1e-6;

double WholeUs(double us) {
  const double nearest = std::round(us);
  return std::abs(nearest - us) <= kWholeUsTolerance ? nearest : std::trunc(us);
}

// The pages' text of an integer control; the panel's is in the string table.
constexpr std::wstring_view kPageValueOutOfRangeText = L"%s value out of range %d-%d !";

}  // namespace

std::wstring RangeMessageText(RangeMessageForm form, std::wstring_view name, int min, int max, bool isTime) {
  if (isTime) return platform::FormatW(LoadResString(IDS_TIME_OUT_OF_RANGE), name, min, max);
  if (form == RangeMessageForm::Page) return platform::FormatW(kPageValueOutOfRangeText, name, min, max);
  return platform::FormatW(LoadResString(IDS_VALUE_OUT_OF_RANGE), name, min, max);
}

int ClampToLimit(double& value, int min, int max) {
  if (value < min) {
    value = min;
    return -1;
  }
  if (value > max) {
    value = max;
    return 1;
  }
  return 0;
}

TypedTime ReadTypedTime(std::wstring_view text, TimeUnit unit, const TimeRange& range) {
  const std::optional<double> typed = ParseTimeText(text, unit, TimeUnit::Us);
  if (!typed) return {};
  // Checked as a double, so no typed value can overflow the integer.
  double us = WholeUs(*typed);
  const int where = ClampToLimit(us, range.minUs, range.maxUs);
  return {static_cast<int>(us), where};
}

bool TextShowsTime(std::wstring_view text, TimeUnit unit, int us) {
  const std::optional<double> shown = ParseTimeText(text, unit, TimeUnit::Us);
  return shown && std::abs(*shown - us) <= kWholeUsTolerance;
}

TimeStep StepIntegrationTime(TimeUnit unit, double fromUs, int direction, const TimeRange& range) {
  switch (unit) {
    case TimeUnit::Ms: {
      const double next = fromUs + direction * kTimeMsStepUs;
      if (next >= kShortestStepTimeUs && next >= range.minUs) return {next, TimeUnit::Ms};
      // Below 1 ms the arrows go on in µs, unless the device cannot go that low.
      if (range.minUs <= kShortestStepTimeUs) return {static_cast<double>(kShortestStepTimeUs), TimeUnit::Us};
      return {static_cast<double>(range.minUs), TimeUnit::Ms};
    }
    case TimeUnit::S:
      return {fromUs + direction * kTimeSecondsStepUs, TimeUnit::S};
    case TimeUnit::Us: break;
  }
  return {fromUs + direction * kTimeUsStepUs, TimeUnit::Us};
}
