#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/devcon/usb_device.h"

namespace devcon {

// The USB devices under a sysfs `bus/usb/devices` folder, sorted by entry name. Interface entries
// (names with ':') and entries without a valid `idVendor` and `idProduct` are skipped. A missing
// folder is a system without USB devices (an empty list); nothing when the folder exists but
// cannot be read.
std::optional<std::vector<UsbDevice>> ScanUsbDevices(const std::filesystem::path& devicesFolder);

}  // namespace devcon
