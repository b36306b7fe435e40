#pragma once

// Sets or clears the file system's immutable flag of a file or folder, which stops even root from
// changing it (permissions do not). False when the flag cannot be changed there (a file system
// without it, or no right to set it).

#include <filesystem>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

inline bool SetImmutableFlag(const std::filesystem::path& path, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | (std::filesystem::is_directory(path) ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}
