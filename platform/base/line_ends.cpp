/*
 * Converts between the line ends a Windows text-mode stream writes and LF, for bytes and wide text
 * alike; each public overload forwards to one template.
 */
#include "platform/base/line_ends.h"

namespace platform {
namespace {

template <typename Char>
std::basic_string<Char> ExpandLineFeeds(std::basic_string_view<Char> text) {
  std::basic_string<Char> out;
  // Reserves room for about one LF in every 16 characters; text with more simply grows the string.
  out.reserve(text.size() + text.size() / 16);
  for (Char c : text) {
    if (c == Char('\n')) out += Char('\r');
    out += c;
  }
  return out;
}

template <typename Char>
std::vector<std::basic_string<Char>> Split(std::basic_string_view<Char> text) {
  std::vector<std::basic_string<Char>> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(Char('\n'), start);
    const bool hasLineFeed = end != std::basic_string_view<Char>::npos;
    if (!hasLineFeed) end = text.size();
    size_t stop = end;
    while (stop > start && text[stop - 1] == Char('\r')) --stop;
    lines.emplace_back(text.substr(start, stop - start));
    // Text ending in LF yields no empty last line: "a\r\nb\n" splits into "a" and "b".
    start = hasLineFeed ? end + 1 : end;
  }
  return lines;
}

}  // namespace

std::wstring ToTextModeLineEnds(std::wstring_view text) { return ExpandLineFeeds(text); }
std::string ToTextModeLineEnds(std::string_view text) { return ExpandLineFeeds(text); }

std::vector<std::string> SplitLines(std::string_view bytes) { return Split(bytes); }
std::vector<std::wstring> SplitLines(std::wstring_view text) { return Split(text); }

}  // namespace platform
