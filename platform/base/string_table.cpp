/*
 * Keeps the current interface language in a relaxed atomic and looks up strings by id in the
 * per-language tables by binary search.
 */
#include "platform/base/string_table.h"

#include <algorithm>
#include <atomic>

#include "platform/base/string_table_data.h"

namespace {

std::atomic<UiLanguage> g_language{UiLanguage::English};

}  // namespace

UiLanguage UiLanguageFromIndex(int index) {
  switch (index) {
    case 0: return UiLanguage::English;
    case 1: return UiLanguage::SimplifiedChinese;
    // Any index other than 0 or 1, negative ones included, gives Traditional Chinese.
    default: return UiLanguage::TraditionalChinese;
  }
}

int LanguageIdOf(UiLanguage language) {
  switch (language) {
    case UiLanguage::SimplifiedChinese: return 2052;
    case UiLanguage::TraditionalChinese: return 1028;
    case UiLanguage::English: break;
  }
  // English and any value outside the enum share this number.
  return 1033;
}

void SetUiLanguage(UiLanguage language) { g_language.store(language, std::memory_order_relaxed); }

UiLanguage CurrentUiLanguage() { return g_language.load(std::memory_order_relaxed); }

std::wstring LoadResString(int id) { return LoadResString(id, CurrentUiLanguage()); }

std::wstring LoadResString(int id, UiLanguage language) {
  const auto table = platform::StringTableOf(static_cast<int>(language));
  // lower_bound needs each table sorted by ascending id; an id missing from the table gives an
  // empty string.
  const auto it = std::lower_bound(table.begin(), table.end(), id,
                                   [](const platform::StringTableEntry& e, int wanted) { return e.id < wanted; });
  if (it == table.end() || it->id != id) return {};
  return it->text;
}

std::vector<int> StringIdsOf(UiLanguage language) {
  std::vector<int> ids;
  for (const auto& e : platform::StringTableOf(static_cast<int>(language)))
    if (e.id >= 0) ids.push_back(e.id);
  return ids;
}
