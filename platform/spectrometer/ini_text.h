#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The key = value lines of one section of an INI text, in file order. Section and key names
// compare without regard to case; keys and values are trimmed; lines starting with ';' or '#'
// are comments. Lines before the first section header count as part of the section, so a file
// of bare "key=value" lines works too.
struct IniSection {
    std::vector<std::pair<std::string, std::string>> entries;
    bool wellFormed = true;  // false when a line of the section was neither a comment nor key=value
};

[[nodiscard]] IniSection ReadIniSection(std::string_view text, std::string_view section);
