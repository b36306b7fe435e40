#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

// Why nothing can be written in `folder` (missing, read-only, full, ...), found by creating a
// small file there, writing it and removing it again; an empty code when that works.
std::error_code FolderWriteError(const std::filesystem::path& folder);

// The system's text of an error, as wide text.
std::wstring ErrorText(const std::error_code& error);

}  // namespace platform
