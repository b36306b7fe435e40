/*
 * Turns a text box's text into display lines: it first cuts the text at line ends, then, with
 * wrapping on, packs each line's blank-separated words greedily into the width through the
 * caller's measuring function, cutting a word that alone is too wide between characters. Measuring
 * is repeated on growing prefixes and candidates, so the callback is called many times per line.
 */
#include "chart/chart_text_lines.h"

namespace {

// "a\n\nb" gives "a", "", "b"; "a\n" gives only "a"; empty text gives one empty line.
std::vector<std::wstring> SplitAtLineEnds(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::wstring current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            lines.push_back(current);
            current.clear();
            // Swallows the \n of a \r\n pair so the pair ends one line, not two.
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
                ++i;
            }
        } else {
            current += c;
        }
    }
    if (!current.empty() || lines.empty()) {
        lines.push_back(current);
    }
    return lines;
}

// Breaks a word that is wider than the box between characters; the last piece is returned to
// go on with.
std::wstring BreakLongWord(std::wstring word, int widthPx, const std::function<int(const std::wstring&)>& measure,
                           std::vector<std::wstring>& out)
{
    // Each piece keeps at least one character, so the loop always advances and a single character
    // wider than the box is kept as it is. Example, three characters fitting: "abcdefg" gives
    // "abc" and "def", and "g" is returned.
    while (word.size() > 1 && measure(word) > widthPx) {
        std::size_t fit = 1;
        while (fit + 1 < word.size() && measure(word.substr(0, fit + 1)) <= widthPx) {
            ++fit;
        }
        out.push_back(word.substr(0, fit));
        word.erase(0, fit);
    }
    return word;
}

void WrapLine(const std::wstring& line, int widthPx, const std::function<int(const std::wstring&)>& measure,
              std::vector<std::wstring>& out)
{
    // A line that fits is kept untouched, blanks included; once wrapped, runs of blanks collapse
    // into single ones.
    if (measure(line) <= widthPx) {
        out.push_back(line);
        return;
    }
    std::wstring current;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(L' ', pos);
        if (start == std::wstring::npos) {
            break;
        }
        std::size_t end = line.find(L' ', start);
        if (end == std::wstring::npos) {
            end = line.size();
        }
        const std::wstring word = line.substr(start, end - start);
        pos = end;
        const std::wstring candidate = current.empty() ? word : current + L' ' + word;
        if (measure(candidate) <= widthPx) {
            current = candidate;
            continue;
        }
        // The word does not fit after what is collected: flush that and start afresh with the
        // word, broken if it alone is too wide.
        if (!current.empty()) {
            out.push_back(current);
        }
        current = BreakLongWord(word, widthPx, measure, out);
    }
    // Always pushed, even empty, so a too-wide line of only blanks still yields one line.
    out.push_back(current);
}

} // namespace

std::vector<std::wstring> SplitTextBoxLines(const std::wstring& text, int widthPx, bool wordWrap,
                                            const std::function<int(const std::wstring&)>& measureWidth)
{
    std::vector<std::wstring> lines = SplitAtLineEnds(text);
    if (!wordWrap) {
        return lines;
    }
    std::vector<std::wstring> wrapped;
    for (const std::wstring& line : lines) {
        WrapLine(line, widthPx, measureWidth, wrapped);
    }
    return wrapped;
}
