#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// File-system paths at the edge of the program's wide text: paths are UTF-8 on disk.
namespace platform {

std::filesystem::path PathFromWide(std::wstring_view text);
std::wstring WideFromPath(const std::filesystem::path& path);

}  // namespace platform
