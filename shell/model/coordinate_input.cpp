/*
 * Checks the four range edits of the coordinate dialog and builds the note shown for a failure.
 * CheckCoordinateInput reads every non-empty edit into a copy of the previous ranges. It then runs
 * its tests as an else-if chain, so only the first failure is reported. CoordinateMessage fills
 * the template only for the two too-narrow ids, using the leastSpan the check stored.
 */
#include "shell/model/coordinate_input.h"

#include <cmath>
#include <optional>

#include "platform/base/number_text.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

namespace {

constexpr int kShownDecimals = 2;

}  // namespace

CoordinateCheck CheckCoordinateInput(const std::array<std::wstring, 4>& texts, const CoordinateRanges& previous,
                                     const CoordinateFloor& floor) {
  CoordinateCheck check{previous, 0, 0.0};
  // The pointers are in edit order, so texts[i] lands in the matching member. The returned ranges
  // hold the parsed values even when a test fails.
  double* members[] = {&check.ranges.xMin, &check.ranges.xMax, &check.ranges.yMin, &check.ranges.yMax};
  std::array<bool, 4> readable{};
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    const std::optional<double> value = platform::ParseNumberPrefix(texts[i]);
    // Infinity and NaN count as unreadable and keep the previous value; empty edits stay false
    // here but are caught by the empty tests first.
    readable[i] = value && std::isfinite(*value);
    if (readable[i]) *members[i] = *value;
  }
  // Equal ends fail even with the default zero floor. Example: 1 to 1.5 with floor.x of 1 is a
  // span of 0.5, so the X range is too narrow and leastSpan becomes 1.
  const auto tooNarrow = [](double lo, double hi, double leastSpan) { return !(hi - lo > 0.0 && hi - lo >= leastSpan); };

  if (texts[0].empty() || texts[1].empty()) {
    check.messageId = IDS_INPUT_X_RANGE;
  } else if (texts[2].empty() || texts[3].empty()) {
    check.messageId = IDS_INPUT_Y_RANGE;
  } else if (!readable[0] || !readable[1]) {
    check.messageId = IDS_X_RANGE_NOT_NUMBER;
  } else if (!readable[2] || !readable[3]) {
    check.messageId = IDS_Y_RANGE_NOT_NUMBER;
  } else if (check.ranges.xMin > check.ranges.xMax) {
    check.messageId = IDS_X_MAX_BELOW_MIN;
  } else if (check.ranges.yMax < check.ranges.yMin) {
    check.messageId = IDS_Y_MAX_BELOW_MIN;
  } else if (tooNarrow(check.ranges.xMin, check.ranges.xMax, floor.x)) {
    check.messageId = IDS_X_RANGE_TOO_NARROW;
    check.leastSpan = floor.x;
  } else if (tooNarrow(check.ranges.yMin, check.ranges.yMax, floor.y)) {
    check.messageId = IDS_Y_RANGE_TOO_NARROW;
    check.leastSpan = floor.y;
  }
  return check;
}

std::wstring CoordinateMessage(const CoordinateCheck& check, const std::wstring& messageTemplate) {
  // %g prints the span without trailing zeros, e.g. 1 as "1" rather than "1.000000".
  if (check.messageId == IDS_X_RANGE_TOO_NARROW || check.messageId == IDS_Y_RANGE_TOO_NARROW)
    return platform::FormatW(messageTemplate, platform::FormatW(L"%g", check.leastSpan));
  return messageTemplate;
}

std::wstring CoordinateText(double value) { return platform::FormatFixed(value, kShownDecimals); }
