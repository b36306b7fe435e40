/*
 * Tests how the application profile is built from the program folder's system.ini and the user's
 * data folder. The APP setting chooses the application name or is refused, and that name sets the
 * data, Record, config and branding paths under the data folder. The tests also cover the texts
 * and picture paths read from the branding ini, the language index in config.ini, the install-time
 * check against the uninstaller's modification time, and remaking data folders that have gone
 * missing. Each test gets fresh, empty program and data folders from the fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include "platform/base/profile.h"
#include "shell/model/app_profile.h"
#include "tests/support/temp_dir.h"

namespace {

// The two temporary folders stand for the program's install folder and the user's data folder.
class AppProfileTest : public testing::Test {
 protected:
  TempDir program;
  TempDir data;
};

}  // namespace

TEST_F(AppProfileTest, WithoutSystemIniTheNameIsLumvia) {
  // With no system.ini, the default name is used and every path is built under data/<name>.
  const AppProfile p = LoadAppProfile(program.Path(), data.Path());
  EXPECT_EQ(p.appName, L"Lumvia");
  EXPECT_FALSE(p.refusedAppName);
  EXPECT_EQ(p.dataDir, data / "Lumvia");
  EXPECT_EQ(p.recordDir, data / "Lumvia" / "Record");
  EXPECT_EQ(p.configIni, data / "Lumvia" / "config.ini");
  EXPECT_EQ(p.resIni, data / "Lumvia" / "res" / "Lumvia_res.ini");
  EXPECT_EQ(p.version, L"2.0.6");
  // With no branding file, the icon path is the res folder joined with an empty name, while
  // aboutBmp stays fully empty.
  EXPECT_EQ(p.appIconFile, data / "Lumvia" / "res" / "");  // APP_ICON path even when empty
  EXPECT_TRUE(p.aboutBmp.empty());
  // CreateDataFolders makes the data folder and its Record folder.
  ASSERT_TRUE(CreateDataFolders(p));
  EXPECT_TRUE(std::filesystem::is_directory(p.recordDir));
  EXPECT_FALSE(std::filesystem::exists(p.resDir));  // not made with the data folders
  // Calling it again on folders that already exist still succeeds.
  EXPECT_TRUE(CreateDataFolders(p));               // an existing folder is no error
}

TEST_F(AppProfileTest, TheApplicationNameMustBeOnePlainFolderName) {
  struct Case {
    std::string line;
    std::wstring name;
    bool refused;
  };
  // A name is refused when it holds a separator, is "..", is empty, is not valid UTF-8 or is too
  // long; a file with no APP line falls back to the default without a refusal. The length limit
  // lies between 247 and 248 characters.
  const Case cases[] = {{"APP=Spectra Lab", L"Spectra Lab", false},
                        {"APP=../../etc", L"Lumvia", true},
                        {"APP=a/b", L"Lumvia", true},
                        {"APP=..", L"Lumvia", true},
                        {"APP=", L"Lumvia", true},
                        {"Other=1", L"Lumvia", false},
                        // not UTF-8, over-long (cut by the read), too long for its branding file
                        {"APP=Lab\xff\xfe", L"Lumvia", true},
                        {"APP=" + std::string(300, 'n'), L"Lumvia", true},
                        {"APP=" + std::string(248, 'n'), L"Lumvia", true},
                        {"APP=" + std::string(247, 'n'), std::wstring(247, L'n'), false},
                        {"APP=\xe5\x85\x89\xe8\xb0\xb1", L"\x5149\x8c31", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The file is written with CRLF line ends, so the expected names also show that the carriage
    // return is not kept in the value.
    WriteBytes(program / "system.ini", "[Setting]\r\n" + c.line + "\r\n");
    const AppProfile p = LoadAppProfile(program.Path(), data.Path());
    EXPECT_EQ(p.appName, c.name);
    // refusedAppName is an optional: its presence, not its content, marks a refusal.
    EXPECT_EQ(p.refusedAppName.has_value(), c.refused);
    // Whatever the line holds, the data folder stays directly inside the user's data folder, so a
    // name such as ../../etc cannot move it elsewhere.
    EXPECT_EQ(p.dataDir.parent_path(), data.Path());
  }
}

TEST_F(AppProfileTest, BrandingFileGivesTextsAndPictures) {
  WriteBytes(program / "system.ini", "[Setting]\nAPP=Spectra\n");
  std::filesystem::create_directories(data / "Spectra" / "res");
  // The branding file is data/<name>/res/<name>_res.ini; file-name values are resolved against
  // that res folder, and the other values are taken as plain text.
  WriteBytes(data / "Spectra" / "res" / "Spectra_res.ini",
             "[RES]\nAPP_ICON=app.png\nemail=lab@example.org\nwebsite_text=Example\nwebsite_url=https://example.org\n"
             "start_page=start.png\nabout_icon=about.ico\nabout_bmp=about.bmp\nVersion=3.1.4\n");
  const AppProfile p = LoadAppProfile(program.Path(), data.Path());
  const auto res = data / "Spectra" / "res";
  EXPECT_EQ(p.appIconFile, res / "app.png");
  EXPECT_EQ(p.email, L"lab@example.org");
  EXPECT_EQ(p.websiteText, L"Example");
  EXPECT_EQ(p.websiteUrl, L"https://example.org");
  EXPECT_EQ(p.startPage, res / "start.png");
  EXPECT_EQ(p.aboutIcon, res / "about.ico");
  EXPECT_EQ(p.aboutBmp, res / "about.bmp");
  EXPECT_EQ(p.version, L"3.1.4");
}

TEST_F(AppProfileTest, LanguageIndexFromConfig) {
  const auto ini = data / "config.ini";
  struct Case {
    const char* value;
    int index;
  };
  // Numbers are taken as they are, negatives included; text that is not a number gives 0, the same
  // as a missing file.
  const Case cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"5", 5}, {"-1", -1}, {"abc", 0}};
  EXPECT_EQ(ReadLanguageIndex(ini), 0);  // no file
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    WriteBytes(ini, std::string("[Display]\nLanguage=") + c.value + "\n");
    EXPECT_EQ(ReadLanguageIndex(ini), c.index);
  }
}

TEST_F(AppProfileTest, InstallTimeResetsTheLayoutOnceAndOnlyWithAnUninstaller) {
  const auto ini = data / "config.ini";
  // Without an uninst.exe in the program folder, the check returns false and never creates
  // config.ini.
  EXPECT_FALSE(CheckInstallTime(program.Path(), ini));
  EXPECT_FALSE(std::filesystem::exists(ini));  // nothing compared or written

  const auto uninst = program / "uninst.exe";
  WriteBytes(uninst, "x");
  utimbuf times{};
  // A fixed modification time makes the formatted install-time text predictable.
  times.actime = times.modtime = 1508940239;  // 2017-10-25 14:03:59 UTC
  ASSERT_EQ(::utime(uninst.c_str(), &times), 0);
  // The date and time are joined by an underscore, and the time fields are not zero-padded (3, not
  // 03).
  EXPECT_EQ(InstallTimeText(uninst), L"2017-10-25_14-3-59");
  // The first check with an uninstaller present asks for a layout reset and stores the text under
  // [InstallTime].
  EXPECT_TRUE(CheckInstallTime(program.Path(), ini));
  EXPECT_EQ(platform::GetPrivateProfileString(L"InstallTime", L"InstallTime", L"", 64, ini), L"2017-10-25_14-3-59");
  // A stored text equal to the current one gives false.
  EXPECT_FALSE(CheckInstallTime(program.Path(), ini));  // same file: no reset

  // One second later gives a different text, so the check asks for a reset again.
  times.actime = times.modtime = 1508940240;
  ASSERT_EQ(::utime(uninst.c_str(), &times), 0);
  EXPECT_TRUE(CheckInstallTime(program.Path(), ini));
}

// The data folder and its Record folder removed while the program runs are made again, and the
// highest one that was missing is named; only those two count as the program's own folders.
TEST_F(AppProfileTest, MissingDataFoldersAreMadeAgain) {
  const AppProfile p = LoadAppProfile(program.Path(), data.Path());
  // Returns the highest folder it had to make: the data folder when both were missing, or Record
  // alone when only Record was missing; nullopt when nothing was missing.
  EXPECT_EQ(RemakeMissingDataFolders(p), p.dataDir);  // neither there yet
  EXPECT_TRUE(std::filesystem::is_directory(p.recordDir));
  EXPECT_EQ(RemakeMissingDataFolders(p), std::nullopt);  // both there
  std::filesystem::remove(p.recordDir);
  EXPECT_EQ(RemakeMissingDataFolders(p), p.recordDir);
  std::filesystem::remove(p.recordDir);
  // A plain file at the Record path blocks creation, and the result is nullopt rather than the
  // path.
  WriteBytes(p.recordDir, "a file where the Record folder was");
  EXPECT_EQ(RemakeMissingDataFolders(p), std::nullopt);  // cannot be made

  // The paths are compared in normalised form, so a trailing separator or a "." step still
  // matches.
  for (const auto& folder : {p.dataDir, p.recordDir, p.dataDir / "", p.dataDir / "." / "Record"})
    EXPECT_TRUE(IsDataFolder(p, folder)) << folder;
  // Only the data folder and Record count: the parent folder, res, other subfolders and an empty
  // path do not.
  for (const auto& folder : {data.Path(), p.resDir, p.dataDir / "exports", std::filesystem::path()})
    EXPECT_FALSE(IsDataFolder(p, folder)) << folder;
}
