/*
 * Builds the device list from a sysfs devices folder. ScanUsbDevices collects and sorts the entry
 * names that are not interfaces, then reads each entry's ids and texts through the attribute
 * helpers. It cleans those texts for printing and lets ReadInterfaces set the two interface flags.
 */
#include "platform/devcon/usb_device_scan.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/devcon/device_text.h"
#include "platform/devcon/sysfs_attribute.h"

namespace devcon {
namespace {

// Interfaces are the device folder's entries named "<device>:<config>.<number>" (a root hub
// "usbN" names its interface "N-0:1.0"; child devices and attributes have no ':'). An interface
// with a `driver` link has its driver bound.
void ReadInterfaces(const std::filesystem::path& deviceFolder, UsbDevice& device) {
  // An error opening or stepping through the folder ends the loop quietly, and the flags keep what
  // was found up to then.
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(deviceFolder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (it->path().filename().string().find(':') == std::string::npos) continue;
    device.hasInterfaces = true;
    std::error_code linkEc;
    // symlink_status tests the driver link itself, not its target, and a failure to stat counts as
    // no driver.
    if (std::filesystem::exists(std::filesystem::symlink_status(it->path() / "driver", linkEc)))
      device.hasBoundDriver = true;
  }
}

}  // namespace

std::optional<std::vector<UsbDevice>> ScanUsbDevices(const std::filesystem::path& devicesFolder) {
  std::error_code ec;
  // With ec given, exists also returns false on error, so ec tells a missing folder from one that
  // cannot be checked.
  if (!std::filesystem::exists(devicesFolder, ec)) {
    if (ec) return std::nullopt;
    return std::vector<UsbDevice>{};
  }
  std::vector<std::string> entries;
  for (auto it = std::filesystem::directory_iterator(devicesFolder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find(':') == std::string::npos) entries.push_back(name);
  }
  // An error partway through the listing fails the whole scan instead of returning part of it.
  if (ec) return std::nullopt;
  // Sorting gives a stable order, since the order of directory iteration is unspecified.
  std::sort(entries.begin(), entries.end());

  std::vector<UsbDevice> devices;
  for (const std::string& name : entries) {
    const std::filesystem::path folder = devicesFolder / name;
    const auto vendorId = HexId(ReadAttribute(folder / "idVendor"));
    const auto productId = HexId(ReadAttribute(folder / "idProduct"));
    // An entry whose idVendor or idProduct is missing, unreadable or not four hex digits is
    // skipped.
    if (!vendorId || !productId) continue;
    UsbDevice device;
    device.entryName = CleanDeviceText(name);
    device.vendorId = *vendorId;
    device.productId = *productId;
    // An unreadable product or serial counts as empty, the same as a device that gives none.
    device.product = CleanDeviceText(ReadAttribute(folder / "product").value_or(std::string()));
    device.serial = CleanDeviceText(ReadAttribute(folder / "serial").value_or(std::string()));
    ReadInterfaces(folder, device);
    devices.push_back(std::move(device));
  }
  return devices;
}

}  // namespace devcon
