#include <gtest/gtest.h>

#include "res/string_ids.h"
#include "shell/model/coordinate_input.h"

TEST(CoordinateInput, ReadsTheLeadingNumberOfEachEdit) {
  const CoordinateCheck check = CheckCoordinateInput({L"200.5", L" 1100nm", L"-5", L"abc"}, {1, 2, 3, 4});
  EXPECT_EQ(check.messageId, 0);
  EXPECT_DOUBLE_EQ(check.ranges.xMin, 200.5);
  EXPECT_DOUBLE_EQ(check.ranges.xMax, 1100);
  EXPECT_DOUBLE_EQ(check.ranges.yMin, -5);
  EXPECT_DOUBLE_EQ(check.ranges.yMax, 0);  // unreadable text reads as 0
}

TEST(CoordinateInput, TheFirstFailingTestNamesItsMessage) {
  struct Case {
    std::array<std::wstring, 4> texts;
    int messageId;
  };
  const Case cases[] = {
      {{L"", L"800", L"0", L"100"}, IDS_INPUT_X_RANGE},
      {{L"400", L"", L"0", L"100"}, IDS_INPUT_X_RANGE},
      {{L"400", L"800", L"", L"100"}, IDS_INPUT_Y_RANGE},
      // An empty Y edit is reported before an inverted X range.
      {{L"800", L"400", L"0", L""}, IDS_INPUT_Y_RANGE},
      {{L"800", L"400", L"0", L"100"}, IDS_X_MAX_BELOW_MIN},
      {{L"400", L"800", L"100", L"0"}, IDS_Y_MAX_BELOW_MIN},
      {{L"500", L"500", L"7", L"7"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.messageId);
    EXPECT_EQ(CheckCoordinateInput(c.texts, {}).messageId, c.messageId);
  }
}

TEST(CoordinateInput, ValuesAreShownWithTwoDecimals) {
  EXPECT_EQ(CoordinateText(400), L"400.00");
  EXPECT_EQ(CoordinateText(-0.125), L"-0.12");
  EXPECT_EQ(CoordinateText(1100.456), L"1100.46");
}
