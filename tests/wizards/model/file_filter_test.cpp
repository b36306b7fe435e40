/*
 * Checks that ToolkitFileFilter drops the trailing pipes of a filter string, turns a *.* pattern
 * into *, and yields nothing for a description with no pattern or an empty filter. Each case is
 * traced by the filter's length.
 */
#include "wizards/model/file_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolkitFileFilter, DropsTheClosingPartsAndLetsAllFilesMatchNamesWithoutADot) {
  struct Case {
    const wchar_t* filter;
    const wchar_t* expected;
  } const cases[] = {
      {L"Background file (*.txt)|*.txt|All Files (*.*)|*.*|", L"Background file (*.txt)|*.txt|All Files (*.*)|*"},
      {L"Background(*.txt)|*.txt|All Files(*.*)|*.*||", L"Background(*.txt)|*.txt|All Files(*.*)|*"},
      {L"White board file(*.wb;*.txt)|*.wb;*.txt|All Files(*.*)|*.*|",
       L"White board file(*.wb;*.txt)|*.wb;*.txt|All Files(*.*)|*"},
      {L"Mixed|*.cal;*.*|", L"Mixed|*.cal;*"},
      {L"Lonely description|", L""},
      {L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.filter).size());
    EXPECT_EQ(ToolkitFileFilter(c.filter), c.expected);
  }
}

}  // namespace
