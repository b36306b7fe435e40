#include "platform/devcon/usb_device_scan.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/devcon/device_text.h"

namespace devcon {
namespace {

// sysfs attributes are at most one page; anything longer is not a sysfs value.
constexpr std::streamsize kMaxAttributeBytes = 4096;

// The attribute's value without its trailing newline; nothing when it cannot be read.
std::optional<std::string> ReadAttribute(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string value(static_cast<size_t>(kMaxAttributeBytes), '\0');
  in.read(value.data(), kMaxAttributeBytes);
  if (in.bad()) return std::nullopt;
  value.resize(static_cast<size_t>(in.gcount()));
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

// Four hex digits in uppercase, as the id line shows them; nothing for any other value.
std::optional<std::string> HexId(const std::optional<std::string>& value) {
  if (!value || value->size() != 4) return std::nullopt;
  std::string id = *value;
  for (char& c : id) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    const bool isHex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    if (!isHex) return std::nullopt;
  }
  return id;
}

// Interfaces are the device folder's entries named "<device>:<config>.<number>" (a root hub
// "usbN" names its interface "N-0:1.0"; child devices and attributes have no ':'). An interface
// with a `driver` link has its driver bound.
void ReadInterfaces(const std::filesystem::path& deviceFolder, UsbDevice& device) {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(deviceFolder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (it->path().filename().string().find(':') == std::string::npos) continue;
    device.hasInterfaces = true;
    std::error_code linkEc;
    if (std::filesystem::exists(std::filesystem::symlink_status(it->path() / "driver", linkEc)))
      device.hasBoundDriver = true;
  }
}

}  // namespace

std::optional<std::vector<UsbDevice>> ScanUsbDevices(const std::filesystem::path& devicesFolder) {
  std::error_code ec;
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
  if (ec) return std::nullopt;
  std::sort(entries.begin(), entries.end());

  std::vector<UsbDevice> devices;
  for (const std::string& name : entries) {
    const std::filesystem::path folder = devicesFolder / name;
    const auto vendorId = HexId(ReadAttribute(folder / "idVendor"));
    const auto productId = HexId(ReadAttribute(folder / "idProduct"));
    if (!vendorId || !productId) continue;
    UsbDevice device;
    device.entryName = CleanDeviceText(name);
    device.vendorId = *vendorId;
    device.productId = *productId;
    device.product = CleanDeviceText(ReadAttribute(folder / "product").value_or(std::string()));
    device.serial = CleanDeviceText(ReadAttribute(folder / "serial").value_or(std::string()));
    ReadInterfaces(folder, device);
    devices.push_back(std::move(device));
  }
  return devices;
}

}  // namespace devcon
