#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// INI profile functions with the semantics the program relies on from their Windows namesakes:
// - section and key names compare without regard to case; the first match counts;
// - blanks and tabs around names and values are trimmed, and a value in matching quotes
//   ('...' or "...") loses them on read;
// - a read gives the default when the file, the section or the key is missing (a key with an
//   empty value is present and reads as empty);
// - reads are cut to the caller's buffer length (length - 1 characters);
// - writing creates the file, the section and the key, replaces a value in place and keeps every
//   other line of the file as it was (its line ends included; new files use CR LF).
// Files are UTF-8 (a byte-order mark is skipped and kept); lines may end in LF, CR LF or CR CR LF.
// The calls are serialised within the process, so they may be used from any thread.
namespace platform {

std::wstring GetPrivateProfileString(std::wstring_view section, std::wstring_view key,
                                     std::wstring_view defaultValue, size_t bufferLength,
                                     const std::filesystem::path& file);

// The leading integer of the value (blanks, sign, digits; 0 when it has none); the default
// when the key is missing or its value is empty.
int GetPrivateProfileInt(std::wstring_view section, std::wstring_view key, int defaultValue,
                         const std::filesystem::path& file);

// Writes key=value into the section. Without a value the key is deleted; without a key the whole
// section is deleted. The file is replaced atomically; false when it could not be written.
[[nodiscard]] bool WritePrivateProfileString(std::wstring_view section, std::optional<std::wstring_view> key,
                                             std::optional<std::wstring_view> value,
                                             const std::filesystem::path& file);

// The same read and write on the bytes of a file in memory: the value of [section] key, and the
// bytes the write would leave (nothing when the write changes nothing).
std::optional<std::wstring> FindProfileValue(std::string_view fileBytes, std::wstring_view section,
                                             std::wstring_view key);
std::optional<std::string> ProfileBytesWith(std::string_view fileBytes, std::wstring_view section,
                                            std::optional<std::wstring_view> key,
                                            std::optional<std::wstring_view> value);

}  // namespace platform
