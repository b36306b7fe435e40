#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/time_text.h"

// The limits of the acquisition values the operator sets, the steps of their arrows and the
// message of a value outside its limits. The control panel and the background and reference
// pages edit the same AcquisitionSettings fields; each keeps its own limits for some of them (the
// scans to average, the temperature), so every control names the limit it uses below.
// Platform-free; any thread.

// The integration-time limits a check uses, in µs.
struct TimeRange {
  int minUs = 0;
  int maxUs = 0;
  bool operator==(const TimeRange&) const = default;
};

// The integration-time limits until the device has reported its own.
inline constexpr TimeRange kStartTimeRange{4, 10000000};

// The integer limits of one control with the names its range message uses: one for Enter (and
// typing) and one for the arrows.
struct AcquisitionLimit {
  int min = 0;
  int max = 0;
  std::wstring_view enterName;
  std::wstring_view spinName;
};

// The name of the integration time in its range message.
inline constexpr std::wstring_view kIntegrationTimeName = L"Integration time";

// Control panel: scans to average 1 to 10000, boxcar 1 to 1000, blackbody temperature 1 to
// 10000 K (its Enter and its arrows name it differently).
inline constexpr AcquisitionLimit kPanelAverageLimit{1, 10000, L"Average times", L"Average times"};
inline constexpr AcquisitionLimit kPanelBoxcarLimit{1, 1000, L"Boxcar Width", L"Boxcar Width"};
inline constexpr AcquisitionLimit kPanelBlackbodyLimit{1, 10000, L"Black body temperature", L"Black body Temperature"};
// Background and reference pages: scans to average 1 to 100, boxcar 1 to 1000, and the reference
// page's colour temperature 1 to 50000 K.
inline constexpr AcquisitionLimit kPageAverageLimit{1, 100, L"Average times", L"Average times"};
inline constexpr AcquisitionLimit kPageBoxcarLimit{1, 1000, L"Boxcar Width", L"Boxcar Width"};
inline constexpr AcquisitionLimit kPageColorTempLimit{1, 50000, L"Color temperature", L"Color temperature"};

// Steps of the integration-time arrows per unit, µs.
inline constexpr int kTimeMsStepUs = 1000;
inline constexpr int kTimeSecondsStepUs = 100000;
inline constexpr int kTimeUsStepUs = 100;
// The shortest time the ms and s arrows step down to, µs.
inline constexpr int kShortestStepTimeUs = 1000;

// Who shows a range message: the texts differ for the integer controls.
enum class RangeMessageForm {
  Panel,  // "%s value out of range %d-%d!" (string 369, in the interface language)
  Page,   // "%s value out of range %d-%d !"
};

// The range message of a control: for the integration time "%s value out of range %d-%dus !"
// (string 353) with the limits in µs, for the others the form's text; filled with the name and
// the limits.
std::wstring RangeMessageText(RangeMessageForm form, std::wstring_view name, int min, int max, bool isTime);

// Checks `value` against min..max: -1 below, 0 inside, 1 above. Outside, the value becomes the
// nearest bound.
int ClampToLimit(double& value, int min, int max);

// Return in an integration-time box, the control panel's and the pages' alike: the text read in
// `unit`, in µs, truncated, and checked against `range`. Text that is no number is refused (no
// time: the box shows the kept time again, with the range message); a number outside the range
// becomes its nearest bound (with the range message).
struct TypedTime {
  std::optional<int> us;  // none: refused
  int where = 0;          // -1 below, 0 inside, 1 above the range (then clamped)
};
TypedTime ReadTypedTime(std::wstring_view text, TimeUnit unit, const TimeRange& range);

// Whether a box holding `text` in `unit` shows exactly `us`; otherwise the box is rewritten with
// the time the device takes, so that every box shows what the device runs.
bool TextShowsTime(std::wstring_view text, TimeUnit unit, int us);

// One step of the integration-time arrows from `fromUs` in `unit` (direction +1 up, -1 down),
// with the lower bound of the ms steps applied.
struct TimeStep {
  double us = 0.0;
  TimeUnit unit = TimeUnit::Ms;  // ms stepping below 1 ms goes on in µs
};
// ms: fromUs ± 1000; when that falls below 1000 µs or below the device minimum, the minimum when
// it is above 1000 µs (still ms), else 1000 µs in µs. s: fromUs ± 100000 and µs: fromUs ± 100,
// both bounded by the caller's range check, so a step below the device minimum gives the minimum
// with the range message. The upper bound is always the caller's range check.
TimeStep StepIntegrationTime(TimeUnit unit, double fromUs, int direction, const TimeRange& range);
