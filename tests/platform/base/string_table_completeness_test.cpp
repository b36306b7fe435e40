// Consistency of the three string tables: every English text has both Chinese texts with the
// same printf conversions, and the texts the program matches against stay distinguishable.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/string_table.h"
#include "res/string_ids.h"

namespace {

constexpr UiLanguage kAllLanguages[] = {UiLanguage::English, UiLanguage::SimplifiedChinese,
                                        UiLanguage::TraditionalChinese};
constexpr UiLanguage kChineseLanguages[] = {UiLanguage::SimplifiedChinese, UiLanguage::TraditionalChinese};

bool IsOneOf(wchar_t c, const wchar_t* set) { return c != L'\0' && std::wstring_view(set).find(c) != std::wstring_view::npos; }

// The printf conversions of a text, in order, each as written ("%%", "%s", "%-10.3f", "%ld", ...).
// A '%' that starts no valid conversion is returned as far as it goes, so that it still has to
// match the other language.
std::vector<std::wstring> PlaceholdersOf(const std::wstring& text) {
  std::vector<std::wstring> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'%') continue;
    size_t j = i + 1;
    if (j < text.size() && text[j] == L'%') {
      found.push_back(L"%%");
      i = j;
      continue;
    }
    while (j < text.size() && IsOneOf(text[j], L"-+ #0")) ++j;
    while (j < text.size() && (std::iswdigit(text[j]) || text[j] == L'*')) ++j;
    if (j < text.size() && text[j] == L'.') {
      ++j;
      while (j < text.size() && (std::iswdigit(text[j]) || text[j] == L'*')) ++j;
    }
    while (j < text.size() && IsOneOf(text[j], L"hlLzjtI")) ++j;
    if (j < text.size() && IsOneOf(text[j], L"diouxXeEfFgGaAcCsSpn")) ++j;
    found.push_back(text.substr(i, j - i));
    i = j - 1;
  }
  return found;
}

size_t LineBreaksOf(const std::wstring& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), L'\n')); }

std::wstring Text(int id, UiLanguage language) { return LoadResString(id, language); }

const char* NameOf(UiLanguage language) {
  switch (language) {
    case UiLanguage::English: return "English";
    case UiLanguage::SimplifiedChinese: return "Simplified Chinese";
    case UiLanguage::TraditionalChinese: return "Traditional Chinese";
  }
  return "?";
}

}  // namespace

TEST(StringTableCompleteness, PlaceholderScanFindsEveryConversionInOrder) {
  struct Case {
    const wchar_t* text;
    std::vector<std::wstring> expected;
  };
  const Case cases[] = {
      {L"%s value out of range %d-%dus !", {L"%s", L"%d", L"%d"}},
      {L"  %s: %4.2f-%4.2f nm", {L"%s", L"%4.2f", L"%4.2f"}},
      {L"%-10.3f and %.13f", {L"%-10.3f", L"%.13f"}},
      {L"%ld of %lu, 100%% done", {L"%ld", L"%lu", L"%%"}},
      {L"%03d.txt", {L"%03d"}},
      {L"no conversion", {}},
      {L"100%!", {L"%"}},
      {L"ends in %", {L"%"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceholdersOf(c.text), c.expected) << "text: " << testing::PrintToString(std::wstring(c.text));
}

TEST(StringTableCompleteness, EveryTextHasBothTranslationsWithTheSameConversions) {
  const auto english = StringIdsOf(UiLanguage::English);
  ASSERT_FALSE(english.empty());
  for (int id : english) {
    SCOPED_TRACE(testing::Message() << "string id " << id);
    const std::wstring en = Text(id, UiLanguage::English);
    EXPECT_FALSE(en.empty());
    for (UiLanguage language : kChineseLanguages) {
      SCOPED_TRACE(NameOf(language));
      const std::wstring zh = Text(id, language);
      EXPECT_FALSE(zh.empty());
      EXPECT_EQ(PlaceholdersOf(zh), PlaceholdersOf(en));
      EXPECT_EQ(LineBreaksOf(zh), LineBreaksOf(en));
    }
  }
  for (UiLanguage language : kChineseLanguages)
    for (int id : StringIdsOf(language))
      EXPECT_FALSE(Text(id, language).empty()) << "string id " << id << " in " << NameOf(language);
}

// Texts that the program finds again by comparing them, in every language.
TEST(StringTableCompleteness, MatchedTextsStayDistinguishable) {
  // Data-type names in type order 0 to 12: a reader takes the first name (in this order) that
  // occurs in a header line, so no name may occur inside the name of a later type.
  const int typeNames[] = {IDS_TYPE_SPECTRUM_FILE,        IDS_TYPE_TRANSMISSIVITY_FILE, IDS_TYPE_ABSORBANCE_FILE,
                           IDS_TYPE_REFLECTIVITY_FILE,    IDS_TYPE_ABS_IRRADIANCE_FILE, IDS_TYPE_REL_IRRADIANCE_FILE,
                           IDS_TYPE_STANDARD_LAMP_FILE,   IDS_TYPE_WHITE_BOARD_FILE,    IDS_TYPE_CAL_RESULT_FILE,
                           IDS_TYPE_COLOR_FILE,           IDS_TYPE_RAMAN_SPECTRUM_FILE, IDS_TYPE_POWER,
                           IDS_CONCENTRATION};
  // Lists whose shown text is mapped back to its entry, and the view titles that name the tabs.
  const std::vector<std::vector<int>> distinctGroups = {
      {IDS_POWER_RULE_RECTANGLE, IDS_POWER_RULE_SIMPSON, IDS_POWER_RULE_TRAPEZIUM},
      {IDS_CONC_RULE_RECTANGULAR, IDS_CONC_RULE_SIMPSON, IDS_CONC_RULE_TRAPEZOID},
      {IDS_SPECTRUM, IDS_TRANSMISSIVITY, IDS_REFLECTIVITY, IDS_ABSORBANCE, IDS_ABS_IRRADIANCE, IDS_REL_IRRADIANCE,
       IDS_COLOR, IDS_RAMAN_VIEW, IDS_POWER, IDS_CONCENTRATION},
  };
  for (UiLanguage language : kAllLanguages) {
    SCOPED_TRACE(NameOf(language));
    for (size_t later = 0; later < std::size(typeNames); ++later)
      for (size_t earlier = 0; earlier < later; ++earlier)
        EXPECT_EQ(Text(typeNames[later], language).find(Text(typeNames[earlier], language)), std::wstring::npos)
            << "type " << earlier << " is found inside the name of type " << later;
    for (const auto& group : distinctGroups) {
      std::set<std::wstring> texts;
      for (int id : group) texts.insert(Text(id, language));
      EXPECT_EQ(texts.size(), group.size()) << "first id of the group " << group.front();
    }
    // The fit list is sorted, and its index is the fit method: the curve (0) must sort first.
    EXPECT_LT(Text(IDS_FIT_CURVE, language), Text(IDS_FIT_LINEAR, language));
  }
}
