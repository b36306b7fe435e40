#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Whole-file reads and writes.
namespace platform {

// Writes `bytes` to a temporary file in the target's folder and renames it over the target only
// when every write, the flush to disk and the close succeeded, then syncs the folder; on any
// failure the earlier file is left as it was and the temporary file is removed. A file the user
// may not write is refused (false) and left as it is. A symbolic link is followed: the file it
// names is replaced (or made) and the link stays. A replaced file keeps its permissions, and its
// owner and group where the process may set them; a new one gets 0666 less the umask the process
// started with. On a failure `cause`, when given, receives
// the system's reason for the step that failed.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                       std::error_code* cause = nullptr);

// Removes from `folder` (not its subfolders) the temporary files WriteFileAtomically makes
// (".<name>.tmp-" and six letters or digits) that a process killed during a write leaves behind;
// returns the files removed. Only for a folder no other process of the program is writing to.
std::vector<std::filesystem::path> RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// The whole content of a regular file, or nothing when it cannot be read or is larger than
// `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes = 256u << 20);

}  // namespace platform
