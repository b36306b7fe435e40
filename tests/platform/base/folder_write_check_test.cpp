/*
 * Checks that FolderWriteError gives an empty code for a writable folder and the matching errc for
 * a missing folder or one beneath a plain file, that probing leaves nothing behind, and what text
 * ErrorText gives.
 */
#include "platform/base/folder_write_check.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

TEST(FolderWriteCheck, TellsWhyAFolderCannotBeWrittenAndLeavesNothingBehind) {
  TempDir dir;
  WriteBytes(dir / "file", "x");
  struct Case {
    const char* name;
    std::filesystem::path folder;
    std::error_code expected;
  };
  const Case cases[] = {
      {"writable", dir.Path(), {}},
      {"missing", dir / "missing", std::make_error_code(std::errc::no_such_file_or_directory)},
      {"beneath a file", dir / "file" / "sub", std::make_error_code(std::errc::not_a_directory)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::FolderWriteError(c.folder), c.expected);
  }
  // Only the file made at the start remains, so probing the writable folder removed whatever it
  // made there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(platform::ErrorText(std::make_error_code(std::errc::read_only_file_system)), L"Read-only file system");
}
