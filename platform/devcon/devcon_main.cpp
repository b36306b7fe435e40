// devcon: the device console tool of the device-detection program. It lists the USB devices
// under /sys/bus/usb/devices in the Windows tool's "status" format.
//
//   devcon status <pattern>...
//
// Patterns use '*' and '?' and are matched, without regard to case, against each device's
// hardware-id line. A literal "--" is ignored. DEVCON_SYSFS_ROOT (default /sys) lets tests supply
// a fake sysfs tree. Exit status: 0 when a listing was written, 1 for a usage error, 2 when the
// device folder could not be read or the listing could not be written.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devcon/status_listing.h"
#include "platform/devcon/usb_device_scan.h"

namespace {

constexpr int kExitListed = 0;
constexpr int kExitUsage = 1;
constexpr int kExitFailed = 2;

constexpr const char* kUsage =
    "Usage: devcon status <pattern>...\n"
    "Lists the status of every USB device whose hardware id matches a pattern\n"
    "('*' any run of characters, '?' one character, case-insensitive),\n"
    "for example: devcon status *VID_8866*\n";

bool IsStatusCommand(std::string_view word) {
  constexpr std::string_view kStatus = "status";
  if (word.size() != kStatus.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = (word[i] >= 'A' && word[i] <= 'Z') ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    if (c != kStatus[i]) return false;
  }
  return true;
}

std::filesystem::path SysfsRoot() {
  const char* root = std::getenv("DEVCON_SYSFS_ROOT");
  return (root && *root) ? std::filesystem::path(root) : std::filesystem::path("/sys");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> patterns;
  for (int i = 2; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--") patterns.emplace_back(argv[i]);
  }
  if (argc < 2 || !IsStatusCommand(argv[1]) || patterns.empty()) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }

  const std::filesystem::path devicesFolder = SysfsRoot() / "bus" / "usb" / "devices";
  const auto devices = devcon::ScanUsbDevices(devicesFolder);
  if (!devices) {
    std::fprintf(stderr, "devcon: cannot read %s\n", devicesFolder.c_str());
    return kExitFailed;
  }
  const std::string listing = devcon::FormatStatusListing(*devices, patterns);
  const bool written = std::fwrite(listing.data(), 1, listing.size(), stdout) == listing.size();
  if (std::fflush(stdout) != 0 || !written) {
    std::fputs("devcon: cannot write the listing\n", stderr);
    return kExitFailed;
  }
  return kExitListed;
}
