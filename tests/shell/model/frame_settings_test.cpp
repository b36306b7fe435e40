/*
 * Tests LoadFrameSettings and SaveFrameSettings, which read and write the frame's options in
 * config.ini under four sections. Missing keys fall back to defaults, and the record folder is the
 * default target directory. SaveBkColor and SaveNoUseWhiteBoard each write one key at once. Every
 * save returns false on failure and can report the system's reason through an error_code.
 * ViewColorsFor derives the view's foreground and grid colours from its background.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/base/profile.h"
#include "shell/model/frame_settings.h"
#include "tests/support/temp_dir.h"

namespace {

class FrameSettingsTest : public testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path ini = dir / "config.ini";
  const std::wstring record = L"/data/Lumvia/Record";
};

}  // namespace

TEST_F(FrameSettingsTest, FreshFolderGivesTheDefaults) {
  const FrameSettings s = LoadFrameSettings(ini, record);
  // 16777215 is 0xFFFFFF, which is white when red is the low byte.
  EXPECT_EQ(s.m_crBkColor, 16777215u);
  EXPECT_EQ(s.m_bBigIcon, 0);
  EXPECT_EQ(s.m_bShowLegend, 0);
  EXPECT_EQ(s.m_bHideControlPane, 0);
  EXPECT_EQ(s.m_nFileFormat, 0);
  EXPECT_EQ(s.m_strTargetDir, record);
  EXPECT_EQ(s.m_strBaseName, L"");
  // FileSuffix defaults to 2, while the other numeric options default to 0.
  EXPECT_EQ(s.m_nFileSuffix, 2);
  EXPECT_EQ(s.m_bNoUseWhiteBoard, 0);
  EXPECT_EQ(s.m_bNonlinearCorrection, 0);
}

TEST_F(FrameSettingsTest, RoundTripWritesEveryKey) {
  FrameSettings s = LoadFrameSettings(ini, record);
  // Red 0xBF, green 0xDB, blue 0xFF; the value is written to the file in decimal as 16767935.
  s.m_crBkColor = 0x00FFDBBF;
  s.m_bShowLegend = 1;
  s.m_bHideControlPane = 1;
  s.m_nFileFormat = 1;
  s.m_strTargetDir = L"/tmp/exports";
  s.m_strBaseName = L"sample 光谱";
  s.m_nFileSuffix = 0;
  s.m_bNoUseWhiteBoard = 1;
  s.m_bNonlinearCorrection = 1;
  ASSERT_TRUE(SaveFrameSettings(ini, s));
  // Keys are written in a fixed order with CRLF line ends, and the base name is written as UTF-8
  // bytes. BigIcon is written as 0 here.
  EXPECT_EQ(ReadBytes(ini),
            "[Display]\r\nBkColor=16767935\r\nBigIcon=0\r\nLegend=1\r\nHideControlPane=1\r\n"
            "[FileOptions]\r\nFileFormat=1\r\nTargetDir=/tmp/exports\r\nBaseName=sample \xE5\x85\x89\xE8\xB0\xB1\r\n"
            "FileSuffix=0\r\n[Reflectivity]\r\nNoUseWhiteBoard=1\r\n[System]\r\nNonlinearCorrection=1\r\n");
  const FrameSettings back = LoadFrameSettings(ini, record);
  EXPECT_EQ(back.m_crBkColor, s.m_crBkColor);
  EXPECT_EQ(back.m_strTargetDir, s.m_strTargetDir);
  EXPECT_EQ(back.m_strBaseName, s.m_strBaseName);
  EXPECT_EQ(back.m_nFileSuffix, 0);
  EXPECT_EQ(back.m_bNonlinearCorrection, 1);
}

TEST_F(FrameSettingsTest, BigIconIsAlwaysOffAtStart) {
  // The raw profile writer stores values directly, without going through FrameSettings.
  ASSERT_TRUE(platform::WritePrivateProfileString(L"Display", L"BigIcon", L"1", ini));
  ASSERT_TRUE(platform::WritePrivateProfileString(L"Display", L"Legend", L"1", ini));
  const FrameSettings s = LoadFrameSettings(ini, record);
  // The stored BigIcon=1 is ignored on load, while Legend is read as stored.
  EXPECT_EQ(s.m_bBigIcon, 0);
  EXPECT_EQ(s.m_bShowLegend, 1);
  ASSERT_TRUE(SaveFrameSettings(ini, s));
  // Saving then writes BigIcon as 0 over the stored 1.
  EXPECT_EQ(platform::GetPrivateProfileString(L"Display", L"BigIcon", L"", 16, ini), L"0");
}

TEST_F(FrameSettingsTest, FlagChangedOutsideTheLoadIsKeptBySavingItAtOnce) {
  // A single-key save is seen by the next full load.
  ASSERT_TRUE(SaveNoUseWhiteBoard(ini, 1));
  EXPECT_EQ(LoadFrameSettings(ini, record).m_bNoUseWhiteBoard, 1);
  ASSERT_TRUE(SaveBkColor(ini, 0));
  EXPECT_EQ(LoadFrameSettings(ini, record).m_crBkColor, 0u);
}

// A config.ini that cannot be written: every save says why, as the system gave it, and a file
// that is there but cannot be read is left as it is.
TEST_F(FrameSettingsTest, ASaveThatFailsGivesTheSystemsReason) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path& ini)> prepare;
    std::errc reason;
  } kCases[] = {
      {"a loop of links",
       [](const std::filesystem::path& ini) {
         // The two links point at each other, so resolving config.ini loops.
         std::filesystem::create_symlink("other.ini", ini);
         std::filesystem::create_symlink("config.ini", ini.parent_path() / "other.ini");
       },
       std::errc::too_many_symbolic_link_levels},
      {"its folder is gone", [](const std::filesystem::path& ini) { std::filesystem::remove(ini.parent_path()); },
       std::errc::no_such_file_or_directory},
      {"a folder in its place", [](const std::filesystem::path& ini) { std::filesystem::create_directory(ini); },
       std::errc::is_a_directory},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const TempDir folder;
    const std::filesystem::path file = folder / "data" / "config.ini";
    std::filesystem::create_directory(file.parent_path());
    c.prepare(file);
    std::error_code all;
    std::error_code color;
    std::error_code whiteBoard;
    // Loading from a file that cannot be read still yields settings to save, and each of the three
    // saves fails.
    EXPECT_FALSE(SaveFrameSettings(file, LoadFrameSettings(file, record), &all));
    EXPECT_FALSE(SaveBkColor(file, 0, &color));
    EXPECT_FALSE(SaveNoUseWhiteBoard(file, 1, &whiteBoard));
    // The error_code compares equal to the errc through the generic category, and its message is
    // printed on failure.
    EXPECT_EQ(all, c.reason) << all.message();
    EXPECT_EQ(color, c.reason) << color.message();
    EXPECT_EQ(whiteBoard, c.reason) << whiteBoard.message();
  }
}

TEST(ViewColors, ForegroundAndGridFollowTheBackground) {
  struct Case {
    ColorRef background, foreground, grid;
  };
  // Packs red into the low byte, green into the next and blue into the third.
  const auto rgb = [](unsigned r, unsigned g, unsigned b) { return static_cast<ColorRef>(r | g << 8 | b << 16); };
  // The foreground is each channel's complement, for example 191 → 64. These cases fit a grid
  // where each channel of 128 or below gains 60 and each channel above loses 80, for example 128 →
  // 188 and 129 → 49.
  const Case cases[] = {{rgb(0, 0, 0), rgb(255, 255, 255), rgb(60, 60, 60)},
                        {rgb(255, 255, 255), rgb(0, 0, 0), rgb(175, 175, 175)},
                        {rgb(191, 219, 255), rgb(64, 36, 0), rgb(111, 139, 175)},
                        {rgb(128, 129, 0), rgb(127, 126, 255), rgb(188, 49, 60)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    const ViewColors v = ViewColorsFor(c.background);
    EXPECT_EQ(v.foreground, c.foreground);
    EXPECT_EQ(v.grid, c.grid);
  }
}
