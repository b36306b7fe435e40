#pragma once

#include <string>
#include <string_view>

// UTF-8 <-> wide text (wchar_t holds one UTF-32 code point on Linux).
namespace platform {

std::string ToUtf8(std::wstring_view text);
// The same appended to `out`.
void AppendUtf8(std::string& out, std::wstring_view text);

// Invalid or truncated sequences become U+FFFD; nothing is dropped silently.
std::wstring FromUtf8(std::string_view bytes);

}  // namespace platform
