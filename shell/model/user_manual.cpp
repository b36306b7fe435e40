/*
 * Finds the User Manual file and checks About-box addresses. The interface language picks a key in
 * system.ini's [Manual] section, the name read there is accepted only as a plain file name of the
 * program folder, and IsWebAddress admits http and https addresses only.
 */
#include "shell/model/user_manual.h"

#include <cwctype>

#include "platform/base/profile.h"
#include "platform/base/text_compare.h"

namespace {

constexpr size_t kNameBuffer = 128;

bool StartsWithNoCase(const std::wstring& text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && platform::EqualsNoCase(std::wstring_view(text).substr(0, prefix.size()), prefix);
}

}  // namespace

std::wstring UserManualKey(int language) {
  // Any value other than 1 or 2, such as 0 or 3, falls through to English.
  if (language == 1) return L"Simplified Chinese";
  if (language == 2) return L"Traditional Chinese";
  return L"English";
}

std::wstring UserManualName(const std::filesystem::path& systemIni, int language) {
  return platform::GetPrivateProfileString(L"Manual", UserManualKey(language), L"", kNameBuffer, systemIni);
}

std::optional<std::filesystem::path> UserManualPath(const std::filesystem::path& programFolder,
                                                    const std::wstring& name) {
  // Rejecting separators, "." and ".." keeps the result a file directly inside programFolder.
  if (name.empty() || name == L"." || name == L".." || name.find_first_of(L"/\\") != std::wstring::npos)
    return std::nullopt;
  return programFolder / name;
}

bool IsWebAddress(const std::wstring& url) {
  for (const std::wstring_view scheme : {std::wstring_view(L"http://"), std::wstring_view(L"https://")})
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  return false;
}
