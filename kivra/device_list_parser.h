#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Reading the device console tool's status listing: which device of the vendor needs a driver.

// The device written to device.ini: the name as the listing gives it (a leading blank stays),
// and the ids as "0X" and the four characters that follow "VID_" and "PID_".
struct DetectedDevice {
  std::wstring name;
  std::wstring pid;
  std::wstring vid;

  bool operator==(const DetectedDevice&) const = default;
};

// Only this many non-empty lines of a listing are read; the rest is ignored, so at most the
// first two devices are examined.
inline constexpr size_t kMaxListingLines = 8;

// The first device of the listing whose driver is not running, or nothing. The non-empty lines
// (at most kMaxListingLines of them) form groups of three: hardware id, name line, status line. A
// status line containing "running" skips its device. The first other device needs "VID_" and
// "PID_" in its id line and "Name:" in its name line, each found after the line's first
// character; without them the scan ends with nothing. Control characters in the values become
// blanks, so a value can never break the line it is written on.
std::optional<DetectedDevice> ParseDeviceList(std::span<const std::wstring> lines);

// `text` with every control character (C0, DEL, C1, the Unicode line and paragraph separators)
// replaced by a blank.
std::wstring WithoutLineBreaks(std::wstring_view text);
