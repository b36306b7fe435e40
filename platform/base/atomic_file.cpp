#include "platform/base/atomic_file.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file-creation mask as the kernel reports it in the "Umask:" line of /proc/self/status
// (octal); reading it there leaves the mask alone.
std::optional<mode_t> ReportedUmask() {
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;  // the file gives no size, so it is read to its end
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  constexpr std::string_view kKey = "\nUmask:";
  size_t i = text.find(kKey);
  if (i == std::string::npos) return std::nullopt;
  for (i += kKey.size(); i < text.size() && (text[i] == ' ' || text[i] == '\t');) ++i;
  const size_t first = i;
  mode_t mask = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '7'; ++i)
    mask = static_cast<mode_t>(mask * 8 + (text[i] - '0'));
  if (i == first) return std::nullopt;
  return mask & 0777;
}

// The mask of new files, read once. Learning the mask by setting it would, for that moment, give a
// file another thread creates mode 0666; so it comes from the kernel's report, and only where that
// is missing from setting and restoring it, which then happens during static initialisation
// (g_startUmask), before main and so before the program has a second thread.
mode_t StartUmask() {
  static const mode_t mask = [] {
    if (const std::optional<mode_t> reported = ReportedUmask()) return *reported;
    const mode_t set = ::umask(0);
    ::umask(set);
    return set;
  }();
  return mask;
}
[[maybe_unused]] const mode_t g_startUmask = StartUmask();

// The file a write to `path` replaces: `path` itself or, for a symbolic link, the file its chain of
// links finally names (a relative target counts from its link's folder), which may not exist yet.
// Nothing, with the reason in `cause`, for a link that cannot be read or a chain longer than the
// system follows in one path (a loop).
std::optional<std::filesystem::path> FileBehindLinks(std::filesystem::path path, std::error_code& cause) {
  constexpr int kMaxLinks = 40;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    const std::filesystem::path target = std::filesystem::read_symlink(path, cause);
    if (cause) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  cause = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return std::nullopt;
}

// Flushes the folder's entries, so that a rename in it outlasts a power cut. A file system that
// cannot sync a folder keeps the rename as it keeps any.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// Gives the new file the owner and group of the one it replaces, as far as the process may: root
// (say, under sudo) keeps another user's settings that user's; an ordinary user may at least keep
// a group of their own. The file is written all the same where neither can be kept. Before the
// mode is set, since a change of owner clears the set-id bits.
void KeepOwner(int fd, const struct stat& replaced) {
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) == 0) return;
  (void)::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::error_code* cause) {
  std::error_code error;
  // The reason of the step that failed, as the system gave it.
  const auto failed = [&](std::error_code reason) {
    if (cause) *cause = reason;
    return false;
  };
  // A failed call sets errno; an input/output error stands in should it not.
  const auto systemError = [] {
    return errno != 0 ? std::error_code(errno, std::generic_category()) : std::make_error_code(std::errc::io_error);
  };
  const std::optional<std::filesystem::path> file = FileBehindLinks(path, error);
  if (!file) return failed(error);
  // A file the user may not write is left alone, though the folder would allow the rename. The
  // check is the one an open for writing makes (effective ids), so root writes as it would there.
  struct stat old {};
  const bool exists = ::stat(file->c_str(), &old) == 0;
  if (exists && ::faccessat(AT_FDCWD, file->c_str(), W_OK, AT_EACCESS) != 0) return failed(systemError());
  const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~StartUmask());

  const std::filesystem::path folder = file->has_parent_path() ? file->parent_path() : std::filesystem::path(".");
  std::string pattern = (folder / ("." + file->filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return failed(systemError());
  if (exists) KeepOwner(fd, old);
  if (!(::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0)) error = systemError();
  if (::close(fd) != 0 && !error) error = systemError();
  if (!error && ::rename(pattern.c_str(), file->c_str()) != 0) error = systemError();
  if (error) {
    ::unlink(pattern.c_str());
    return failed(error);
  }
  SyncFolder(folder);
  return true;
}

namespace {

// ".<name>.tmp-XXXXXX" as mkstemp fills in the pattern of WriteFileAtomically.
bool IsTemporaryFileName(const std::string& name) {
  constexpr std::string_view kMarker = ".tmp-";
  constexpr size_t kRandomLength = 6;
  if (name.size() < 1 + 1 + kMarker.size() + kRandomLength || name.front() != '.') return false;
  const size_t marker = name.size() - kRandomLength - kMarker.size();
  if (name.compare(marker, kMarker.size(), kMarker) != 0) return false;
  for (size_t i = name.size() - kRandomLength; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return marker > 1;
}

}  // namespace

std::vector<std::filesystem::path> RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> removed;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind) || !IsTemporaryFileName(it->path().filename().string())) continue;
    std::error_code gone;
    if (std::filesystem::remove(it->path(), gone)) removed.push_back(it->path());
  }
  return removed;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes) {
  // Only a regular file is opened (opening a pipe could block, opening a device could act on
  // it). Plain system calls: settings are read key by key, so this runs often.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return std::nullopt;
  // Should the file be swapped for a pipe meanwhile, the read ends short instead of waiting.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace platform
