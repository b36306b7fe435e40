/*
 * Checks how DeviceTextToWide turns raw device bytes into wide text. The table drives the checks:
 * control characters are dropped (tab, escape, DEL, the C1 NEL, and the line and paragraph
 * separators), only one trailing line end survives, input stops at the first NUL, an undecodable
 * byte becomes U+FFFD, and valid UTF-8 such as "µ" decodes to its code point.
 */
#include "core/device_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DeviceText, RemovesControlCharactersButKeepsATrailingLineEnd) {
  struct Case {
    const char* name;
    std::string bytes;
    std::wstring expected;
  };
  // The "inner line end" row shows that a CR LF is removed when text follows it, so
  // "Res\r\nolution" joins into one word.
  const Case cases[] = {
      {"plain", "SIM-2048", L"SIM-2048"},
      {"trailing CR LF", "SIMU0001\r\n", L"SIMU0001\r\n"},
      {"trailing LF", "SIMU0001\n", L"SIMU0001\n"},
      {"trailing CR", "SIMU0001\r", L"SIMU0001\r"},
      {"only the last line end", "SIMU0001\r\n\r\n", L"SIMU0001\r\n"},
      {"inner line end", "Res\r\nolution: 1 nm", L"Resolution: 1 nm"},
      {"tab, escape, delete", "a\tb\x1b[2Jc\x7f", L"ab[2Jc"},
      {"C1 control", "a\xc2\x85z", L"az"},
      {"line and paragraph separators",
       "a\xe2\x80\xa8"
       "b\xe2\x80\xa9"
       "c",
       L"abc"},
      {"stops at NUL", std::string("abc\0def", 7), L"abc"},
      {"undecodable byte", "a\xff", L"a\xfffd"},
      {"non-ASCII", "\xc2\xb5m", L"\xb5m"},
      {"empty", "", L""},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE labels any failure with the row name, so one loop can cover every row.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeviceTextToWide(c.bytes), c.expected);
  }
}

}  // namespace
