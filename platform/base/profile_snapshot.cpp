/*
 * Reads a settings file once into a ProfileIndex and answers string and integer reads from it,
 * giving the defaults when the file could not be read.
 */
#include "platform/base/profile_snapshot.h"

#include <utility>

#include "platform/base/atomic_file.h"
#include "platform/base/number_text.h"

namespace platform {

ProfileSnapshot::ProfileSnapshot(const std::filesystem::path& file) {
  if (std::optional<std::string> bytes = ReadWholeFile(file, kMaxProfileBytes)) m_index.emplace(std::move(*bytes));
}

std::optional<std::wstring> ProfileSnapshot::Find(std::wstring_view section, std::wstring_view key) const {
  if (!m_index) return std::nullopt;
  return m_index->Find(section, key);
}

std::wstring ProfileSnapshot::String(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                                     size_t bufferLength) const {
  // A zero length leaves no room even for the terminator, so nothing is returned; otherwise length
  // 4 cuts a value of "hello" to "hel".
  if (bufferLength == 0) return {};
  std::wstring value = Find(section, key).value_or(std::wstring(defaultValue));
  if (value.size() > bufferLength - 1) value.resize(bufferLength - 1);
  return value;
}

int ProfileSnapshot::Int(std::wstring_view section, std::wstring_view key, int defaultValue) const {
  const std::optional<std::wstring> found = Find(section, key);
  // An empty value counts as missing and gives the default.
  if (!found || found->empty()) return defaultValue;
  return LeadingInt(*found);
}

}  // namespace platform
