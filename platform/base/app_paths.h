#pragma once

#include <filesystem>
#include <string_view>

// The folders the program works in.
namespace platform {

// The user's application-data folder: $XDG_DATA_HOME, or ~/.local/share when that is unset or
// not an absolute path.
std::filesystem::path UserAppDataDir();

// The user's configuration folder: $XDG_CONFIG_HOME, or ~/.config.
std::filesystem::path UserConfigDir();

// The folder of the running executable (the "program folder").
std::filesystem::path ExeFolder();

// True for one plain folder name: not empty, not "." or "..", no '/' or '\\', no control
// characters. Names from settings files must pass this before they become part of a path.
bool IsPlainFolderName(std::wstring_view name);

}  // namespace platform
