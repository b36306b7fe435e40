#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Strings that a USB device supplies (product name, serial number) and names from the file
// system, made safe to print as part of one listing line.
namespace devcon {

// The longest device string printed, in characters.
inline constexpr size_t kMaxDeviceTextChars = 120;

// `raw` as UTF-8 with every control character (C0, DEL, C1, the Unicode line and paragraph
// separators) replaced by a blank, every invalid byte by '?', and cut after `maxChars`
// characters, so a device cannot start a new line of the listing or of a file written from it.
std::string CleanDeviceText(std::string_view raw, size_t maxChars = kMaxDeviceTextChars);

}  // namespace devcon
