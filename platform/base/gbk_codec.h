#pragma once

#include <string>
#include <string_view>

// Code page 936 (GBK), the encoding of spectrum and report files. Conversion goes through iconv
// and never depends on the process locale.
namespace platform {

// A character GBK cannot hold is written as "?".
std::string EncodeGbk(std::wstring_view text);

// A byte sequence that is not GBK becomes U+FFFD, one per bad byte.
std::wstring DecodeGbk(std::string_view bytes);

}  // namespace platform
