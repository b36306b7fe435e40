/*
 * Writes keys one at a time and records only the first failure's reason, since m_cause is set only
 * while m_bWritten is still true.
 */
#include "platform/base/profile_writer.h"

#include "platform/base/profile.h"
#include "platform/base/wformat.h"

namespace platform {

void CProfileWriter::Text(std::wstring_view section, std::wstring_view key, std::wstring_view text) {
  std::error_code why;
  if (WritePrivateProfileString(section, key, text, m_file, &why)) return;
  if (m_bWritten) m_cause = why;
  m_bWritten = false;
}

void CProfileWriter::Number(std::wstring_view section, std::wstring_view key, long long value) {
  Text(section, key, FormatW(L"%d", value));
}

bool CProfileWriter::Result(std::error_code* cause) const {
  // A cause the caller already holds is not overwritten.
  if (!m_bWritten && cause && !*cause) *cause = m_cause;
  return m_bWritten;
}

}  // namespace platform
