#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/device_info.h"

// The texts the device manager shows: the device list's columns and rows, and the information
// tree of one device. Pure functions of the entries, in the current interface language.

// The four column titles of the device list: "ID#", then model, serial number and state.
std::array<std::wstring, 4> DeviceListColumnTitles();

// One row of the device list: its number counted from 1, model, serial number and state.
struct DeviceListRow {
  std::wstring number;
  std::wstring model;
  std::wstring serial;
  std::wstring state;
};

// "Connected" or "IDLE".
std::wstring DeviceStateText(DeviceState state);

std::vector<DeviceListRow> DeviceListRows(std::span<const DeviceInfo> entries);

// The information tree has a root and one child per property: 8 items, or 11 (with grating,
// lens and filter) for a device whose protocol version is above 257.
inline constexpr std::size_t kShortInfoTreeItems = 8;
inline constexpr std::size_t kFullInfoTreeItems = 11;

std::size_t InfoTreeItemCount(const DeviceInfo& info);

// The tree of one device, root first ("Spectrometer", "  Model: ...", ...). Below protocol 257
// the serial number is shown with the dashes those devices' labels carry (AB-CDEF-GH-IJKL).
std::vector<std::wstring> InfoTreeLines(const DeviceInfo& info);

// A tree of `itemCount` items (8 or 11; any other count gives no items) whose children read their
// label followed by ": N/A".
std::vector<std::wstring> InfoTreeNotAvailableLines(std::size_t itemCount);

// The part of a "label:value" text after its first colon; empty when the text has no colon, or
// only one at its very start.
std::wstring TextAfterFirstColon(std::wstring_view text);

// Inserts a dash 4, then 7, then 12 characters before the end of `line` (each position counted
// on the line after the previous insertion, and never before the line's start).
std::wstring InsertSerialDashes(std::wstring line);
