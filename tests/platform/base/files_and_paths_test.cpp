/*
 * Tests the file helpers and the application folder lookups. WriteFileAtomically must replace a
 * file whole or leave it as it was. ReadWholeFile must refuse missing paths, folders and files
 * over a size cap. RemoveStaleTemporaryFiles must delete only files named like the temporary of an
 * interrupted write. The user folders must follow the XDG variables and fall back to folders under
 * HOME.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/app_paths.h"
#include "platform/base/atomic_file.h"
#include "tests/support/temp_dir.h"

using namespace platform;

TEST(AtomicFile, ReplacesWholeAndKeepsTheOldFileOnFailure) {
  TempDir dir;
  const auto file = dir / "BK.txt";
  ASSERT_TRUE(WriteFileAtomically(file, "old"));
  ASSERT_TRUE(WriteFileAtomically(file, "new content"));
  EXPECT_EQ(ReadBytes(file), "new content");
  EXPECT_EQ(ReadWholeFile(file), "new content");

  {
    // While the 4-byte limit holds, the 12-byte write must fail, so the checks after this block
    // show whether the earlier contents survived.
    ScopedFileSizeLimit limit(4);
    EXPECT_FALSE(WriteFileAtomically(file, "lost content"));
  }
  EXPECT_EQ(ReadBytes(file), "new content");
  // Exactly one entry in the folder means the failed write left no temporary beside BK.txt.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  // A write into a folder that does not exist returns false.
  EXPECT_FALSE(WriteFileAtomically(dir / "absent" / "x.txt", "x"));
}

TEST(AtomicFile, ReadRefusesMissingFoldersAndOversizedFiles) {
  TempDir dir;
  EXPECT_FALSE(ReadWholeFile(dir / "nothing"));
  EXPECT_FALSE(ReadWholeFile(dir.Path()));
  WriteBytes(dir / "big", std::string(100, 'x'));
  // The 100-byte file is over the cap of 99 passed in, so the read is refused.
  EXPECT_FALSE(ReadWholeFile(dir / "big", 99));
}

TEST(AtomicFile, StaleTemporaryFilesOfAnInterruptedWriteAreRemovedAndNothingElse) {
  TempDir dir;
  const char* const stale[] = {".config.ini.tmp-a1B2c3", ".BK.txt.tmp-XXXXXX", ".x.tmp-000000"};
  // Each kept name breaks the stale form (dot, name, .tmp-, six letters or digits) in one way:
  // three or seven characters, no leading dot, nothing before .tmp-, an underscore, or text after
  // the six.
  const char* const kept[] = {"config.ini",          ".config.ini.tmp-abc",   ".config.ini.tmp-abcdefg",
                              "config.ini.tmp-abcdef", ".tmp-abcdef",          ".config.ini.tmp-ab_def",
                              ".config.ini.tmp-abcdef.bak"};
  for (const char* name : stale) WriteBytes(dir / name, "half");
  for (const char* name : kept) WriteBytes(dir / name, "mine");
  std::filesystem::create_directory(dir / ".Record.tmp-abcdef");  // a folder is never ours
  WriteBytes(dir / ".Record.tmp-abcdef" / ".REF.txt.tmp-abcdef", "inside");

  // Both lists are sorted so the comparison does not depend on the order in which the removed
  // paths come back.
  std::vector<std::filesystem::path> removed = RemoveStaleTemporaryFiles(dir.Path());
  std::sort(removed.begin(), removed.end());
  std::vector<std::filesystem::path> expected;
  for (const char* name : stale) expected.push_back(dir / name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);
  for (const char* name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  for (const char* name : kept) EXPECT_EQ(ReadBytes(dir / name), "mine") << name;
  EXPECT_TRUE(std::filesystem::exists(dir / ".Record.tmp-abcdef" / ".REF.txt.tmp-abcdef"));
  // A write that was killed leaves exactly such a file; one that finished leaves none.
  ASSERT_TRUE(WriteFileAtomically(dir / "config.ini", "[Display]\r\n"));
  EXPECT_TRUE(RemoveStaleTemporaryFiles(dir.Path()).empty());
  // A folder that does not exist gives an empty list, not a failure.
  EXPECT_TRUE(RemoveStaleTemporaryFiles(dir / "no such folder").empty());
}

TEST(AppPaths, PlainFolderNameRule) {
  struct Case {
    const wchar_t* name;
    bool plain;
  };
  // Empty, ".", "..", either slash and control characters make a name not plain; spaces, digits
  // and characters outside ASCII are allowed.
  const Case cases[] = {{L"Lumvia", true},  {L"Lumvia Pro 2", true}, {L"光谱", true},  {L"", false},
                        {L".", false},      {L"..", false},          {L"a/b", false}, {L"a\\b", false},
                        {L"x\ny", false},   {L"tab\t", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(IsPlainFolderName(c.name), c.plain);
  }
}

TEST(AppPaths, XdgFoldersWithFallbacks) {
  ScopedEnv home("HOME", "/home/tester");
  {
    ScopedEnv data("XDG_DATA_HOME", "/tmp/data");
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(UserAppDataDir(), "/tmp/data");
    EXPECT_EQ(UserConfigDir(), "/home/tester/.config");
  }
  // A relative XDG_DATA_HOME is ignored, so the HOME fallback applies again.
  ScopedEnv relative("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
  EXPECT_EQ(UserAppDataDir(), "/home/tester/.local/share");
  // The running test binary, platform_tests, must be found in the folder ExeFolder gives.
  EXPECT_TRUE(std::filesystem::exists(ExeFolder() / "platform_tests"));
}
