/*
 * Implements CIniFile's two-direction exchange. Each Exchange method either formats the value and
 * passes it to Write, or reads the text through Read, with the default formatted the same way, and
 * parses it back. Write records only the first failure cause. WriteNumberTable formats with
 * FormatNumberTable and replaces the file atomically.
 */
#include "core/ini_file.h"

#include <utility>

#include "core/number_table_file.h"
#include "platform/base/atomic_file.h"
#include "platform/base/number_text.h"
#include "platform/base/profile.h"
#include "platform/base/wformat.h"

namespace {

// The read buffer of every exchange: a value is cut to one character less.
constexpr size_t kReadBufferLength = 256;
// Doubles are written with nine decimals, so 0.1 is stored as "0.100000000".
constexpr int kDoubleDecimals = 9;

std::wstring IntText(int value) { return platform::FormatW(L"%d", value); }
std::wstring DoubleText(double value) { return platform::FormatFixed(value, kDoubleDecimals); }
int Length(const std::wstring& text) { return static_cast<int>(text.size()); }

}  // namespace

CIniFile::CIniFile(std::filesystem::path path, bool write) : m_strPath(std::move(path)), m_bWrite(write) {}

bool CIniFile::SetPrecision(int decimals) {
  if (decimals < 0) return false;
  m_nPrecision = decimals;
  return true;
}

std::wstring CIniFile::Read(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue) const {
  return platform::GetPrivateProfileString(section, key, defaultValue, kReadBufferLength, m_strPath);
}

int CIniFile::Write(std::wstring_view section, std::wstring_view key, std::wstring_view text) const {
  std::error_code cause;
  if (platform::WritePrivateProfileString(section, key, text, m_strPath, &cause)) return 1;
  // Later failures leave the first cause in place; m_writeCause is mutable so this const method
  // can record it.
  if (!m_writeCause) m_writeCause = cause;
  return 0;
}

int CIniFile::ExchangeString(std::wstring_view section, std::wstring_view key, std::wstring& value,
                             std::wstring_view defaultValue) {
  if (m_bWrite) return Write(section, key, value);
  // The default may view `value` itself, so it is read before `value` changes.
  std::wstring text = Read(section, key, defaultValue);
  value = std::move(text);
  return Length(value);
}

int CIniFile::ExchangeInt(std::wstring_view section, std::wstring_view key, int& value, int defaultValue) {
  if (m_bWrite) return Write(section, key, IntText(value));
  const std::wstring text = Read(section, key, IntText(defaultValue));
  // Parses the text actually read, so a stored "12abc" becomes 12 while the return value counts
  // all five characters.
  value = platform::LeadingInt(text);
  return Length(text);
}

int CIniFile::ExchangeDouble(std::wstring_view section, std::wstring_view key, double& value,
                             double defaultValue) {
  if (m_bWrite) return Write(section, key, DoubleText(value));
  const std::wstring text = Read(section, key, DoubleText(defaultValue));
  // An unparseable value such as "abc" becomes 0.0, not the default.
  value = platform::ParseNumberPrefix(text).value_or(0.0);
  return Length(text);
}

int CIniFile::ExchangeBool(std::wstring_view section, std::wstring_view key, int& value) {
  if (m_bWrite) return Write(section, key, value == 1 ? L"1" : L"0");
  // A stored "2" or "yes" reads back as 0, and a missing key reads as 0 whatever the incoming
  // value was.
  value = platform::LeadingInt(Read(section, key, L"0")) == 1 ? 1 : 0;
  return 1;
}

int CIniFile::ExchangeBool(std::wstring_view section, std::wstring_view key, bool& value) {
  // Routed through the int overload so both forms share one text encoding and the write-mode
  // check.
  int flag = value ? 1 : 0;
  const int result = ExchangeBool(section, key, flag);
  value = flag == 1;
  return result;
}

bool CIniFile::WriteNumberTable(const std::filesystem::path& path, int numbersPerRow, int fieldWidth,
                                std::wstring_view header, std::wstring_view separator,
                                std::span<const double> values) const {
  const auto bytes = FormatNumberTable(values, numbersPerRow, fieldWidth, m_nPrecision, header, separator);
  // A formatting failure (bad row count or width) returns false before any file is touched.
  return bytes && platform::WriteFileAtomically(path, *bytes);
}
