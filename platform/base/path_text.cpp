/*
 * Converts paths to and from wide text through UTF-8, the encoding paths take on disk.
 */
#include "platform/base/path_text.h"

#include "platform/base/utf8.h"

namespace platform {

std::filesystem::path PathFromWide(std::wstring_view text) { return std::filesystem::path(ToUtf8(text)); }

std::wstring WideFromPath(const std::filesystem::path& path) { return FromUtf8(path.native()); }

}  // namespace platform
