#pragma once

#include <optional>

#include "kivra/device_list_parser.h"
#include "kivra/kivra_files.h"

// One reading of the listing file: device.ini is deleted, the listing is read and parsed, and
// the first device without a running driver is written to device.ini.
struct DeviceListPass {
  enum class Result {
    ListingRead,       // the listing was read (with or without a device written)
    NoListing,         // there is no listing, or it cannot be read
    ResultNotWritten,  // device.ini could not be deleted or written; none is left behind
  };
  Result result = Result::NoListing;
  std::optional<DetectedDevice> device;  // the device written
};

// The largest listing read; the tool writes three short lines per device.
inline constexpr size_t kMaxListingBytes = 16u << 20;

[[nodiscard]] DeviceListPass RunDeviceListPass(const KivraFiles& files);

// Deletes device.ini; false when one is still there.
[[nodiscard]] bool DeleteResultFile(const KivraFiles& files);
