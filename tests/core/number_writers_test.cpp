// Every writer of numbers (messages, exports, spectrum and table files) writes a value that
// rounds to zero without a sign, and every other value as before, its sign included.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/number_table_file.h"
#include "core/spectrum_file.h"
#include "platform/base/number_text.h"
#include "platform/base/wformat.h"

TEST(NumberWriters, AValueThatShowsAsZeroHasNoSign) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } kCases[] = {
      {-0.0, 3, "0.000"},
      {-0.0004, 3, "0.000"},
      {-0.0005, 3, "-0.001"},
      {-2.5e-17, 1, "0.0"},
      {-1e-300, 10, "0.0000000000"},
      {-0.4, 0, "0"},
      {-0.5, 0, "0"},  // halves round to even
      {-0.6, 0, "-1"},
      {0.0, 3, "0.000"},
      {0.0004, 3, "0.000"},
      {-12.25, 1, "-12.2"},
      {-std::numeric_limits<double>::infinity(), 3, "-inf"},
      {-std::numeric_limits<double>::quiet_NaN(), 3, "nan"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals << " decimals");
    const std::string text = c.text;
    const std::wstring wide(text.begin(), text.end());
    EXPECT_EQ(platform::FormatFixedAscii(c.value, c.decimals), text);
    EXPECT_EQ(platform::FormatW(L"%.*f|%8.*f|%-8.*f|", c.decimals, c.value, c.decimals, c.value, c.decimals, c.value),
              platform::FormatW(L"%s|%8s|%-8s|", wide, wide, wide));
    const std::vector<double> point = {c.value};
    EXPECT_EQ(SpectrumFileBytes(L"", point, point, c.decimals, false, c.decimals), text + "\t" + text + "\r\n");
    const std::vector<double> pair = {c.value, c.value};
    EXPECT_EQ(FormatNumberTable(pair, 2, 0, c.decimals, L"", L" "), text + " " + text + "\r\r\n");
  }
  // The other floating forms alike.
  EXPECT_EQ(platform::FormatW(L"%e %g %+.1f %05.1f", -0.0, -0.0, -0.01, -0.01), L"0.000000e+00 0 +0.0 000.0");
  EXPECT_EQ(platform::FormatW(L"%e %g", -1e-300, -1e-300), L"-1.000000e-300 -1e-300");
}
