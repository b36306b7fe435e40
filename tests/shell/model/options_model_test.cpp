/*
 * Tests the options model. The file-name preview is built from a base name and a suffix mode.
 * Frame settings and the dialog's start choice are read from config.ini, and the choice is written
 * back. The target folder is made with its parents, and the system's reason is reported when it
 * cannot be made. Stored list values outside a list are shown as some entry yet kept on save
 * unless the user picks another.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/export_file_name.h"
#include "platform/base/profile.h"
#include "shell/model/options_model.h"
#include "tests/support/temp_dir.h"

namespace {

// The suffix modes as the integers the options dialog stores. kFileCount is saved later as
// m_nFileSuffix and must read back unchanged.
constexpr int kTimestamp = 0;
constexpr int kFileCount = 1;
constexpr int kCustomised = 2;

}  // namespace

// The timestamp preview is a fixed string, so the preview cannot depend on the current time.
TEST(OptionsModel, PreviewShowsTheNameAnExportWouldTake) {
  struct Case {
    const wchar_t* base;
    int suffix;
    const wchar_t* preview;
    const wchar_t* afterSuffixChoice;
  } const cases[] = {
      {L"run", kFileCount, L"run_001.txt", L"run_001.txt"},
      {L"run", kTimestamp, L"run_15-16-35-568.txt", L"run_15-16-35-568.txt"},
      {L"", kFileCount, L"001.txt", L"001.txt"},
      // Customised: choosing it clears the preview; typing a base name shows it and "_" only.
      {L"run", kCustomised, L"run_", L""},
      {L"", kCustomised, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.suffix);
    EXPECT_EQ(OptionsPreview(c.base, c.suffix), c.preview);
    // The two previews differ only for a customised suffix with a base name. Typing shows "run_",
    // while picking the mode clears the box.
    EXPECT_EQ(OptionsPreviewAfterSuffixChoice(c.base, c.suffix), c.afterSuffixChoice);
  }
  // The parts of the preview on their own.
  EXPECT_EQ(CompleteExportName(L"/data/run_Spectrum_file", ExportNameSuffix(FileSuffixMode::FileCount, 4, L"")),
            L"/data/run_Spectrum_file_004.txt");
  // In timestamp mode the count is ignored and the given time string becomes the suffix.
  EXPECT_EQ(CompleteExportName(L"x", ExportNameSuffix(FileSuffixMode::Timestamp, 4, L"2026-12-15_10-00-00")),
            L"x_2026-12-15_10-00-00.txt");
}

TEST(OptionsModel, StartChoiceAndSaveRoundTripThroughConfigIni) {
  TempDir dir;
  const std::filesystem::path ini = dir / "config.ini";
  // An unrelated Reflectivity key is written first so the save can be shown to leave other keys
  // alone.
  ASSERT_TRUE(platform::WritePrivateProfileString(L"Display", L"Language", L"2", ini));
  ASSERT_TRUE(platform::WritePrivateProfileString(L"Reflectivity", L"NoUseWhiteBoard", L"1", ini));
  FrameSettings frame = LoadFrameSettings(ini, L"/rec");
  // Colour and legend are set on the frame, not in the ini. OptionsStartChoice must take them from
  // the frame while it reads the language from the file.
  frame.m_crBkColor = 0x123456;
  frame.m_bShowLegend = 1;
  OptionsChoice choice = OptionsStartChoice(frame, ini);
  EXPECT_EQ(choice.m_nLanguage, 2);
  EXPECT_EQ(choice.m_crBkColor, 0x123456u);
  EXPECT_EQ(choice.m_bShowLegend, 1);
  EXPECT_EQ(choice.m_strTargetDir, L"/rec");  // none stored: the Record folder

  choice.m_nLanguage = 1;
  choice.m_nFileFormat = 1;
  choice.m_strTargetDir = L"";
  // A base name with non-ASCII characters and a space checks that the wide string survives the
  // write and the read.
  choice.m_strBaseName = L"光谱 run";
  choice.m_nFileSuffix = kFileCount;
  ASSERT_TRUE(SaveOptionsChoice(ini, choice));
  const auto read = [&](const wchar_t* section, const wchar_t* key) {
    return platform::GetPrivateProfileString(section, key, L"<none>", 256, ini);
  };
  // The colour is stored in decimal: 0x123456 = 1048576 + 131072 + 12288 + 1024 + 80 + 6 =
  // 1193046.
  EXPECT_EQ(read(L"Display", L"BkColor"), L"1193046");
  EXPECT_EQ(read(L"Display", L"Language"), L"1");
  EXPECT_EQ(read(L"Display", L"Legend"), L"<none>");  // the hidden legend box writes nothing
  EXPECT_EQ(read(L"FileOptions", L"TargetDir"), L"");
  EXPECT_EQ(read(L"Reflectivity", L"NoUseWhiteBoard"), L"1");  // other keys stay
  const FrameSettings again = LoadFrameSettings(ini, L"/rec");
  EXPECT_EQ(again.m_nFileFormat, 1);
  EXPECT_EQ(again.m_strTargetDir, L"/rec");  // an empty TargetDir means the Record folder
  EXPECT_EQ(again.m_strBaseName, L"光谱 run");
  EXPECT_EQ(again.m_nFileSuffix, kFileCount);
}

TEST(OptionsModel, TargetFolderIsMadeWithItsParents) {
  TempDir dir;
  // An empty path succeeds without making anything.
  EXPECT_TRUE(MakeTargetFolder(L""));
  const std::filesystem::path nested = dir / "a" / "b";
  EXPECT_TRUE(MakeTargetFolder(nested.wstring()));
  EXPECT_TRUE(MakeTargetFolder(nested.wstring()));  // an existing folder is fine
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  const std::filesystem::path file = dir / "plain";
  { std::FILE* f = std::fopen(file.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
  // The link is named loop and points at "loop", which resolves to itself in the same folder. Any
  // path through it fails with too many symbolic link levels.
  std::filesystem::create_symlink("loop", dir / "loop");
  // What cannot be made names the system's reason.
  const struct {
    std::filesystem::path folder;
    std::errc reason;
  } kRefused[] = {
      {file / "sub", std::errc::not_a_directory},
      {file, std::errc::not_a_directory},
      {dir / "loop" / "sub", std::errc::too_many_symbolic_link_levels},
  };
  for (const auto& c : kRefused) {
    SCOPED_TRACE(c.folder);
    std::error_code cause;
    // The optional second argument receives the system error when the folder cannot be made.
    EXPECT_FALSE(MakeTargetFolder(c.folder.wstring(), &cause));
    EXPECT_EQ(cause, c.reason) << cause.message();
  }
}

// Each case gives a stored value and the list entry shown for language, file format and suffix.
// Language shows 2 for anything outside 0 to 2. File format shows 0 for anything but 1. Suffix
// shows 0 outside 0 to 2.
TEST(OptionsModel, AStoredValueOutsideAListIsShownAsWhatTheProgramDoesAndKeptUntilChanged) {
  struct Case {
    int stored;
    int language;  // the entry shown
    int fileFormat;
    int fileSuffix;
  } const cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 0, 2}, {5, 2, 0, 0}, {-1, 2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(LanguageListIndex(c.stored), c.language);
    EXPECT_EQ(FileFormatListIndex(c.stored), c.fileFormat);
    EXPECT_EQ(FileSuffixListIndex(c.stored), c.fileSuffix);
  }
  // The arguments are the stored value, the entry first shown and the entry now chosen. An
  // unchanged choice, or none chosen (-1), writes the stored value back; any other choice writes
  // the new entry.
  EXPECT_EQ(WrittenListValue(5, 2, 2), 5) << "left as it was";
  EXPECT_EQ(WrittenListValue(5, 2, 0), 0) << "English chosen";
  EXPECT_EQ(WrittenListValue(1, 1, 2), 2);
  EXPECT_EQ(WrittenListValue(7, 0, -1), 7) << "no entry chosen at all";
}
