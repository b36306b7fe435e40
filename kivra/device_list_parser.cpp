/*
 * Copies the listing's non-empty lines as views, stopping at kMaxListingLines, then walks them in
 * groups of three from the first status line. The first group whose status line lacks "running" is
 * decided at once: its markers are located with FindAfterFirstChar, and its ids and name are cut
 * out and blanked of control characters through IdAfter and WithoutLineBreaks.
 */
#include "kivra/device_list_parser.h"

#include <vector>

#include "platform/base/control_chars.h"

namespace {

constexpr std::wstring_view kRunning = L"running";
constexpr std::wstring_view kVendorMarker = L"VID_";
constexpr std::wstring_view kProductMarker = L"PID_";
constexpr std::wstring_view kNameMarker = L"Name:";
constexpr std::wstring_view kIdPrefix = L"0X";
constexpr size_t kIdChars = 4;

// Where `marker` first occurs in `line`, when that is after the line's first character.
std::optional<size_t> FindAfterFirstChar(std::wstring_view line, std::wstring_view marker) {
  const size_t at = line.find(marker);
  // A marker at index 0 counts as absent, so an id line that starts with "VID_" yields nothing.
  if (at == std::wstring_view::npos || at == 0) return std::nullopt;
  return at;
}

std::wstring IdAfter(std::wstring_view line, size_t markerAt, size_t markerSize) {
  // substr stops at the line's end, so a short tail gives a short id: "VID_88" yields "0X88".
  return WithoutLineBreaks(std::wstring(kIdPrefix) + std::wstring(line.substr(markerAt + markerSize, kIdChars)));
}

}  // namespace

std::wstring WithoutLineBreaks(std::wstring_view text) {
  return platform::StripControlChars(text, platform::ControlChars::Blank);
}

std::optional<DetectedDevice> ParseDeviceList(std::span<const std::wstring> lines) {
  // The views point into `lines`, which outlive them because they are used only within this call.
  std::vector<std::wstring_view> stored;
  for (const std::wstring& line : lines) {
    if (stored.size() == kMaxListingLines) break;
    if (!line.empty()) stored.push_back(line);
  }

  // Each status line sits at index 2, 5, 8, ... with its id and name lines just above it.
  for (size_t status = 2; status < stored.size(); status += 3) {
    if (stored[status].find(kRunning) != std::wstring_view::npos) continue;
    const std::wstring_view idLine = stored[status - 2];
    const std::wstring_view nameLine = stored[status - 1];
    const auto vendorAt = FindAfterFirstChar(idLine, kVendorMarker);
    const auto productAt = FindAfterFirstChar(idLine, kProductMarker);
    const auto nameAt = FindAfterFirstChar(nameLine, kNameMarker);
    // Later devices are not examined once the first non-running one lacks a marker.
    if (!vendorAt || !productAt || !nameAt) return std::nullopt;
    DetectedDevice device;
    device.vid = IdAfter(idLine, *vendorAt, kVendorMarker.size());
    device.pid = IdAfter(idLine, *productAt, kProductMarker.size());
    device.name = WithoutLineBreaks(nameLine.substr(*nameAt + kNameMarker.size()));
    return device;
  }
  return std::nullopt;
}
