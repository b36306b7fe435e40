#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "shell/model/default_branding.h"
#include "tests/support/temp_dir.h"

namespace {

class DefaultBrandingTest : public testing::Test {
 protected:
  DefaultBrandingTest() {
    std::filesystem::create_directories(defaults / "images");
    WriteBytes(defaults / "Lumvia_res.ini", "[RES]\nstart_page=start.png\n");
    WriteBytes(defaults / "start.png", "default picture");
    WriteBytes(defaults / "images" / "icon.png", "default icon");
  }

  TempDir program;
  TempDir data;
  std::filesystem::path defaults = program / "res";
  std::filesystem::path res = data / "Lumvia" / "res";
};

using Files = std::vector<std::filesystem::path>;

}  // namespace

// A new data folder gets every default file, its folders made on the way.
TEST_F(DefaultBrandingTest, ANewDataFolderGetsEveryDefaultFile) {
  const BrandingInstall install = InstallDefaultBranding(defaults, res);
  EXPECT_EQ(install.copied, (Files{"Lumvia_res.ini", "images/icon.png", "start.png"}));
  EXPECT_TRUE(install.failed.empty());
  EXPECT_EQ(ReadBytes(res / "start.png"), "default picture");
  EXPECT_EQ(ReadBytes(res / "images" / "icon.png"), "default icon");
  // Once they are there, nothing more is copied.
  EXPECT_TRUE(InstallDefaultBranding(defaults, res).copied.empty());
}

// Only the missing files are copied: the branding that is there (the user's, an installer's)
// stays as it is, a link of that name included.
TEST_F(DefaultBrandingTest, AFileThatIsThereIsNeverReplaced) {
  std::filesystem::create_directories(res);
  WriteBytes(res / "Lumvia_res.ini", "[RES]\nemail=own@example.org\n");
  std::filesystem::create_symlink(data / "elsewhere.png", res / "start.png");
  const BrandingInstall install = InstallDefaultBranding(defaults, res);
  EXPECT_EQ(install.copied, (Files{"images/icon.png"}));
  EXPECT_EQ(ReadBytes(res / "Lumvia_res.ini"), "[RES]\nemail=own@example.org\n");
  EXPECT_TRUE(std::filesystem::is_symlink(res / "start.png"));
}

// Without defaults nothing happens; a res folder that cannot take them reports each file.
TEST_F(DefaultBrandingTest, MissingDefaultsCopyNothingAndFailuresAreReported) {
  const BrandingInstall none = InstallDefaultBranding(program / "absent", res);
  EXPECT_TRUE(none.copied.empty());
  EXPECT_TRUE(none.failed.empty());
  EXPECT_FALSE(std::filesystem::exists(res));

  std::filesystem::create_directories(res.parent_path());
  WriteBytes(res, "a file where the res folder belongs");
  const BrandingInstall blocked = InstallDefaultBranding(defaults, res);
  EXPECT_TRUE(blocked.copied.empty());
  ASSERT_EQ(blocked.failed.size(), 3u);
  EXPECT_EQ(blocked.failed.front().first, "Lumvia_res.ini");
  EXPECT_TRUE(blocked.failed.front().second);
}
