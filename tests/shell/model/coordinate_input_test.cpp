/*
 * Tests CheckCoordinateInput, which reads the four axis edit texts (X min, X max, Y min, Y max)
 * into ranges and returns the message id of the first rule they break, or 0 when none fails. The
 * checks run in a fixed order: empty X, then empty Y, then text with no number, then an inverted
 * range, then a range narrower than the axis' least span. CoordinateMessage fills a message format
 * from a check, and CoordinateText formats a value for display.
 */
#include <gtest/gtest.h>

#include "res/string_ids.h"
#include "shell/model/coordinate_input.h"

TEST(CoordinateInput, ReadsTheLeadingNumberOfEachEdit) {
  // Each edit is read from its leading number: the blank before "1100nm" and the unit after it are
  // ignored, and "7e1" keeps its exponent, giving 70. The second argument holds the values the
  // edits had before.
  const CoordinateCheck check = CheckCoordinateInput({L"200.5", L" 1100nm", L"-5", L"7e1"}, {1, 2, 3, 4});
  EXPECT_EQ(check.messageId, 0);
  EXPECT_DOUBLE_EQ(check.ranges.xMin, 200.5);
  EXPECT_DOUBLE_EQ(check.ranges.xMax, 1100);
  EXPECT_DOUBLE_EQ(check.ranges.yMin, -5);
  EXPECT_DOUBLE_EQ(check.ranges.yMax, 70);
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
      // Text without a number never reads as 0; it is refused, before the order of the ends.
      {{L"abc", L"400", L"0", L"100"}, IDS_X_RANGE_NOT_NUMBER},
      {{L"800", L"400", L"0", L"-"}, IDS_Y_RANGE_NOT_NUMBER},
      {{L"nan", L"800", L"0", L"100"}, IDS_X_RANGE_NOT_NUMBER},
      // Equal ends and ranges narrower than the axis' least span (0.5 for X, 0.01 for Y here).
      {{L"500", L"500", L"0", L"100"}, IDS_X_RANGE_TOO_NARROW},
      {{L"500", L"500.4", L"0", L"100"}, IDS_X_RANGE_TOO_NARROW},
      {{L"500", L"500.5", L"7", L"7"}, IDS_Y_RANGE_TOO_NARROW},
      {{L"500", L"500.5", L"7", L"7.02"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.messageId);
    // No earlier values are passed, and the least spans are 0.5 for X and 0.01 for Y. So 500 to
    // 500.4 (span 0.4) is refused, while 7 to 7.02 (span 0.02) passes.
    EXPECT_EQ(CheckCoordinateInput(c.texts, {}, {0.5, 0.01}).messageId, c.messageId);
  }
}

TEST(CoordinateInput, AnUnreadableEditKeepsItsValueAndTooNarrowNamesTheSpan) {
  const CoordinateCheck unreadable = CheckCoordinateInput({L"abc", L"800", L"0", L"100"}, {1, 2, 3, 4});
  // The unreadable X min keeps its earlier value of 1 rather than becoming 0.
  EXPECT_DOUBLE_EQ(unreadable.ranges.xMin, 1);
  const CoordinateCheck narrow = CheckCoordinateInput({L"500", L"500", L"0", L"100"}, {}, {0.001, 0.001});
  // The %s is filled with the least span exactly as given, not with two decimals.
  EXPECT_EQ(CoordinateMessage(narrow, L"The X-Axis range must be wider than %s!"),
            L"The X-Axis range must be wider than 0.001!");
  // A format without %s is returned unchanged.
  EXPECT_EQ(CoordinateMessage(unreadable, L"Please input numbers!"), L"Please input numbers!");
}

TEST(CoordinateInput, ValuesAreShownWithTwoDecimals) {
  EXPECT_EQ(CoordinateText(400), L"400.00");
  // The exact half in -0.125 comes out as -0.12, not -0.13.
  EXPECT_EQ(CoordinateText(-0.125), L"-0.12");
  EXPECT_EQ(CoordinateText(1100.456), L"1100.46");
}
