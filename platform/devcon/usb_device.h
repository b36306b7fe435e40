#pragma once

#include <string>

namespace devcon {

// One USB device as the listing shows it. Every text is already cleaned for printing.
struct UsbDevice {
  std::string entryName;   // the sysfs port name, e.g. "1-1.2"
  std::string vendorId;    // four uppercase hex digits
  std::string productId;   // four uppercase hex digits
  std::string product;     // empty when the device gives none
  std::string serial;      // empty when the device gives none
  bool hasInterfaces = false;
  bool hasBoundDriver = false;  // at least one interface has a driver
};

}  // namespace devcon
