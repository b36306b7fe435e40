#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/profile.h"

namespace platform {

// A settings file read once for the many values one reader takes from it: String and Int give
// what GetPrivateProfileString and GetPrivateProfileInt give on the file as it was when read (a
// file that could not be read gives every default), without opening it again for every key.
class ProfileSnapshot {
 public:
  explicit ProfileSnapshot(const std::filesystem::path& file);

  [[nodiscard]] std::wstring String(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                                    size_t bufferLength) const;
  [[nodiscard]] int Int(std::wstring_view section, std::wstring_view key, int defaultValue) const;

 private:
  std::optional<std::wstring> Find(std::wstring_view section, std::wstring_view key) const;

  std::optional<ProfileIndex> m_index;  // none when the file could not be read
};

}  // namespace platform
