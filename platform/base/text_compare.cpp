/*
 * Compares two wide texts case-insensitively by lowering each character pair with towlower; texts
 * of different length never match.
 */
#include "platform/base/text_compare.h"

#include <cwctype>

namespace platform {

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return true;
}

}  // namespace platform
