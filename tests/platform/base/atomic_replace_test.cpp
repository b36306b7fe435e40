// The atomic replace keeps what the user set on a file: write permission, symbolic links and the
// mode; it leaves the process's umask alone and syncs the folder after the rename.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/base/atomic_file.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// What this program's calls of umask and fsync did, seen through the definitions below: they take
// the place of the C library's own for all code linked into the program.
std::atomic<int> g_umaskCalls{0};
std::function<void(const fs::path&)> g_onFolderSync;

}  // namespace

extern "C" mode_t umask(mode_t mask) noexcept {
  ++g_umaskCalls;
  return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

extern "C" int fsync(int fd) {
  struct stat info {};
  if (g_onFolderSync && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    std::error_code ec;
    const fs::path folder = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    if (!ec) g_onFolderSync(folder);
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// The names in a folder, so that a test sees a temporary file left behind.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ProcessUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

TEST(AtomicReplace, AFileTheUserMayNotWriteIsRefusedAndLeftAsItIs) {
  const struct {
    const char* name;
    mode_t mode;
    bool throughLink;
    bool written;
  } kCases[] = {
      {"read-only", 0444, false, false},
      {"read-only, written through a link", 0444, true, false},
      {"the group and others may write, the owner may not", 0466, false, false},
      {"no permissions at all", 0000, false, false},
      {"writable (the folder alike in every case)", 0644, false, true},
  };
  TempDir dir;
  const OrdinaryUserRun run = RunAsOrdinaryUser(dir.Path(), [&] {
    std::string failures;
    for (const auto& c : kCases) {
      const fs::path folder = dir / c.name;
      fs::create_directory(folder);
      const fs::path file = folder / "BK.txt";
      WriteBytes(file, "kept");
      ::chmod(file.c_str(), c.mode);
      fs::path written = file;
      if (c.throughLink) {
        written = folder / "link.txt";
        fs::create_symlink("BK.txt", written);
      }
      const std::vector<std::string> before = NamesIn(folder);
      const bool ok = platform::WriteFileAtomically(written, "replaced");
      ::chmod(file.c_str(), 0600);  // to read it back
      const std::string expected = c.written ? "replaced" : "kept";
      if (ok != c.written) failures += std::string(c.name) + ": the write " + (ok ? "succeeded" : "failed") + "\n";
      if (ReadBytes(file) != expected) failures += std::string(c.name) + ": holds " + ReadBytes(file) + "\n";
      if (NamesIn(folder) != before) failures += std::string(c.name) + ": the folder's files changed\n";
      if (c.throughLink && !fs::is_symlink(written)) failures += std::string(c.name) + ": the link is gone\n";
    }
    return failures;
  });
  if (!run.skipped.empty()) GTEST_SKIP() << "no ordinary user: " << run.skipped;
  EXPECT_EQ(run.failure, "");
}

TEST(AtomicReplace, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
  TempDir dir;
  fs::create_directory(dir / "data");
  fs::create_directory(dir / "links");
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link (in links/), what it names
    std::string file;                                        // the file finally named, in data/
    bool fileExists;
  } kCases[] = {
      {"relative, into another folder", {{"a.txt", "../data/a.txt"}}, "a.txt", true},
      {"absolute", {{"b.txt", (dir / "data" / "b.txt").string()}}, "b.txt", true},
      {"a chain of two", {{"c.txt", "c2.txt"}, {"c2.txt", "../data/c.txt"}}, "c.txt", true},
      {"naming a file not made yet", {{"d.txt", "../data/d.txt"}}, "d.txt", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "data" / c.file;
    if (c.fileExists) {
      WriteBytes(file, "old");
      ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    }
    for (const auto& [link, target] : c.links) fs::create_symlink(target, dir / "links" / link);
    const fs::path written = dir / "links" / c.links.front().first;

    ASSERT_TRUE(platform::WriteFileAtomically(written, "new"));
    for (const auto& [link, target] : c.links) {
      EXPECT_TRUE(fs::is_symlink(dir / "links" / link)) << link;
      EXPECT_EQ(fs::read_symlink(dir / "links" / link), target) << link;
    }
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(ReadBytes(written), "new");
    EXPECT_EQ(ModeOf(file), c.fileExists ? 0640 : (0666 & ~ProcessUmask()));
  }
  // Only the links and the files they name: no temporary file is left in either folder.
  EXPECT_EQ(NamesIn(dir / "data"), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "d.txt"}));
  EXPECT_EQ(NamesIn(dir / "links"), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "c2.txt", "d.txt"}));

  // A loop of links names no file: refused with the system's reason for it, nothing made.
  fs::create_symlink("loop2.txt", dir / "links" / "loop1.txt");
  fs::create_symlink("loop1.txt", dir / "links" / "loop2.txt");
  std::error_code cause;
  EXPECT_FALSE(platform::WriteFileAtomically(dir / "links" / "loop1.txt", "new", &cause));
  EXPECT_EQ(cause, std::errc::too_many_symbolic_link_levels);
  EXPECT_TRUE(fs::is_symlink(dir / "links" / "loop1.txt"));
  EXPECT_EQ(NamesIn(dir / "data").size(), 4u);
}

TEST(AtomicReplace, AReplacedFileKeepsItsModeAndANewOneTakesTheUmask) {
  TempDir dir;
  for (const mode_t mode : {0600, 0640, 0604, 0755, 0660, 02775}) {
    SCOPED_TRACE(testing::Message() << std::oct << mode);
    const fs::path file = dir / "file.txt";
    WriteBytes(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    const mode_t set = ModeOf(file);  // without the group's set-id bit when the user is not in the group
    ASSERT_TRUE(platform::WriteFileAtomically(file, "new"));
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(ModeOf(file), set);
  }
  const fs::path fresh = dir / "fresh.txt";
  ASSERT_TRUE(platform::WriteFileAtomically(fresh, "new"));
  EXPECT_EQ(ModeOf(fresh), 0666 & ~ProcessUmask());
}

TEST(AtomicReplace, WritesLeaveTheUmaskAloneAndSyncTheFolderOnceTheNewFileIsInPlace) {
  TempDir dir;
  fs::create_directory(dir / "data");
  fs::create_symlink("data/REF.txt", dir / "REF.txt");
  WriteBytes(dir / "data" / "REF.txt", "old");
  std::vector<std::pair<fs::path, std::string>> syncs;  // folder, what the file held then
  g_onFolderSync = [&](const fs::path& folder) { syncs.emplace_back(folder, ReadBytes(dir / "data" / "REF.txt")); };
  g_umaskCalls = 0;
  const bool replaced = platform::WriteFileAtomically(dir / "REF.txt", "new");
  const bool made = platform::WriteFileAtomically(dir / "data" / "BK.txt", "new");
  g_onFolderSync = nullptr;
  ASSERT_TRUE(replaced);
  ASSERT_TRUE(made);
  EXPECT_EQ(g_umaskCalls, 0);
  ASSERT_EQ(syncs.size(), 2u);
  for (const auto& [folder, held] : syncs) {
    EXPECT_TRUE(fs::equivalent(folder, dir / "data")) << folder << ": the folder of the file, not of the link";
    EXPECT_EQ(held, "new") << "the folder is synced after the rename";
  }
}

namespace {

struct Owner {
  uid_t user;
  gid_t group;
  bool operator==(const Owner&) const = default;
};

Owner OwnerOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {static_cast<uid_t>(-1), static_cast<gid_t>(-1)};
  return {info.st_uid, info.st_gid};
}

}  // namespace

// Root (for example under sudo) replacing another user's settings leaves them that user's, group
// and set-group-id bit included; an ordinary user, who may not give a file away, still writes a
// file of someone else's that everyone may write.
TEST(AtomicReplace, AReplacedFileKeepsItsOwnerAndGroupWhereTheProcessMaySetThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kNoGroup = 65534;
  const struct {
    const char* name;
    Owner owner;
    mode_t mode;
  } kCases[] = {
      {"another user's file", {kNobody, kNoGroup}, 0600},
      {"root's file in another group, group set-id", {0, kNoGroup}, 02660},
      {"another user's file in root's group", {kNobody, 0}, 0644},
  };
  TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "config.ini";
    WriteBytes(file, "old");
    ASSERT_EQ(::chown(file.c_str(), c.owner.user, c.owner.group), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    ASSERT_TRUE(platform::WriteFileAtomically(file, "new"));
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(OwnerOf(file), c.owner);
    EXPECT_EQ(ModeOf(file), c.mode);
  }

  // Root's file in a folder everyone may write, replaced by nobody: written, and nobody's now.
  fs::create_directory(dir / "user");
  fs::create_directory(dir / "shared");
  const fs::path shared = dir / "shared" / "config.ini";
  WriteBytes(shared, "old");
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0711), 0);
  ASSERT_EQ(::chmod((dir / "shared").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
  const OrdinaryUserRun run = RunAsOrdinaryUser(dir / "user", [&]() -> std::string {
    return platform::WriteFileAtomically(shared, "new") ? "" : "the write was refused";
  });
  if (!run.skipped.empty()) GTEST_SKIP() << "no ordinary user: " << run.skipped;
  EXPECT_EQ(run.failure, "");
  EXPECT_EQ(ReadBytes(shared), "new");
  EXPECT_EQ(OwnerOf(shared), (Owner{kNobody, kNoGroup}));
  EXPECT_EQ(ModeOf(shared), 0666);
}
