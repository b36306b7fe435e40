/*
 * Converts a dialog filter from the pages' "|"-terminated form to the toolkit's form. The text is
 * split at "|" and trailing empty parts are dropped. The parts are then rejoined in description
 * and pattern pairs, with each "*.*" pattern rewritten to "*".
 */
#include "wizards/model/file_filter.h"

#include <vector>

namespace {

std::vector<std::wstring_view> SplitParts(std::wstring_view text) {
  std::vector<std::wstring_view> parts;
  size_t begin = 0;
  while (begin <= text.size()) {
    const size_t end = text.find(L'|', begin);
    if (end == std::wstring_view::npos) {
      parts.push_back(text.substr(begin));
      break;
    }
    parts.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  while (!parts.empty() && parts.back().empty()) parts.pop_back();
  return parts;
}

// "*.*" in a pattern list stands for every file.
std::wstring ToolkitPattern(std::wstring_view patterns) {
  std::wstring result;
  size_t begin = 0;
  while (begin <= patterns.size()) {
    size_t end = patterns.find(L';', begin);
    if (end == std::wstring_view::npos) end = patterns.size();
    const std::wstring_view one = patterns.substr(begin, end - begin);
    if (!result.empty()) result += L';';
    result += one == L"*.*" ? std::wstring_view(L"*") : one;
    begin = end + 1;
  }
  return result;
}

}  // namespace

std::wstring ToolkitFileFilter(std::wstring_view filter) {
  const std::vector<std::wstring_view> parts = SplitParts(filter);
  std::wstring result;
  // The check i + 1 < size skips an odd last part, a description with no pattern.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!result.empty()) result += L'|';
    result += parts[i];
    result += L'|';
    result += ToolkitPattern(parts[i + 1]);
  }
  return result;
}
