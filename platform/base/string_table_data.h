#pragma once

#include <span>

// The compiled string tables (generated from res/strings by stringgen).
namespace platform {

struct StringTableEntry {
  int id;
  const wchar_t* text;
};

// The table of one language (0 English, 1 Simplified Chinese, 2 Traditional Chinese), sorted by id.
std::span<const StringTableEntry> StringTableOf(int language);

}  // namespace platform
