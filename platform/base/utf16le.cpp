/*
 * Converts wide text to and from little-endian UTF-16 bytes, splitting code points above U+FFFF
 * into surrogate pairs and joining them back.
 */
#include "platform/base/utf16le.h"

#include <cstdint>

namespace platform {
namespace {

void PutUnit(std::string& out, std::uint16_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

}  // namespace

std::string EncodeUtf16Le(std::wstring_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    // Surrogate values and values beyond U+10FFFF have no UTF-16 form, so they are written as
    // U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x10000) {
      PutUnit(out, static_cast<std::uint16_t>(c));
    } else {
      // Example: U+1F600 minus 0x10000 is 0xF600; its top ten bits give the high unit 0xD83D and
      // its low ten bits the low unit 0xDE00.
      c -= 0x10000;
      PutUnit(out, static_cast<std::uint16_t>(0xD800 | (c >> 10)));
      PutUnit(out, static_cast<std::uint16_t>(0xDC00 | (c & 0x3FF)));
    }
  }
  return out;
}

std::wstring DecodeUtf16Le(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size() / 2);
  const auto unitAt = [&](size_t i) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
  };
  // A trailing odd byte never forms a whole unit, so the loop stops before it.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const std::uint16_t u = unitAt(i);
    // A high surrogate joins the next unit only when that unit is a low surrogate; any unpaired
    // surrogate becomes U+FFFD.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const std::uint16_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    out += static_cast<wchar_t>((u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return out;
}

}  // namespace platform
