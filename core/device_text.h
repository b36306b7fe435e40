#pragma once

#include <string>
#include <string_view>

// A text returned by the device library (model, serial number, firmware, optical texts,
// calibration date), turned into the program's wide text. The bytes are read up to the first NUL
// and decoded as the narrow code page (UTF-8; undecodable bytes become U+FFFD). Every control
// character (platform::IsControlChar) is removed so that nothing from a device can break a
// file header or a run-log line, except a trailing "\r\n", "\r" or "\n", which some devices
// append to their serial number and which the views strip themselves.
std::wstring DeviceTextToWide(std::string_view bytes);
