/*
 * Tests SplitTextBoxLines. It splits a text at CR LF, LF or CR. With wrapping on, it also breaks
 * lines wider than the width at blanks, or inside a word wider than the whole width. Widths are
 * measured with the function passed in.
 */
#include "chart/chart_text_lines.h"

#include <gtest/gtest.h>

namespace {

// Every character 10 pixels wide.
int Measure(const std::wstring& text)
{
    return static_cast<int>(text.size()) * 10;
}

} // namespace

TEST(SplitTextBoxLines, SplitsAtLineEndsAndWrapsAtBlanks)
{
    using Lines = std::vector<std::wstring>;
    struct Case {
        const char* name;
        std::wstring text;
        bool wordWrap;
        Lines lines;
    };
    const Case cases[] = {
        {"line ends", L"a\r\nb\nc\rd\r\n", false, {L"a", L"b", L"c", L"d"}},
        {"blank lines kept", L"x\r\n\r\n  y", false, {L"x", L"", L"  y"}},
        {"empty", L"", false, {L""}},
        {"too wide without wrap", L"a long line of text", false, {L"a long line of text"}},
        {"wrap at blanks", L"the quick brown fox", true, {L"the quick", L"brown fox"}},
        {"fitting line kept as it is", L"  a  b", true, {L"  a  b"}},
        {"long word broken", L"abcdefghijklmnopqrstuvwxy z", true, {L"abcdefghij", L"klmnopqrst", L"uvwxy z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A width of 100 at 10 pixels per character fits 10 characters. So "the quick brown fox"
        // breaks after "the quick", and the blank at the break is dropped.
        EXPECT_EQ(SplitTextBoxLines(c.text, 100, c.wordWrap, Measure), c.lines);
    }
}
