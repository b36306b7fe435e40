/*
 * Converts between wide text and UTF-8. Both directions first measure a run of ASCII units with
 * AsciiRunEnd and copy it unit for unit with AppendAscii, then handle one non-ASCII character by
 * hand. Encoding picks the 2-, 3- or 4-byte form by value. Decoding reads the length from the lead
 * byte, gathers continuation bytes and checks the result, so any invalid input yields U+FFFD
 * instead of being dropped.
 */
#include "platform/base/utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// Where the run of ASCII code units that starts at `i` ends (text is mostly ASCII: such a run is
// copied in one step instead of a character at a time). The units are tested a machine word at a
// time, four words to a step while that many remain: one test per four words instead of one per unit.
template <typename Char>
size_t AsciiRunEnd(std::basic_string_view<Char> text, size_t i) {
  using Unit = std::make_unsigned_t<Char>;
  static_assert(sizeof(Char) == 1 || sizeof(Char) == 4);
  // A word holds 8 byte units or 2 four-byte wide units; memcpy reads it without any alignment
  // requirement on the text.
  constexpr size_t kPerWord = sizeof(std::uint64_t) / sizeof(Char);
  // The bits above the low seven of each unit of a word.
  constexpr std::uint64_t kHigh = sizeof(Char) == 1 ? 0x8080808080808080u : 0xFFFFFF80FFFFFF80u;
  while (i + 4 * kPerWord <= text.size()) {
    std::uint64_t words[4];
    std::memcpy(words, text.data() + i, sizeof words);
    // OR-ing the four words lets one mask test show whether any unit has a bit above the low
    // seven; a hit only ends the fast loops, and the per-unit loop below finds the exact end.
    if ((words[0] | words[1] | words[2] | words[3]) & kHigh) break;
    i += 4 * kPerWord;
  }
  while (i + kPerWord <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if (word & kHigh) break;
    i += kPerWord;
  }
  while (i < text.size() && static_cast<Unit>(text[i]) < 0x80) ++i;
  return i;
}

template <typename To, typename From>
void AppendAscii(std::basic_string<To>& out, std::basic_string_view<From> run) {
  const size_t at = out.size();
  out.resize(at + run.size());
  std::transform(run.begin(), run.end(), out.begin() + static_cast<std::ptrdiff_t>(at),
                 [](From c) { return static_cast<To>(c); });
}

}  // namespace

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  AppendUtf8(out, text);
  return out;
}

void AppendUtf8(std::string& out, std::wstring_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (const size_t ascii = AsciiRunEnd(text, i); ascii > i) {
      AppendAscii(out, text.substr(i, ascii - i));
      // The run's last index, not its end, because the for loop's ++i then moves i to the first
      // non-ASCII unit.
      i = ascii - 1;
      continue;
    }
    char32_t c = static_cast<char32_t>(text[i]);
    // A wide unit can hold a surrogate or a value past U+10FFFF; both are encoded as U+FFFD.
    if (!IsScalarValue(c)) c = kReplacement;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Example: U+00E9 gives 0xC0|0x03 = 0xC3 and 0x80|0x29 = 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

std::wstring FromUtf8(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    if (const size_t ascii = AsciiRunEnd(bytes, i); ascii > i) {
      AppendAscii(out, bytes.substr(i, ascii - i));
      i = ascii;
      continue;
    }
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the sequence length and the smallest value that length may
    // encode; a stray continuation byte or a byte from 0xF8 up takes the else branch.
    if ((b0 & 0xE0) == 0xC0) {
      length = 2, c = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      length = 3, c = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      length = 4, c = b0 & 0x07, minimum = 0x10000;
    } else {
      out += static_cast<wchar_t>(kReplacement);
      ++i;
      continue;
    }
    int taken = 1;
    bool ok = true;
    for (; taken < length; ++taken) {
      // Stops at the end of input or at the first byte that is not 10xxxxxx, leaving taken at the
      // number of bytes consumed.
      if (i + taken >= bytes.size() || (static_cast<unsigned char>(bytes[i + taken]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(bytes[i + taken]) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF give one U+FFFD for the whole sequence;
    // a cut-short one gives one U+FFFD for the bytes before the break, so the breaking byte is
    // read again, e.g. E2 82 41 gives U+FFFD then A.
    if (!ok || c < minimum || !IsScalarValue(c)) {
      out += static_cast<wchar_t>(kReplacement);
      i += ok ? length : taken;
      continue;
    }
    out += static_cast<wchar_t>(c);
    i += length;
  }
  return out;
}

}  // namespace platform
