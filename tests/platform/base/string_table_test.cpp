/*
 * Tests the lookup rules of the string table. An unknown id gives empty text, and every English id
 * must exist in both Chinese tables. A language index maps to a language and its numeric id, and
 * the one-argument LoadResString follows the language last passed to SetUiLanguage.
 */
#include "platform/base/string_table.h"

#include <gtest/gtest.h>

#include <set>

#include "res/string_ids.h"

TEST(StringTable, UnknownIdGivesEmptyText) { EXPECT_EQ(LoadResString(-5), L""); }

TEST(StringTable, EveryEnglishIdExistsInBothChineseTables) {
  const auto english = StringIdsOf(UiLanguage::English);
  ASSERT_FALSE(english.empty());
  for (UiLanguage other : {UiLanguage::SimplifiedChinese, UiLanguage::TraditionalChinese}) {
    const auto ids = StringIdsOf(other);
    const std::set<int> have(ids.begin(), ids.end());
    // The ids of one Chinese table go into a set, so each English id is found by lookup, whatever
    // order the tables list their ids in.
    for (int id : english) EXPECT_TRUE(have.count(id)) << "id " << id << " missing in language " << static_cast<int>(other);
  }
}

TEST(StringTable, LanguageIndexRule) {
  struct Case { int index; UiLanguage language; int languageId; };
  // Indices outside 0 and 1, here 5 and -1, fall back to Traditional Chinese like index 2.
  const Case cases[] = {{0, UiLanguage::English, 1033},           {1, UiLanguage::SimplifiedChinese, 2052},
                        {2, UiLanguage::TraditionalChinese, 1028}, {5, UiLanguage::TraditionalChinese, 1028},
                        {-1, UiLanguage::TraditionalChinese, 1028}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(UiLanguageFromIndex(c.index), c.language);
    EXPECT_EQ(LanguageIdOf(c.language), c.languageId);
  }
}

// SetUiLanguage changes the language for the whole process, so the test sets English again before
// its last check.
TEST(StringTable, LooksUpInTheCurrentLanguage) {
  SetUiLanguage(UiLanguage::SimplifiedChinese);
  EXPECT_EQ(LoadResString(IDS_OLE_INIT_FAILED), LoadResString(IDS_OLE_INIT_FAILED, UiLanguage::SimplifiedChinese));
  SetUiLanguage(UiLanguage::English);
  EXPECT_NE(LoadResString(IDS_OLE_INIT_FAILED).find(L"OLE"), std::wstring::npos);
}
