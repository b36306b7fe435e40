#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Writes a set of keys into one INI file, one WritePrivateProfileString each, going on after a
// key that could not be written: it keeps whether every key was written and the system's reason
// for the first that was not, so that a save of many keys names why it failed. Made on the
// caller's stack for one save.
namespace platform {

class CProfileWriter {
 public:
  explicit CProfileWriter(std::filesystem::path file) : m_file(std::move(file)) {}

  // commands
  void Text(std::wstring_view section, std::wstring_view key, std::wstring_view text);
  void Number(std::wstring_view section, std::wstring_view key, long long value);  // as "%d"

  // queries
  bool IsWritten() const { return m_bWritten; }
  const std::error_code& Cause() const { return m_cause; }
  // IsWritten, with the reason put into `cause` when the save failed and `cause` is given and
  // still empty.
  [[nodiscard]] bool Result(std::error_code* cause) const;

 private:
  std::filesystem::path m_file;
  bool m_bWritten = true;
  std::error_code m_cause;
};

}  // namespace platform
