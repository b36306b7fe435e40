/*
 * Builds an AppProfile from the program folder and the user's data folder. LoadAppProfile reads
 * the application name from system.ini, falls back to the default name when the value was cut or
 * cannot serve as a folder name, derives every data path from the final name and then fills the
 * branding members through ReadBranding. The other functions work on a finished profile: making or
 * remaking the data folders, recognising them, reading the language index and comparing the
 * uninstaller's modification time with the one recorded in config.ini.
 */
#include "shell/model/app_profile.h"

#include <ctime>
#include <system_error>

#include <sys/stat.h>

#include "platform/base/app_paths.h"
#include "platform/base/number_text.h"
#include "platform/base/path_text.h"
#include "platform/base/profile.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"

namespace {

// Every value of system.ini, the branding file and the language key is read into a buffer of 256.
constexpr size_t kValueBuffer = 256;
// Buffer for the install time recorded in config.ini.
constexpr size_t kInstallTimeBuffer = 64;

std::wstring ReadRes(const std::filesystem::path& resIni, const wchar_t* key) {
  return platform::GetPrivateProfileString(L"RES", key, L"", kValueBuffer, resIni);
}

// The longest file name the file system takes, in bytes.
constexpr size_t kMaxFileNameBytes = 255;
constexpr std::wstring_view kResIniSuffix = L"_res.ini";
// The Unicode replacement character; a name containing it is refused.
constexpr wchar_t kReplacementChar = 0xFFFD;

// A plain folder name that came from valid UTF-8 and leaves room for its branding file's name.
bool IsUsableAppName(const std::wstring& name) {
  // The branding file's name, appName plus "_res.ini", must fit 255 bytes in UTF-8: a 248-byte
  // name gives 256 bytes and is refused.
  return platform::IsPlainFolderName(name) && name.find(kReplacementChar) == std::wstring::npos &&
         platform::ToUtf8(name + std::wstring(kResIniSuffix)).size() <= kMaxFileNameBytes;
}

}  // namespace

AppProfile LoadAppProfile(const std::filesystem::path& programDir, const std::filesystem::path& userAppDataDir) {
  AppProfile p;
  p.programDir = programDir;
  // Read one character beyond the buffer to see whether the name was cut.
  std::wstring name = platform::GetPrivateProfileString(L"Setting", L"APP", kDefaultAppName, kValueBuffer + 1,
                                                        programDir / "system.ini");
  // Read with room for 256 characters, a result of 256 or more counts as cut; a name of 255
  // characters passes this test.
  const bool cut = name.size() >= kValueBuffer;
  if (cut) name.resize(kValueBuffer - 1);
  p.appName = name;
  // The name becomes a folder name: only one plain name, whole and as written, is taken.
  if (cut || !IsUsableAppName(p.appName)) {
    // The refused text is kept for the caller to report; refusedAppName stays empty when the name
    // is taken.
    p.refusedAppName = p.appName;
    p.appName = kDefaultAppName;
  }
  // Every path below is built from the final appName, so a refused name never reaches the file
  // system.
  p.dataDir = userAppDataDir / platform::PathFromWide(p.appName);
  p.recordDir = p.dataDir / "Record";
  p.configIni = p.dataDir / "config.ini";
  p.runLogPath = p.dataDir / "runlog.log";
  p.resDir = p.dataDir / "res";
  p.resIni = p.resDir / platform::PathFromWide(p.appName + std::wstring(kResIniSuffix));
  ReadBranding(p);
  return p;
}

void ReadBranding(AppProfile& p) {
  const auto inRes = [&](const std::wstring& value) { return p.resDir / platform::PathFromWide(value); };
  // An empty picture value still yields a path based on resDir; only about_bmp becomes an empty
  // path.
  p.appIconFile = inRes(ReadRes(p.resIni, L"APP_ICON"));
  p.email = ReadRes(p.resIni, L"email");
  p.websiteText = ReadRes(p.resIni, L"website_text");
  p.websiteUrl = ReadRes(p.resIni, L"website_url");
  p.startPage = inRes(ReadRes(p.resIni, L"start_page"));
  p.aboutIcon = inRes(ReadRes(p.resIni, L"about_icon"));
  const std::wstring bmp = ReadRes(p.resIni, L"about_bmp");
  p.aboutBmp = bmp.empty() ? std::filesystem::path() : inRes(bmp);
  p.version = ReadRes(p.resIni, L"Version");
  // An empty Version key falls back to 2.0.6.
  if (p.version.empty()) p.version = platform::FormatW(L"%d.%d.%d", 2, 0, 6);
}

bool CreateDataFolders(const AppProfile& profile) {
  std::error_code ec;
  // Errors go to ec instead of throwing; success is judged by Record existing afterwards, so
  // folders already present count as success.
  std::filesystem::create_directories(profile.recordDir, ec);
  return std::filesystem::is_directory(profile.recordDir, ec);
}

bool IsDataFolder(const AppProfile& profile, const std::filesystem::path& folder) {
  // Compared as written, with or without a separator at the end.
  const auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    // Joining an empty part adds a trailing separator, so "x/Record" and "x/Record/" compare
    // equal; nothing is looked up on disk, so links or other spellings of the same folder do not
    // match.
    return (a / "").lexically_normal() == (b / "").lexically_normal();
  };
  return same(folder, profile.dataDir) || same(folder, profile.recordDir);
}

std::optional<std::filesystem::path> RemakeMissingDataFolders(const AppProfile& profile) {
  std::error_code ec;
  if (std::filesystem::is_directory(profile.recordDir, ec)) return std::nullopt;
  // When dataDir itself is gone it is the highest folder made, Record with it; otherwise only
  // Record was missing.
  const std::filesystem::path missing =
      std::filesystem::is_directory(profile.dataDir, ec) ? profile.recordDir : profile.dataDir;
  if (!CreateDataFolders(profile)) return std::nullopt;
  return missing;
}

int ReadLanguageIndex(const std::filesystem::path& configIni) {
  // A missing key reads as "0".
  return platform::LeadingInt(platform::GetPrivateProfileString(L"Display", L"Language", L"0", kValueBuffer, configIni));
}

std::optional<std::wstring> InstallTimeText(const std::filesystem::path& uninstaller) {
  struct stat st {};
  if (::stat(uninstaller.c_str(), &st) != 0) return std::nullopt;
  std::tm utc{};
  // The file's modification time is broken down in UTC; tm_year counts from 1900 and tm_mon from
  // 0, hence the two corrections.
  if (!::gmtime_r(&st.st_mtime, &utc)) return std::nullopt;
  return platform::FormatW(L"%d-%d-%d_%d-%d-%d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                           utc.tm_min, utc.tm_sec);
}

bool CheckInstallTime(const std::filesystem::path& programDir, const std::filesystem::path& configIni) {
  const auto installed = InstallTimeText(programDir / "uninst.exe");
  if (!installed) return false;
  const std::wstring recorded =
      platform::GetPrivateProfileString(L"InstallTime", L"InstallTime", L"0", kInstallTimeBuffer, configIni);
  // The default "0" never equals a formatted time, so the first check writes the time and returns
  // true; the result stays true even if the write fails.
  if (recorded == *installed) return false;
  (void)platform::WritePrivateProfileString(L"InstallTime", L"InstallTime", *installed, configIni);
  return true;
}
