#pragma once

// Helpers of the Kivra tests: fake sysfs trees for the stand-in tool, fake tools as small
// scripts, and waiting for a child process.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kivra/child_process.h"
#include "tests/support/temp_dir.h"

// One USB device of a fake sysfs tree; a missing attribute is not written at all.
struct FakeUsbDevice {
  std::string entry;  // e.g. "1-1.2"
  std::optional<std::string> idVendor;
  std::optional<std::string> idProduct;
  std::optional<std::string> product;
  std::optional<std::string> serial;
  std::vector<bool> interfaces;  // one per interface: whether a driver is bound
};

// Builds <root>/bus/usb/devices/<entry> folders the way the kernel lays them out: each value with
// a trailing newline, interfaces as "<entry>:1.<n>" folders inside the device folder (and
// beside it), a bound driver as a "driver" link.
inline void AddFakeUsbDevice(const std::filesystem::path& sysfsRoot, const FakeUsbDevice& device) {
  namespace fs = std::filesystem;
  const fs::path devices = sysfsRoot / "bus" / "usb" / "devices";
  const fs::path folder = devices / device.entry;
  fs::create_directories(folder);
  auto attribute = [&](const char* name, const std::optional<std::string>& value) {
    if (value) WriteBytes(folder / name, *value + "\n");
  };
  attribute("idVendor", device.idVendor);
  attribute("idProduct", device.idProduct);
  attribute("product", device.product);
  attribute("serial", device.serial);
  const fs::path drivers = sysfsRoot / "bus" / "usb" / "drivers" / "fake";
  fs::create_directories(drivers);
  for (size_t i = 0; i < device.interfaces.size(); ++i) {
    const std::string name = device.entry + ":1." + std::to_string(i);
    fs::create_directories(folder / name);
    WriteBytes(folder / name / "bInterfaceNumber", std::to_string(i) + "\n");
    if (device.interfaces[i]) fs::create_directory_symlink(drivers, folder / name / "driver");
    fs::create_directory_symlink(folder / name, devices / name);
  }
}

// Writes an executable shell script (the fake tool of a test).
inline void WriteScript(const std::filesystem::path& file, const std::string& body) {
  WriteBytes(file, "#!/bin/sh\n" + body + "\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec);
}

// Waits (in real time, at most `limit`) for the child's end.
inline std::optional<ChildProcess::Exit> WaitForExit(ChildProcess& child,
                                                     std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto exit = child.Poll()) return exit;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

// True while a process with this id exists (a reaped child no longer does).
inline bool ProcessExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }
