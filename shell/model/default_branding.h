#pragma once

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

// The default branding files (the branding INI file and its pictures) that the program folder's
// res folder holds. At start the data folder's res folder gets every one it lacks, so a new or
// reset data folder shows the splash picture and a full About box from its first start. A file
// that is there is never replaced: the user's or an installer's own branding stays. Platform-free.

struct BrandingInstall {
  // The files copied, relative to the res folders.
  std::vector<std::filesystem::path> copied;
  // The files that could not be copied, relative to the res folders, with the system's reason.
  std::vector<std::pair<std::filesystem::path, std::error_code>> failed;
};

// Copies every regular file below `defaults` (the program folder's res folder, subfolders
// included) that `resDir` lacks, making `resDir` and its subfolders as needed. Nothing happens
// when `defaults` is missing.
BrandingInstall InstallDefaultBranding(const std::filesystem::path& defaults, const std::filesystem::path& resDir);
