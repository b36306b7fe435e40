/*
 * Pins the text codecs down to exact bytes and characters: GBK, UTF-8 and UTF-16LE in both
 * directions, with their handling of unmappable and malformed input. It also covers how line ends
 * are written in text mode and split on reading.
 */
#include <gtest/gtest.h>

#include "platform/base/gbk_codec.h"
#include "platform/base/line_ends.h"
#include "platform/base/utf16le.h"
#include "platform/base/utf8.h"

using namespace platform;

TEST(Gbk, EncodesLambdaAsA6CB) {
  EXPECT_EQ(EncodeGbk(L"λ(nm)"), std::string("\xA6\xCB(nm)"));
  EXPECT_EQ(DecodeGbk("\xA6\xCB(nm)"), L"λ(nm)");
}

TEST(Gbk, RoundTripsChineseAndAscii) {
  const std::wstring text = L"数据类型=光谱文件\t400.500\r\n波長";
  EXPECT_EQ(DecodeGbk(EncodeGbk(text)), text);
}

// A character with no GBK code becomes a single '?'.
TEST(Gbk, UnmappableCharacterBecomesQuestionMark) {
  EXPECT_EQ(EncodeGbk(L"a\U0001F600b"), "a?b");
  EXPECT_EQ(EncodeGbk(L"Ω"), EncodeGbk(L"Ω"));  // mappable: not '?'
  EXPECT_NE(EncodeGbk(L"Ω"), "?");
}

// The literals are split after each \xFF so that the following 'b' is not read as part of the hex
// escape.
TEST(Gbk, BadBytesBecomeReplacementCharacters) {
  // 0xFF is no GBK lead byte; a lead byte at the very end has no trail byte.
  EXPECT_EQ(DecodeGbk("a\xFF" "b\xA6"), std::wstring(L"a\xFFFD" L"b\xFFFD"));
}

TEST(Utf8, RoundTripAndInvalidInput) {
  const std::wstring text = L"λ 中文 \U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(FromUtf8("a\xC3"), std::wstring(L"a\xFFFD"));       // truncated sequence
  EXPECT_EQ(FromUtf8("\xC0\xAF"), std::wstring(L"\xFFFD"));      // overlong form
}

TEST(Utf16Le, BytesWithoutByteOrderMark) {
  // Each 16-bit unit is written low byte first, so λ (U+03BB) gives BB 03. The length 4 is given
  // because the expected bytes contain a NUL. A character beyond the basic plane becomes a
  // surrogate pair.
  EXPECT_EQ(EncodeUtf16Le(L"A\u03BB"), std::string("A\0\xBB\x03", 4));
  EXPECT_EQ(EncodeUtf16Le(L"\U0001F600"), std::string("\x3D\xD8\x00\xDE", 4));
  EXPECT_EQ(DecodeUtf16Le(EncodeUtf16Le(L"x\U0001F600y")), L"x\U0001F600y");
}

TEST(LineEnds, TextModeTurnsEveryLineFeedIntoCrLf) {
  EXPECT_EQ(ToTextModeLineEnds(std::wstring_view(L"a\nb\r\n")), L"a\r\nb\r\r\n");
  EXPECT_EQ(ToTextModeLineEnds(std::string_view("x")), "x");
}

TEST(LineEnds, SplitAcceptsLfCrLfAndCrCrLf) {
  const std::vector<std::string> expected = {"a", "b", "c", "", "d"};
  // LF, CR LF and CR CR LF each end one line. An empty input gives no lines, and a last line with
  // no line end is still returned.
  EXPECT_EQ(SplitLines(std::string_view("a\nb\r\nc\r\r\n\nd")), expected);
  EXPECT_EQ(SplitLines(std::string_view("")), std::vector<std::string>{});
  EXPECT_EQ(SplitLines(std::string_view("only")), std::vector<std::string>{"only"});
}
