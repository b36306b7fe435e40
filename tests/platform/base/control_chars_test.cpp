/*
 * Checks StripControlChars against one table in which each input has an expected text for
 * ControlChars::Remove and another for ControlChars::Blank, so both modes are held to the same set
 * of characters.
 */
#include "platform/base/control_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ControlChars;
using platform::StripControlChars;

TEST(ControlChars, OneRuleRemovesOrBlanksEveryControlCharacter) {
  struct Case {
    const char* name;
    std::wstring text;
    std::wstring removed;
    std::wstring blanked;
  };
  // Blank puts one space for each control character: in the C0 case, CR, LF, tab, ESC and DEL each
  // turn into a space, which gives "a  b c  d". Literals are split after hex escapes such as \x7f
  // because a \x escape would otherwise take the following d, b or c as more hex digits.
  const Case cases[] = {
      {"plain text passes", L"SIM-2048 \xb5m", L"SIM-2048 \xb5m", L"SIM-2048 \xb5m"},
      {"C0 and DEL",
       L"a\r\nb\tc\x1b\x7f"
       L"d",
       L"abcd", L"a  b c  d"},
      {"NUL inside", std::wstring(L"a\0b", 3), L"ab", L"a b"},
      {"C1 controls",
       L"a\x80\x85\x9f"
       L"b",
       L"ab", L"a   b"},
      {"line and paragraph separators",
       L"a\x2028"
       L"b\x2029"
       L"c",
       L"abc", L"a b c"},
      {"neighbours stay", L"\x1f\x20\x7e\xa0\x2027\x202a", L"\x20\x7e\xa0\x2027\x202a", L" \x20\x7e\xa0\x2027\x202a"},
      {"empty", L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StripControlChars(c.text, ControlChars::Remove), c.removed);
    EXPECT_EQ(StripControlChars(c.text, ControlChars::Blank), c.blanked);
  }
}

}  // namespace
