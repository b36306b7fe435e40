#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The User Manual command's file: system.ini in the program folder names it per interface
// language ([Manual], key "English", "Simplified Chinese" or "Traditional Chinese"), and only a
// plain file name of the program folder is opened. Platform-free.

// The key of the language (1 Simplified Chinese, 2 Traditional Chinese, any other English).
std::wstring UserManualKey(int language);

// The name system.ini gives for the language (at most 127 characters, empty when none).
std::wstring UserManualName(const std::filesystem::path& systemIni, int language);

// The manual's path in the program folder, or none when `name` is empty or is not a plain file
// name (it holds a '/' or '\\', or is "." or "..").
std::optional<std::filesystem::path> UserManualPath(const std::filesystem::path& programFolder, const std::wstring& name);

// Whether the About box may open the address: http and https addresses only (scheme in any case).
bool IsWebAddress(const std::wstring& url);
