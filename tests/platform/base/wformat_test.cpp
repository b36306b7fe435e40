/*
 * Checks that FormatW gives printf's output for the wide templates the program uses. With missing,
 * mismatched or malformed arguments it must still produce defined text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/wformat.h"

using platform::FormatW;

TEST(WFormat, MatchesPrintfForTheProgramsTemplates) {
  EXPECT_EQ(FormatW(L"[%d:%d:%d.%d] ", 9, 5, 3, 7), L"[9:5:3.7] ");
  EXPECT_EQ(FormatW(L"%s.(%s)", L"File could not be opened!", std::wstring(L"/tmp/a")),
            L"File could not be opened!.(/tmp/a)");
  EXPECT_EQ(FormatW(L"%.3f\t%.1f\n", 400.0, 1234.56), L"400.000\t1234.6\n");
  EXPECT_EQ(FormatW(L"%-18.10f|", 1.5), L"1.5000000000      |");
  EXPECT_EQ(FormatW(L"_%03d.txt", 7), L"_007.txt");
  EXPECT_EQ(FormatW(L"%d.%d.%d", 2, 0, 6), L"2.0.6");
  EXPECT_EQ(FormatW(L"%5.1f%%", 12.25), L" 12.2%");
  EXPECT_EQ(FormatW(L"%x %X %u", 255, 255u, 3u), L"ff FF 3");
  EXPECT_EQ(FormatW(L"%e", 12345.678), L"1.234568e+04");
  EXPECT_EQ(FormatW(L"%g %g", 0.0001, 100000.0), L"0.0001 100000");
  EXPECT_EQ(FormatW(L"%+d %ld %lld", 5, -6L, 7LL), L"+5 -6 7");
}

TEST(WFormat, MissingOrMismatchedArgumentsAreHarmless) {
  // A missing argument prints as empty text for %s and as 0 for %d. A narrow std::string given for
  // %s is read as UTF-8.
  EXPECT_EQ(FormatW(L"a %s b %d"), L"a  b 0");
  EXPECT_EQ(FormatW(L"%d", L"text"), L"0");
  EXPECT_EQ(FormatW(L"%s", std::string("utf8 λ")), L"utf8 λ");
  // A lone '%' or an unknown conversion is copied as written.
  EXPECT_EQ(FormatW(L"100%"), L"100%");
  EXPECT_EQ(FormatW(L"%y"), L"%y");
  // A width of 99999 is cut, leaving a 4096-character result.
  EXPECT_EQ(FormatW(L"%99999d", 1).size(), 4096u);  // widths are bounded
}
