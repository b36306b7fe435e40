// The [RelIrradiance] section of config.ini: one exchange list reads and writes it.

#include "core/rel_irradiance_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/ini_file.h"
#include "tests/support/temp_dir.h"

namespace {

// Sets fields to other values first, so each check shows the exchange replaced them, with the
// defaults when the section or file is missing.
RelIrradianceSettings Read(const std::filesystem::path& ini) {
  RelIrradianceSettings settings;
  settings.m_nCreateMethod = 9;  // overwritten by the defaults
  settings.m_strCalFile = L"stale";
  // The writers below pass true; this read side passes false.
  CIniFile reader(ini, false);
  EXPECT_TRUE(ExchangeRelIrradianceSettings(reader, settings));
  return settings;
}

}  // namespace

TEST(RelIrradianceSettings, AWrittenSectionReadsBackAndAMissingOneGivesTheDefaults) {
  TempDir dir;
  const std::filesystem::path ini = dir.Path() / "config.ini";
  const RelIrradianceSettings none = Read(ini);
  EXPECT_EQ(none.m_nCreateMethod, 0);
  EXPECT_EQ(none.m_strCalFile, L"");
  EXPECT_FALSE(none.m_bExportCalFile);
  EXPECT_FALSE(none.LoadsCalFile());

  RelIrradianceSettings written;
  written.m_nCreateMethod = 1;
  written.m_strCalFile = L"/data/lamp 2856 K.cal";
  written.m_bExportCalFile = true;
  CIniFile writer(ini, true);
  ASSERT_TRUE(ExchangeRelIrradianceSettings(writer, written));
  const RelIrradianceSettings back = Read(ini);
  EXPECT_EQ(back.m_nCreateMethod, 1);
  EXPECT_EQ(back.m_strCalFile, written.m_strCalFile);
  EXPECT_TRUE(back.m_bExportCalFile);
  EXPECT_TRUE(back.LoadsCalFile());
}

TEST(RelIrradianceSettings, OnlyTheText1IsAnExportAndAnUnwritableFileFails) {
  TempDir dir;
  const std::filesystem::path ini = dir.Path() / "config.ini";
  // None of these texts is exactly 1, so each must read as no export; the file is rewritten with
  // each text in turn.
  for (const char* text : {"yes", "/data/x.cal", "0", "2"}) {
    std::ofstream(ini) << "[RelIrradiance]\nCreateMethod=3\nbExportCalFile=" << text << "\n";
    const RelIrradianceSettings settings = Read(ini);
    EXPECT_FALSE(settings.m_bExportCalFile) << text;
    // Any method but 0 loads the file.
    EXPECT_TRUE(settings.LoadsCalFile()) << text;
  }
  RelIrradianceSettings settings;
  // The folder does not exist, so the exchange reports failure instead of writing.
  CIniFile writer(dir.Path() / "missing" / "config.ini", true);
  EXPECT_FALSE(ExchangeRelIrradianceSettings(writer, settings));
}
