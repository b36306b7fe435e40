#include "core/device_text.h"

#include "platform/base/control_chars.h"
#include "platform/base/utf8.h"

namespace {

// The length of the line end kept at the end of the text: "\r\n" (2), a lone "\r" or "\n" (1).
size_t KeptLineEndLength(std::wstring_view text) {
  if (text.ends_with(L"\r\n")) return 2;
  if (text.ends_with(L'\r') || text.ends_with(L'\n')) return 1;
  return 0;
}

}  // namespace

std::wstring DeviceTextToWide(std::string_view bytes) {
  const size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  const std::wstring decoded = platform::FromUtf8(bytes);
  const std::wstring_view all(decoded);
  const size_t bodyLength = all.size() - KeptLineEndLength(all);

  std::wstring text = platform::StripControlChars(all.substr(0, bodyLength), platform::ControlChars::Remove);
  text.append(all.substr(bodyLength));
  return text;
}
