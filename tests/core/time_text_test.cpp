/*
 * Tests the time-text helpers: FormatTimeText converts a value between units and prints it,
 * ParseTimeText reads text strictly and then converts it, and TimeUnitFromCode maps stored integer
 * codes to units. Each table-driven test labels its failures with SCOPED_TRACE.
 */
#include "core/time_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(TimeText, FormatsInEachUnit) {
  struct Case {
    double value;
    TimeUnit from;
    TimeUnit to;
    const wchar_t* text;
  } const cases[] = {
      {4000, TimeUnit::Us, TimeUnit::Ms, L"4"},
      {1500, TimeUnit::Us, TimeUnit::Ms, L"1.500"},  // no whole ms: every us shown
      {10, TimeUnit::Us, TimeUnit::Ms, L"0.010"},
      {3, TimeUnit::Ms, TimeUnit::Ms, L"3"},
      {4000, TimeUnit::Us, TimeUnit::S, L"0.004"},
      {1100000, TimeUnit::Us, TimeUnit::S, L"1.100"},
      {10, TimeUnit::Us, TimeUnit::S, L"0.000010"},
      {10000000, TimeUnit::Us, TimeUnit::S, L"10.000"},
      {4000, TimeUnit::Us, TimeUnit::Us, L"4000"},
      {5, TimeUnit::S, TimeUnit::Us, L"5000000"},
      {2.5, TimeUnit::Ms, TimeUnit::Us, L"2500"},
      {0, TimeUnit::Us, TimeUnit::Us, L"1"},  // at least 1
      {0, TimeUnit::Us, TimeUnit::Ms, L"1"},
      {1e30, TimeUnit::S, TimeUnit::Us, L"2147483647"},  // clamped, never an overflow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " from " << ToCode(c.from) << " to " << ToCode(c.to));
    EXPECT_EQ(FormatTimeText(c.value, c.from, c.to), c.text);
  }
}

TEST(TimeText, ParsesStrictlyAndConverts) {
  struct Case {
    const wchar_t* text;
    TimeUnit from;
    TimeUnit to;
    std::optional<double> value;
  } const cases[] = {
      {L"4", TimeUnit::Ms, TimeUnit::Us, 4000.0},          {L" 0.5 ", TimeUnit::S, TimeUnit::Us, 500000.0},
      {L"2.5", TimeUnit::Ms, TimeUnit::Us, 2500.0},        {L"100", TimeUnit::Us, TimeUnit::Ms, 0.1},
      {L"-3", TimeUnit::Ms, TimeUnit::Us, -3000.0},  // a number; the range check refuses it
      {L"", TimeUnit::Ms, TimeUnit::Us, std::nullopt},     {L"nan", TimeUnit::Ms, TimeUnit::Us, std::nullopt},
      {L"inf", TimeUnit::Us, TimeUnit::Us, std::nullopt},  {L"0x10", TimeUnit::Us, TimeUnit::Us, std::nullopt},
      {L"4 ms", TimeUnit::Ms, TimeUnit::Us, std::nullopt}, {L"1e400", TimeUnit::Us, TimeUnit::Us, std::nullopt},
      {L"1e308", TimeUnit::S, TimeUnit::Us, std::nullopt},  // finite, but not once converted
  };
  for (const Case& c : cases) {
    // PrintToString shows the text escaped, so empty or padded inputs stay visible in the trace.
    SCOPED_TRACE(testing::Message() << "\"" << testing::PrintToString(std::wstring(c.text)) << "\"");
    EXPECT_EQ(ParseTimeText(c.text, c.from, c.to), c.value);
  }
}

TEST(TimeText, UnitCodes) {
  // The codes are not alphabetical: 0 is Ms, 1 is S and 2 is Us. Any other code, negative
  // included, gives nullopt.
  EXPECT_EQ(TimeUnitFromCode(0), TimeUnit::Ms);
  EXPECT_EQ(TimeUnitFromCode(1), TimeUnit::S);
  EXPECT_EQ(TimeUnitFromCode(2), TimeUnit::Us);
  EXPECT_EQ(TimeUnitFromCode(3), std::nullopt);
  EXPECT_EQ(TimeUnitFromCode(-1), std::nullopt);
}

}  // namespace
