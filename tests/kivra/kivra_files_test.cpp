/*
 * Tests KivraFiles. The tool sits in the program folder, and the listing and device.ini in the
 * data folder. The command text quotes each path, ends the arguments with --, and redirects into
 * the listing, all inside one more pair of quotes.
 */
#include "kivra/kivra_files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

TEST(KivraFiles, PathsAndTheCommandShown) {
  const KivraFiles files{"/opt/kivra", "/home/lab/.config"};
  EXPECT_EQ(files.ToolPath(), "/opt/kivra/devcon");
  EXPECT_EQ(files.ListingPath(), "/home/lab/.config/devlist.txt");
  EXPECT_EQ(files.ResultPath(), "/home/lab/.config/device.ini");
  EXPECT_EQ(files.ToolArguments(), (std::vector<std::string>{"status", "*VID_8866*", "--"}));
  EXPECT_EQ(files.CommandText(), L"\"\"/opt/kivra/devcon\" status *VID_8866* -->\"/home/lab/.config/devlist.txt\"\"");
}

TEST(KivraFiles, TheDataFolderIsTheUsersConfigurationFolderItself) {
  TempDir dir;
  {
    // XDG_CONFIG_HOME is taken as the data folder as it stands; without it, HOME/.config is used.
    ScopedEnv config("XDG_CONFIG_HOME", dir.Path().string());
    EXPECT_EQ(KivraFiles::ForCurrentUser().dataFolder, dir.Path());
  }
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv home("HOME", dir.Path().string());
  EXPECT_EQ(KivraFiles::ForCurrentUser().dataFolder, dir / ".config");
  EXPECT_TRUE(KivraFiles::ForCurrentUser().programFolder.is_absolute());
}
