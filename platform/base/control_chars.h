#pragma once

#include <string>
#include <string_view>

// The one rule for texts that come from outside (device names, serial numbers, listings): a
// control character can break the line or the file it is written into, so it never passes.
namespace platform {

// C0 (U+0000..U+001F), DEL (U+007F), C1 (U+0080..U+009F) and the Unicode line and paragraph
// separators (U+2028, U+2029).
constexpr bool IsControlChar(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// What becomes of a control character: it goes, or a blank stands in its place.
enum class ControlChars { Remove, Blank };

// `text` with every control character removed or replaced by a blank.
std::wstring StripControlChars(std::wstring_view text, ControlChars action);

}  // namespace platform
