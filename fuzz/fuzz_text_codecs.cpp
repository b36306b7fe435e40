// The three decoders on any bytes: they never fail and give only code points a wide text may
// hold. Round trips: any text of valid code points encoded as UTF-8 or UTF-16LE decodes to
// itself, and a text decoded from GBK without a replaced byte encodes and decodes to itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "platform/base/gbk_codec.h"
#include "platform/base/utf16le.h"
#include "platform/base/utf8.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsValidCodePoint(std::uint32_t c) {
  return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

void RequireValid(const std::wstring& text) {
  for (const wchar_t c : text) Require(IsValidCodePoint(static_cast<std::uint32_t>(c)));
}

// The input read four bytes at a time as code points, the invalid ones folded into the range.
std::wstring CodePointsOf(std::string_view bytes) {
  std::wstring text;
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    std::uint32_t c = 0;
    for (size_t k = 0; k < 4; ++k) c |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
    c %= 0x110000;
    if (c >= 0xD800 && c <= 0xDFFF) c -= 0x800;
    text.push_back(static_cast<wchar_t>(c));
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::wstring fromUtf8 = platform::FromUtf8(bytes);
  RequireValid(fromUtf8);
  Require(platform::FromUtf8(platform::ToUtf8(fromUtf8)) == fromUtf8);
  if (fromUtf8.find(kReplacement) == std::wstring::npos) Require(platform::ToUtf8(fromUtf8) == bytes);

  const std::wstring fromUtf16 = platform::DecodeUtf16Le(bytes);
  RequireValid(fromUtf16);
  Require(platform::DecodeUtf16Le(platform::EncodeUtf16Le(fromUtf16)) == fromUtf16);

  const std::wstring fromGbk = platform::DecodeGbk(bytes);
  RequireValid(fromGbk);
  if (fromGbk.find(kReplacement) == std::wstring::npos)
    Require(platform::DecodeGbk(platform::EncodeGbk(fromGbk)) == fromGbk);

  const std::wstring text = CodePointsOf(bytes);
  Require(platform::FromUtf8(platform::ToUtf8(text)) == text);
  Require(platform::DecodeUtf16Le(platform::EncodeUtf16Le(text)) == text);
  return 0;
}
