/*
 * Tests the limit table and helpers shared by the acquisition panel and the settings pages. The
 * table gives each control its range and the names used in its two messages. The helpers word the
 * range messages for each form, clamp a value to a range while telling which side it crossed, step
 * the integration time by the unit shown, and read typed times. Times are held in µs, and TimeUnit
 * only decides how big a step is and how a text is read.
 */
#include "core/acquisition_limits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Every control's limits, where the panel and the pages differ and where they agree.
TEST(AcquisitionLimits, EachControlKeepsItsOwnRange) {
  struct Case {
    const char* control;
    AcquisitionLimit limit;
    int min, max;
    const wchar_t* enterName;
    const wchar_t* spinName;
  } const cases[] = {
      {"panel average", kPanelAverageLimit, 1, 10000, L"Average times", L"Average times"},
      {"page average", kPageAverageLimit, 1, 100, L"Average times", L"Average times"},
      {"panel boxcar", kPanelBoxcarLimit, 1, 1000, L"Boxcar Width", L"Boxcar Width"},
      {"page boxcar", kPageBoxcarLimit, 1, 1000, L"Boxcar Width", L"Boxcar Width"},
      {"panel blackbody", kPanelBlackbodyLimit, 1, 10000, L"Black body temperature", L"Black body Temperature"},
      {"page colour temperature", kPageColorTempLimit, 1, 50000, L"Color temperature", L"Color temperature"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(c.limit.min, c.min);
    EXPECT_EQ(c.limit.max, c.max);
    EXPECT_EQ(c.limit.enterName, c.enterName);
    EXPECT_EQ(c.limit.spinName, c.spinName);
  }
  // The start time range runs from 4 to 10000000.
  EXPECT_EQ(kStartTimeRange, (TimeRange{4, 10000000}));
}

TEST(AcquisitionLimits, RangeMessagesOfThePanelAndThePages) {
  EXPECT_EQ(RangeMessageText(RangeMessageForm::Panel, L"Average times", 1, 10000, false),
            L"Average times value out of range 1-10000!");
  // The page form adds a space before "!", while the panel form does not.
  EXPECT_EQ(RangeMessageText(RangeMessageForm::Page, L"Average times", 1, 100, false),
            L"Average times value out of range 1-100 !");
  // The integration time names its limits in µs in both.
  for (RangeMessageForm form : {RangeMessageForm::Panel, RangeMessageForm::Page})
    EXPECT_EQ(RangeMessageText(form, kIntegrationTimeName, 10, 10000000, true),
              L"Integration time value out of range 10-10000000us !");
}

TEST(AcquisitionLimits, ClampsToTheNearestBound) {
  struct Case {
    double value;
    int result;
    double clamped;
  } const cases[] = {{0, -1, 1}, {1, 0, 1}, {50.5, 0, 50.5}, {100, 0, 100}, {101, 1, 100}, {-1e300, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    double value = c.value;
    EXPECT_EQ(ClampToLimit(value, 1, 100), c.result);
    EXPECT_EQ(value, c.clamped);
  }
}

TEST(AcquisitionLimits, IntegrationTimeStepsPerUnit) {
  struct Case {
    const char* name;
    TimeUnit unit;
    double fromUs;
    int direction;
    TimeRange range;
    double us;
    TimeUnit unitAfter;
  } const cases[] = {
      {"ms up", TimeUnit::Ms, 4000, 1, {10, 10000000}, 5000, TimeUnit::Ms},
      {"ms down to 1 ms", TimeUnit::Ms, 2000, -1, {10, 10000000}, 1000, TimeUnit::Ms},
      {"ms below 1 ms goes on in us", TimeUnit::Ms, 1000, -1, {10, 10000000}, 1000, TimeUnit::Us},
      {"ms below 1 ms with a 1 ms minimum", TimeUnit::Ms, 1000, -1, {1000, 10000000}, 1000, TimeUnit::Us},
      {"ms stops at a larger minimum", TimeUnit::Ms, 4000, -1, {3500, 10000000}, 3500, TimeUnit::Ms},
      {"ms up is not bounded here", TimeUnit::Ms, 10000000, 1, {10, 10000000}, 10001000, TimeUnit::Ms},
      {"s up", TimeUnit::S, 100000, 1, {10, 10000000}, 200000, TimeUnit::S},
      {"s down below 0.1 s is the check's", TimeUnit::S, 100000, -1, {10, 10000000}, 0, TimeUnit::S},
      {"s down", TimeUnit::S, 250000, -1, {10, 10000000}, 150000, TimeUnit::S},
      {"us down below the minimum is the check's", TimeUnit::Us, 50, -1, {10, 10000000}, -50, TimeUnit::Us},
      {"us up", TimeUnit::Us, 4000, 1, {10, 10000000}, 4100, TimeUnit::Us},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From the cases, a step is 1000 µs in ms, 100000 µs in s and 100 µs in µs. Stepping down from
    // 1 ms switches the unit to µs, and a ms step down stops at the range minimum, as 4000 goes to
    // 3500. Steps up, steps in s and steps in µs are not bounded here, so 100000 goes down to 0
    // and 50 goes down to -50.
    const TimeStep step = StepIntegrationTime(c.unit, c.fromUs, c.direction, c.range);
    EXPECT_EQ(step.us, c.us);
    EXPECT_EQ(step.unit, c.unitAfter);
  }
}

// Return in a time box, the panel's and the pages' rule: text that is no number is refused, a
// number outside the range becomes its bound, and a decimal text means the whole µs it names.
TEST(AcquisitionLimits, TypedTimesAreReadCheckedAndClamped) {
  const TimeRange range{10, 10000000};
  struct Case {
    const wchar_t* text;
    TimeUnit unit;
    std::optional<int> us;
    int where;
  } const cases[] = {
      {L"4", TimeUnit::Ms, 4000, 0},         {L"0.007", TimeUnit::S, 7000, 0},
      {L"2.0004", TimeUnit::Ms, 2000, 0},    {L"abc", TimeUnit::Ms, std::nullopt, 0},
      {L"", TimeUnit::Us, std::nullopt, 0},  {L"0", TimeUnit::Ms, 10, -1},
      {L"-3", TimeUnit::S, 10, -1},          {L"20", TimeUnit::S, 10000000, 1},
      {L"1e300", TimeUnit::Us, 10000000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    // "4" in ms gives 4000 µs, and "2.0004" in ms names 2000.4 µs, so it gives 2000. A value of 0
    // becomes the minimum 10 with where -1, and 20 s becomes the maximum with where 1. Text that
    // is not a number, including empty text, gives no value and where 0.
    const TypedTime typed = ReadTypedTime(c.text, c.unit, range);
    EXPECT_EQ(typed.us, c.us);
    EXPECT_EQ(typed.where, c.where);
  }
  // TextShowsTime is true when the text reads back as exactly that µs value. "2.0004" ms is 2000.4
  // µs rather than 2000, and "1" ms is 1000 µs rather than 10.
  EXPECT_TRUE(TextShowsTime(L"0.25", TimeUnit::S, 250000));
  EXPECT_TRUE(TextShowsTime(L"0.007", TimeUnit::S, 7000));
  EXPECT_FALSE(TextShowsTime(L"2.0004", TimeUnit::Ms, 2000));
  EXPECT_FALSE(TextShowsTime(L"1", TimeUnit::Ms, 10));
  EXPECT_FALSE(TextShowsTime(L"x", TimeUnit::Us, 10));
}

}  // namespace
