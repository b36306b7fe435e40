/*
 * Filters wide text through IsControlChar, dropping or blanking each control character and copying
 * all other characters unchanged.
 */
#include "platform/base/control_chars.h"

namespace platform {

std::wstring StripControlChars(std::wstring_view text, ControlChars action) {
  std::wstring out;
  out.reserve(text.size());
  for (const wchar_t c : text) {
    if (!IsControlChar(static_cast<char32_t>(c)))
      out.push_back(c);
    else if (action == ControlChars::Blank)
      out.push_back(L' ');
  }
  return out;
}

}  // namespace platform
