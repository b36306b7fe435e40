#include "platform/base/gbk_codec.h"

#include <array>
#include <cerrno>
#include <cstdint>

#include <iconv.h>

namespace platform {
namespace {

// One iconv descriptor per use: cheap enough for whole texts, and safe from any thread.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Iconv() {
    if (IsOpen()) iconv_close(m_cd);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return m_cd; }

 private:
  iconv_t m_cd;
};

// GBK is the CP936 superset glibc knows as "GBK"; wide text goes in as UTF-32LE code units.
constexpr const char* kGbk = "GBK";
constexpr const char* kUtf32 = "UTF-32LE";

std::string ToUtf32Le(wchar_t wc) {
  const auto c = static_cast<std::uint32_t>(wc);
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((c >> (8 * i)) & 0xFF);
  return bytes;
}

// The character of every two bytes whose first is outside ASCII, as iconv decodes the pair by
// itself; 0 where the pair is not exactly one character (a bad pair, or a lead byte that is a
// character alone). GBK keeps no state from one character to the next, so a pair decodes the
// same wherever it stands: the table is made once, and decoding a line needs no iconv call.
using PairTable = std::array<char32_t, 128 * 256>;

size_t PairIndex(unsigned char lead, unsigned char trail) { return (lead - 0x80u) * 256u + trail; }

PairTable MakeDecodedPairs() {
  PairTable pairs{};
  Iconv cv(kUtf32, kGbk);
  if (!cv.IsOpen()) return pairs;
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char* inPtr = in;
      size_t inLeft = 2;
      char buffer[8];
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      if (iconv(cv.Get(), &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0 &&
          outPtr - buffer == 4) {
        std::uint32_t c = 0;
        for (int k = 3; k >= 0; --k) c = (c << 8) | static_cast<unsigned char>(buffer[k]);
        pairs[PairIndex(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))] = c;
      } else {
        iconv(cv.Get(), nullptr, nullptr, nullptr, nullptr);
      }
    }
  }
  return pairs;
}

const PairTable& DecodedPairs() {
  static const PairTable pairs = MakeDecodedPairs();
  return pairs;
}

}  // namespace

std::string EncodeGbk(std::wstring_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  Iconv cv(kGbk, kUtf32);
  for (wchar_t wc : text) {
    if (static_cast<std::uint32_t>(wc) < 0x80) {
      out += static_cast<char>(wc);
      continue;
    }
    if (!cv.IsOpen()) {
      out += '?';
      continue;
    }
    std::string in = ToUtf32Le(wc);
    char buffer[8];
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(cv.Get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      iconv(cv.Get(), nullptr, nullptr, nullptr, nullptr);
      out += '?';
    } else {
      out.append(buffer, outPtr);
    }
  }
  return out;
}

std::wstring DecodeGbk(std::string_view bytes) {
  const PairTable& pairs = DecodedPairs();
  std::wstring out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    // A lead byte takes one trail byte; the pair, or a replacement character for the lead byte.
    const char32_t c = i + 1 < bytes.size() ? pairs[PairIndex(b, static_cast<unsigned char>(bytes[i + 1]))] : 0;
    if (c != 0) {
      out += static_cast<wchar_t>(c);
      i += 2;
    } else {
      out += static_cast<wchar_t>(0xFFFD);
      ++i;
    }
  }
  return out;
}

}  // namespace platform
