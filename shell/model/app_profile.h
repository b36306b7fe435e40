#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What the application object reads at start-up before any window exists: the application name
// from system.ini, the folders and settings paths built from it, and the branding texts and
// pictures from the branding file. Platform-free, so the rules are tested without a display.

inline constexpr const wchar_t* kDefaultAppName = L"Lumvia";
inline constexpr const wchar_t* kDefaultVersion = L"2.0.6";

struct AppProfile {
  std::wstring appName;
  // Set when system.ini named an application that cannot be a folder name (the default is used).
  std::optional<std::wstring> refusedAppName;

  std::filesystem::path programDir;
  std::filesystem::path dataDir;    // <application data>/<appName>
  std::filesystem::path recordDir;  // <dataDir>/Record
  std::filesystem::path configIni;  // <dataDir>/config.ini
  std::filesystem::path runLogPath; // <dataDir>/runlog.log
  std::filesystem::path resDir;     // <dataDir>/res (filled from the program folder's res, see
                                    // default_branding.h)
  std::filesystem::path resIni;     // <resDir>/<appName>_res.ini

  // Branding, section RES of the branding file.
  std::filesystem::path appIconFile;  // APP_ICON, also when the value is empty
  std::wstring email;
  std::wstring websiteText;
  std::wstring websiteUrl;
  std::filesystem::path startPage;
  std::filesystem::path aboutIcon;
  std::filesystem::path aboutBmp;  // empty when the key is empty
  std::wstring version;            // "2.0.6" when the key is empty
};

// Reads system.ini in the program folder and the branding file in the data folder.
AppProfile LoadAppProfile(const std::filesystem::path& programDir, const std::filesystem::path& userAppDataDir);

// Reads the branding file (section RES) into the profile's branding members again.
void ReadBranding(AppProfile& profile);

// Creates the data folder and its Record folder (an existing folder is no error).
bool CreateDataFolders(const AppProfile& profile);

// Whether `folder` is the data folder or its Record folder, the folders the program makes itself.
bool IsDataFolder(const AppProfile& profile, const std::filesystem::path& folder);

// Makes the data folder and its Record folder again when one of them is missing (removed while
// the program runs). The highest folder that was missing and has been made, or none when both
// were there or they could not be made.
std::optional<std::filesystem::path> RemakeMissingDataFolders(const AppProfile& profile);

// config.ini [Display] Language, read as text (default "0") and taken as an integer.
int ReadLanguageIndex(const std::filesystem::path& configIni);

// The last-write time of the uninstaller as "%d-%d-%d_%d-%d-%d" (UTC), or nothing when the file
// cannot be read.
std::optional<std::wstring> InstallTimeText(const std::filesystem::path& uninstaller);

// Compares the uninstaller's time with config.ini [InstallTime] InstallTime. When they differ the
// new time is written and the result is true: the saved window layout must be reset. Without a
// readable uninstaller nothing is compared or written.
bool CheckInstallTime(const std::filesystem::path& programDir, const std::filesystem::path& configIni);
