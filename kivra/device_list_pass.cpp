/*
 * Each pass first removes device.ini, so a pass that stops early leaves none. It then reads the
 * listing (capped at kMaxListingBytes), decodes it as UTF-8, splits it into lines, parses it, and
 * writes the device found.
 */
#include "kivra/device_list_pass.h"

#include <string>
#include <system_error>
#include <vector>

#include "platform/base/atomic_file.h"
#include "platform/base/line_ends.h"
#include "platform/base/profile.h"
#include "platform/base/utf8.h"

namespace {

constexpr const wchar_t* kSection = L"Device";
constexpr const wchar_t* kNameKey = L"Name";
constexpr const wchar_t* kProductKey = L"PID";
constexpr const wchar_t* kVendorKey = L"VID";

// Name, PID and VID, in this order, each written as it is read.
bool WriteDevice(const DetectedDevice& device, const std::filesystem::path& file) {
  // The && stops at the first failed write, so the keys after it are not written.
  return platform::WritePrivateProfileString(kSection, kNameKey, device.name, file) &&
         platform::WritePrivateProfileString(kSection, kProductKey, device.pid, file) &&
         platform::WritePrivateProfileString(kSection, kVendorKey, device.vid, file);
}

}  // namespace

bool DeleteResultFile(const KivraFiles& files) {
  std::error_code ec;
  std::filesystem::remove(files.ResultPath(), ec);
  std::error_code existsEc;
  // symlink_status makes a link left at the path count as still there, even one whose target is
  // gone; the remove error itself is ignored.
  return !std::filesystem::exists(std::filesystem::symlink_status(files.ResultPath(), existsEc));
}

DeviceListPass RunDeviceListPass(const KivraFiles& files) {
  DeviceListPass pass;
  if (!DeleteResultFile(files)) {
    pass.result = DeviceListPass::Result::ResultNotWritten;
    return pass;
  }
  const auto bytes = platform::ReadWholeFile(files.ListingPath(), kMaxListingBytes);
  // An absent or unreadable listing keeps the default NoListing.
  if (!bytes) return pass;

  const std::vector<std::wstring> lines = platform::SplitLines(platform::FromUtf8(*bytes));
  // Set before parsing, so a listing that names no device still counts as read.
  pass.result = DeviceListPass::Result::ListingRead;
  const auto device = ParseDeviceList(lines);
  if (!device) return pass;
  if (!WriteDevice(*device, files.ResultPath())) {
    // A device.ini with only some of the keys would name a device that was not found whole.
    (void)DeleteResultFile(files);
    pass.result = DeviceListPass::Result::ResultNotWritten;
    return pass;
  }
  pass.device = device;
  return pass;
}
