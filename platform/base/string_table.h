#pragma once

#include <string>
#include <vector>

// The interface language and the string-table lookup every subsystem uses for visible text.
// The language is chosen once at start-up (before any window exists) and read afterwards from
// any thread.

enum class UiLanguage { English = 0, SimplifiedChinese = 1, TraditionalChinese = 2 };

// The language of a `Language` value from config.ini: 0 English, 1 Simplified Chinese, any other
// value Traditional Chinese.
UiLanguage UiLanguageFromIndex(int index);

// The Windows language id of a language: 1033, 2052 or 1028.
int LanguageIdOf(UiLanguage language);

void SetUiLanguage(UiLanguage language);
UiLanguage CurrentUiLanguage();

// The text of a string id in the current interface language; empty when the id has none.
std::wstring LoadResString(int id);
std::wstring LoadResString(int id, UiLanguage language);

// Every id of one language's table, ascending (for the table consistency checks).
std::vector<int> StringIdsOf(UiLanguage language);
