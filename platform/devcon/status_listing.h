#pragma once

#include <string>
#include <vector>

#include "platform/devcon/usb_device.h"

namespace devcon {

// The hardware-id line of a device: "USB\VID_XXXX&PID_YYYY\<instance>", the instance being the
// serial number or, without one, the sysfs port name.
std::string HardwareIdLine(const UsbDevice& device);

// The listing of `devcon status`: for each device whose id line matches one of the patterns, the
// id line, an indented name line and an indented status line ("Driver is running." only when a
// driver is bound), then one summary line. Lines end in LF; no line is empty or blank.
std::string FormatStatusListing(const std::vector<UsbDevice>& devices, const std::vector<std::string>& patterns);

}  // namespace devcon
