/*
 * Relative-irradiance settings are read from and written to an ini file. A missing file or section
 * gives the defaults, and bExportCalFile is on only for the text 1. Writing the settings keeps the
 * file's other sections. Each test works in its own TempDir.
 */
#include "views/model/rel_irra_settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

void WriteText(const std::filesystem::path& path, const char* text) {
  // Binary mode writes the \r\n line ends exactly as given.
  std::ofstream(path, std::ios::binary) << text;
}

TEST(RelIrraSettings, MissingFileOrSectionGivesTheDefaults) {
  TempDir dir;
  // No file exists yet.
  EXPECT_EQ(ReadRelIrraSettings(dir / "config.ini"), RelIrraSettings{});
  // The file exists but has no RelIrradiance section.
  WriteText(dir / "config.ini", "[Display]\r\nBkColor=1\r\n");
  EXPECT_EQ(ReadRelIrraSettings(dir / "config.ini"), RelIrraSettings{});
}

TEST(RelIrraSettings, TheExportFlagIsOnOnlyForTheText1) {
  TempDir dir;
  struct Case {
    const char* value;
    bool on;
  } const cases[] = {{"1", true},    {" 1 ", true}, {"0", false}, {"2", false}, {"1\\cal\\lamp.txt", false},
                     {"yes", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    WriteText(dir / "config.ini",
              (std::string("[RelIrradiance]\r\nCreateMethod=1\r\nCalFile=/data/lamp.cal\r\nbExportCalFile=") + c.value +
               "\r\n")
                  .c_str());
    const RelIrraSettings settings = ReadRelIrraSettings(dir / "config.ini");
    EXPECT_EQ(settings.bExportCalFile, c.on);
    EXPECT_EQ(settings.nCreateMethod, 1);
    // CalFile and CreateMethod are read the same way whatever the flag holds.
    EXPECT_EQ(settings.strCalFile, L"/data/lamp.cal") << "the path keeps its own value";
  }
}

TEST(RelIrraSettings, WrittenSettingsReadBackAndKeepTheRestOfTheFile) {
  TempDir dir;
  WriteText(dir / "config.ini", "[Display]\r\nBkColor=5\r\n");
  // A path with a space and a non-ASCII character checks that wide text survives the round trip.
  const RelIrraSettings written{RelIrraSettings::kLoadCalFile, L"/home/lab/rel \u00b5.cal", true};
  ASSERT_TRUE(WriteRelIrraSettings(dir / "config.ini", written));
  EXPECT_EQ(ReadRelIrraSettings(dir / "config.ini"), written);
  std::ifstream in(dir / "config.ini", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("BkColor=5"), std::string::npos);
  // The flag is written as 1.
  EXPECT_NE(text.find("bExportCalFile=1"), std::string::npos);
  // Writing into a folder that does not exist reports failure.
  EXPECT_FALSE(WriteRelIrraSettings(dir / "missing-folder" / "config.ini", written));
}

}  // namespace
