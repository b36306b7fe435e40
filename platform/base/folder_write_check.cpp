#include "platform/base/folder_write_check.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/utf8.h"

namespace platform {
namespace {

std::error_code LastError() {
  return std::error_code(errno, std::generic_category());
}

}  // namespace

std::error_code FolderWriteError(const std::filesystem::path& folder) {
  std::string name = (folder / ".write-check-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return LastError();
  // One byte written and synced: a full disk may still give the file itself, but not its data.
  std::error_code error;
  const char byte = 0;
  ssize_t written = -1;
  do {
    written = ::write(fd, &byte, 1);
  } while (written < 0 && errno == EINTR);
  if (written < 0)
    error = LastError();
  else if (written != 1)
    error = std::make_error_code(std::errc::no_space_on_device);
  else if (::fsync(fd) != 0)
    error = LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  ::unlink(name.c_str());
  return error;
}

std::wstring ErrorText(const std::error_code& error) {
  return FromUtf8(error.message());
}

}  // namespace platform
