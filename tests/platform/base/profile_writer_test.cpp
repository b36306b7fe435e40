/*
 * Checks CProfileWriter, which writes each Number and Text to one profile file and keeps whether
 * all were written and the cause of a failure. Result reports success, and it fills the caller's
 * error code with the kept cause only when that code is still empty.
 */
#include "platform/base/profile_writer.h"

#include <fstream>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/base/profile.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::CProfileWriter;

TEST(ProfileWriter, WritesEveryKeyAndKeepsTheReasonOfTheFirstThatFailed) {
  TempDir dir;
  const std::filesystem::path ini = dir / "config.ini";
  CProfileWriter written(ini);
  written.Number(L"A", L"n", -12);
  written.Text(L"A", L"t", L"text");
  EXPECT_TRUE(written.IsWritten());
  std::error_code none;
  EXPECT_TRUE(written.Result(&none));
  EXPECT_FALSE(none);
  EXPECT_EQ(platform::GetPrivateProfileString(L"A", L"n", L"", 16, ini), L"-12");
  EXPECT_EQ(platform::GetPrivateProfileString(L"A", L"t", L"", 16, ini), L"text");

  // Below a plain file nothing can be written; a reason the caller already holds is kept.
  std::ofstream(dir / "file") << "x";
  // dir/file is a plain file, so every write beneath it fails with not_a_directory.
  CProfileWriter failed(dir / "file" / "config.ini");
  failed.Number(L"A", L"n", 1);
  failed.Text(L"A", L"t", L"text");
  EXPECT_FALSE(failed.IsWritten());
  EXPECT_EQ(failed.Cause(), std::errc::not_a_directory);
  std::error_code cause;
  EXPECT_FALSE(failed.Result(&cause));
  EXPECT_EQ(cause, std::errc::not_a_directory);
  std::error_code earlier = std::make_error_code(std::errc::no_space_on_device);
  EXPECT_FALSE(failed.Result(&earlier));
  EXPECT_EQ(earlier, std::errc::no_space_on_device);
}

}  // namespace
