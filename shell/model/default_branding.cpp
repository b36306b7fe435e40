/*
 * Copies default branding files that the data folder's res tree lacks and reports, sorted by name,
 * which were copied and which failed.
 */
#include "shell/model/default_branding.h"

#include <algorithm>

BrandingInstall InstallDefaultBranding(const std::filesystem::path& defaults, const std::filesystem::path& resDir) {
  BrandingInstall install;
  std::error_code ec;
  // An error while walking ends the loop quietly and keeps what was gathered; a missing `defaults`
  // ends it at once.
  for (std::filesystem::recursive_directory_iterator it(defaults, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    const std::filesystem::path relative = it->path().lexically_relative(defaults);
    const std::filesystem::path target = resDir / relative;
    // Anything of that name counts as there, a broken link included.
    std::error_code there;
    if (std::filesystem::symlink_status(target, there).type() != std::filesystem::file_type::not_found) continue;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    // With copy_options::none the copy fails rather than overwrites if the target appears
    // meanwhile. A failed folder creation skips the copy and records that error.
    if (!error) std::filesystem::copy_file(it->path(), target, std::filesystem::copy_options::none, error);
    if (error)
      install.failed.emplace_back(relative, error);
    else
      install.copied.push_back(relative);
  }
  // In name order, as the run log lists them.
  std::sort(install.copied.begin(), install.copied.end());
  std::sort(install.failed.begin(), install.failed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return install;
}
