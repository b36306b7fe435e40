/*
 * Finds the user's folders on a Unix system. The XDG data and config folders fall back to folders
 * under the home directory, and the home directory comes from HOME, then the password database,
 * then /tmp. The executable's folder is read from /proc/self/exe.
 */
#include "platform/base/app_paths.h"

#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::filesystem::path XdgDir(const char* variable, const char* fallbackBelowHome) {
  // An empty or relative value is ignored; for example, XDG_DATA_HOME=data gives
  // $HOME/.local/share.
  if (const char* value = std::getenv(variable); value && *value) {
    std::filesystem::path path(value);
    if (path.is_absolute()) return path;
  }
  return HomeDir() / fallbackBelowHome;
}

}  // namespace

std::filesystem::path UserAppDataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path UserConfigDir() { return XdgDir("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path ExeFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Where the link cannot be read, the current folder is used instead, and an empty path if that
  // fails as well.
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

bool IsPlainFolderName(std::wstring_view name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  for (wchar_t c : name) {
    // C0 control characters and DEL are refused; characters above DEL pass.
    if (c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace platform
