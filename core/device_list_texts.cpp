/*
 * Builds the device manager's texts from device descriptions: the list's column titles and rows,
 * and one device's information tree, either filled from its record or with every child reading
 * N/A. Fixed labels and the N/A format are constants here; the other texts come from the string
 * table. The protocol version decides both the tree's length and the serial's form. ChildLabels
 * and InfoTreeLines list the children in the same order, so a tree of either length can be redrawn
 * in its N/A form.
 */
#include "core/device_list_texts.h"

#include "platform/base/control_chars.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

namespace {

// Labels the program shows as they stand in every language.
constexpr std::wstring_view kNumberColumnTitle = L"ID#";
constexpr std::wstring_view kModelLabel = L"Model";
constexpr std::wstring_view kSerialLabel = L"SN";
// Format for one child of the N/A tree; the %s takes that child's label.
constexpr std::wstring_view kNotAvailableLine = L"%s: N/A";

// Protocol versions: above this one the tree has grating, lens and filter; below it the serial
// number carries dashes.
constexpr std::uint16_t kFullTreeAboveProtocol = 257;
// Both thresholds are 257 and both tests are strict, so protocol 257 gives the short tree and an
// undashed serial; 256 gives dashes and 258 the full tree.
constexpr std::uint16_t kDashedSerialBelowProtocol = 257;

// Where the dashes go, counted from the end of the serial-number line, in insertion order.
constexpr std::size_t kSerialDashesFromEnd[] = {4, 7, 12};

// A serial number some devices end with CR LF; the list and the tree show it without.
std::wstring WithoutLineEnd(std::wstring_view text) {
  return platform::StripControlChars(text, platform::ControlChars::Remove);
}

// The labels of the children, in tree order.
std::vector<std::wstring> ChildLabels(bool full) {
  // Six children, three more for the full tree, then firmware: 7 or 10 children, so 8 or 11 items
  // with the root, in the order InfoTreeLines writes them.
  std::vector<std::wstring> labels = {std::wstring(kModelLabel),
                                      std::wstring(kSerialLabel),
                                      LoadResString(IDS_DEVICE_WAVELENGTH),
                                      LoadResString(IDS_DEVICE_RESOLUTION),
                                      LoadResString(IDS_DEVICE_SLIT),
                                      LoadResString(IDS_DEVICE_DETECTOR)};
  if (full) {
    labels.push_back(LoadResString(IDS_DEVICE_GRATING));
    labels.push_back(LoadResString(IDS_DEVICE_LENS));
    labels.push_back(LoadResString(IDS_DEVICE_FILTER));
  }
  labels.push_back(LoadResString(IDS_DEVICE_FIRMWARE));
  return labels;
}

}  // namespace

std::array<std::wstring, 4> DeviceListColumnTitles() {
  return {std::wstring(kNumberColumnTitle), LoadResString(IDS_DEVICE_MODEL), LoadResString(IDS_DEVICE_SN),
          LoadResString(IDS_DEVICE_STATE)};
}

std::wstring DeviceStateText(DeviceState state) {
  return LoadResString(state == DeviceState::Connected ? IDS_STATE_CONNECTED : IDS_STATE_IDLE);
}

std::vector<DeviceListRow> DeviceListRows(std::span<const DeviceInfo> entries) {
  std::vector<DeviceListRow> rows;
  rows.reserve(entries.size());
  // Row numbers follow the entries' order, not their device ids.
  int number = 1;
  for (const DeviceInfo& entry : entries) {
    rows.push_back({platform::FormatW(L"%d", number++), entry.m_strModel, WithoutLineEnd(entry.m_strSN),
                    DeviceStateText(entry.m_nState)});
  }
  return rows;
}

std::size_t InfoTreeItemCount(const DeviceInfo& info) {
  return info.m_wComProtocol > kFullTreeAboveProtocol ? kFullInfoTreeItems : kShortInfoTreeItems;
}

std::vector<std::wstring> InfoTreeLines(const DeviceInfo& info) {
  // Decided through the item count so that this tree and InfoTreeNotAvailableLines agree on its
  // length.
  const bool full = InfoTreeItemCount(info) == kFullInfoTreeItems;
  const std::wstring serial = WithoutLineEnd(info.m_strSN);

  std::vector<std::wstring> lines;
  lines.push_back(LoadResString(IDS_SPECTROMETER));
  lines.push_back(platform::FormatW(L"  %s: %s", kModelLabel, info.m_strModel));
  std::wstring serialLine = platform::FormatW(L"  %s: %s", kSerialLabel, serial);
  // Positions count from the end of the whole line: for serial ABCDEFGHIJKL the 18-character line
  // "  SN: ABCDEFGHIJKL" gets dashes at index 14, then 12, then 8 of the growing line, giving
  // AB-CDEF-GH-IJKL.
  if (info.m_wComProtocol < kDashedSerialBelowProtocol) serialLine = InsertSerialDashes(std::move(serialLine));
  lines.push_back(std::move(serialLine));
  lines.push_back(platform::FormatW(L"  %s: %4.2f-%4.2f nm", LoadResString(IDS_DEVICE_WAVELENGTH), info.m_dWaveStart,
                                    info.m_dWaveEnd));
  // No space after the colon: the value keeps what follows the device's own colon, so "Resolution:
  // 1.5 nm" supplies " 1.5 nm" with its leading space.
  lines.push_back(
      platform::FormatW(L"  %s:%s", LoadResString(IDS_DEVICE_RESOLUTION), TextAfterFirstColon(info.m_strResolution)));
  lines.push_back(platform::FormatW(L"  %s:%s", LoadResString(IDS_DEVICE_SLIT), TextAfterFirstColon(info.m_strSlit)));
  lines.push_back(platform::FormatW(L"  %s: %d pixles", LoadResString(IDS_DEVICE_DETECTOR), info.PixelCount()));
  if (full) {
    lines.push_back(platform::FormatW(L"  %s: %s", LoadResString(IDS_DEVICE_GRATING), info.m_strGrating));
    lines.push_back(platform::FormatW(L"  %s: %s", LoadResString(IDS_DEVICE_LENS), info.m_strLens));
    lines.push_back(platform::FormatW(L"  %s: %s", LoadResString(IDS_DEVICE_FILTER), info.m_strFilter));
  }
  lines.push_back(platform::FormatW(L"  %s: %s", LoadResString(IDS_DEVICE_FIRMWARE), info.m_strFirmware));
  return lines;
}

std::vector<std::wstring> InfoTreeNotAvailableLines(std::size_t itemCount) {
  // Only the two known tree lengths have an N/A form.
  if (itemCount != kShortInfoTreeItems && itemCount != kFullInfoTreeItems) return {};
  std::vector<std::wstring> lines = {LoadResString(IDS_SPECTROMETER)};
  for (const std::wstring& label : ChildLabels(itemCount == kFullInfoTreeItems))
    lines.push_back(platform::FormatW(kNotAvailableLine, label));
  return lines;
}

std::wstring TextAfterFirstColon(std::wstring_view text) {
  const std::size_t colon = text.find(L':');
  // A colon at index 0 counts as no label, so ":1.5 nm" yields an empty text.
  if (colon == std::wstring_view::npos || colon == 0) return {};
  return std::wstring(text.substr(colon + 1));
}

std::wstring InsertSerialDashes(std::wstring line) {
  for (const std::size_t fromEnd : kSerialDashesFromEnd) {
    // On a line shorter than the offset the dash goes at index 0.
    const std::size_t at = line.size() > fromEnd ? line.size() - fromEnd : 0;
    line.insert(at, 1, L'-');
  }
  return line;
}
