#pragma once

#include <string>
#include <string_view>
#include <vector>

// Line ends of the files the program shares with its Windows counterpart.
namespace platform {

// What a Windows text-mode stream writes: every LF becomes CR LF (so a CR LF becomes CR CR LF).
std::wstring ToTextModeLineEnds(std::wstring_view text);
std::string ToTextModeLineEnds(std::string_view text);

// Splits file bytes into lines. A line ends at LF; every CR directly before that LF is dropped,
// so LF, CR LF and CR CR LF files read the same. A last line without LF is kept when not empty.
std::vector<std::string> SplitLines(std::string_view bytes);
std::vector<std::wstring> SplitLines(std::wstring_view text);

}  // namespace platform
