#pragma once

#include <string>
#include <string_view>

// UTF-16 little-endian without byte-order mark: the bytes of the run log.
namespace platform {

// Code points above U+FFFF become surrogate pairs; invalid code points become U+FFFD.
std::string EncodeUtf16Le(std::wstring_view text);
std::wstring DecodeUtf16Le(std::string_view bytes);

}  // namespace platform
