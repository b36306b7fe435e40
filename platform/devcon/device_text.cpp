#include "platform/devcon/device_text.h"

#include <cstdint>

#include "platform/base/control_chars.h"

namespace devcon {
namespace {

// Length of the UTF-8 sequence starting with `lead`, 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes one sequence of `length` bytes; false when it is malformed, overlong, a surrogate or
// beyond U+10FFFF.
bool Decode(std::string_view bytes, size_t length, char32_t& codePoint) {
  if (bytes.size() < length) return false;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (length == 1) {
    codePoint = lead;
    return true;
  }
  static constexpr unsigned char kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t value = lead & kLeadMask[length];
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return false;
    value = (value << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  codePoint = value;
  return true;
}

}  // namespace

std::string CleanDeviceText(std::string_view raw, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  size_t pos = 0;
  while (pos < raw.size() && chars < maxChars) {
    const size_t length = SequenceLength(static_cast<unsigned char>(raw[pos]));
    char32_t c = 0;
    if (length == 0 || !Decode(raw.substr(pos), length, c)) {
      out += '?';
      ++pos;
    } else {
      if (platform::IsControlChar(c))
        out += ' ';
      else
        out.append(raw.substr(pos, length));
      pos += length;
    }
    ++chars;
  }
  return out;
}

}  // namespace devcon
