#include "platform/devcon/status_listing.h"

#include <algorithm>

#include "platform/devcon/glob_pattern.h"

namespace devcon {
namespace {

// The name shown for a device that gives no product string.
constexpr const char* kUnnamedDevice = "USB Device";

// The status texts of the Windows tool. Only a bound driver may say "running": the listing's
// readers take that word as "this device needs nothing".
constexpr const char* kDriverRunning = "    Driver is running.";
// Problem code 28: the drivers for this device are not installed.
constexpr const char* kNoDriver = "    Device has a problem: 28.";
// A device without any interface is not configured, the counterpart of a disabled device.
constexpr const char* kNotConfigured = "    Device is disabled.";

bool MatchesAny(const std::vector<std::string>& patterns, const std::string& idLine) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& pattern) { return MatchesGlob(pattern, idLine); });
}

}  // namespace

std::string HardwareIdLine(const UsbDevice& device) {
  const std::string& instance = device.serial.empty() ? device.entryName : device.serial;
  return "USB\\VID_" + device.vendorId + "&PID_" + device.productId + "\\" + instance;
}

std::string FormatStatusListing(const std::vector<UsbDevice>& devices, const std::vector<std::string>& patterns) {
  std::string out;
  size_t matched = 0;
  for (const UsbDevice& device : devices) {
    const std::string idLine = HardwareIdLine(device);
    if (!MatchesAny(patterns, idLine)) continue;
    ++matched;
    out += idLine + "\n";
    out += "    Name: " + (device.product.empty() ? std::string(kUnnamedDevice) : device.product) + "\n";
    if (device.hasBoundDriver)
      out += kDriverRunning;
    else if (device.hasInterfaces)
      out += kNoDriver;
    else
      out += kNotConfigured;
    out += "\n";
  }
  if (matched == 0)
    out += "No matching devices found.\n";
  else
    out += std::to_string(matched) + " matching device(s) found.\n";
  return out;
}

}  // namespace devcon
