/*
 * Builds view titles and printf-style format strings; the doubled percent sign leaves a literal %,
 * so 3 decimals gives "%.3f".
 */
#include "views/model/view_text.h"

#include "platform/base/wformat.h"

std::wstring ViewTitle(std::wstring_view name, int viewNumber) {
  if (viewNumber == 0) return std::wstring(name);
  return platform::FormatW(L"%s(%d)", name, viewNumber + 1);
}

std::wstring ValueFormat(int decimals) { return platform::FormatW(L"%%.%df", decimals); }

std::wstring ReadoutFormat(int decimals) { return platform::FormatW(L"%%-10.%df", decimals); }
