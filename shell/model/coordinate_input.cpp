#include "shell/model/coordinate_input.h"

#include "platform/base/number_text.h"
#include "res/string_ids.h"

namespace {

constexpr int kShownDecimals = 2;

}  // namespace

CoordinateCheck CheckCoordinateInput(const std::array<std::wstring, 4>& texts, const CoordinateRanges& previous) {
  CoordinateCheck check{previous, 0};
  double* members[] = {&check.ranges.xMin, &check.ranges.xMax, &check.ranges.yMin, &check.ranges.yMax};
  for (size_t i = 0; i < texts.size(); ++i)
    if (!texts[i].empty()) *members[i] = platform::ParseNumberPrefix(texts[i]).value_or(0.0);

  if (texts[0].empty() || texts[1].empty())
    check.messageId = IDS_INPUT_X_RANGE;
  else if (texts[2].empty() || texts[3].empty())
    check.messageId = IDS_INPUT_Y_RANGE;
  else if (check.ranges.xMin > check.ranges.xMax)
    check.messageId = IDS_X_MAX_BELOW_MIN;
  else if (check.ranges.yMax < check.ranges.yMin)
    check.messageId = IDS_Y_MAX_BELOW_MIN;
  return check;
}

std::wstring CoordinateText(double value) { return platform::FormatFixed(value, kShownDecimals); }
