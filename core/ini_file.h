#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

// Exchanges single values with one INI settings file in one direction: made on the caller's
// stack for reading or for writing, so that one list of Exchange calls both loads and saves a
// set of settings. Values are stored as text: strings verbatim, integers as "%d", doubles as
// "%.9f", flags as "1" or "0". Reads return at most 255 characters of a value; a missing file,
// section or key reads as the default.
//
// It also writes numeric tables (the form is described in core/number_table_file.h) with its
// precision setting. Any thread may use its own object; the profile calls are serialised.
class CIniFile {
 public:
  CIniFile(std::filesystem::path path, bool write);

  // queries
  const std::filesystem::path& GetPath() const { return m_strPath; }
  bool IsWriting() const { return m_bWrite; }
  int GetPrecision() const { return m_nPrecision; }
  // The system's reason of the first value write that failed (none while every write succeeded).
  const std::error_code& GetWriteCause() const { return m_writeCause; }

  // settings
  // Decimals of WriteNumberTable (6 after construction); a negative count is refused.
  [[nodiscard]] bool SetPrecision(int decimals);

  // Value exchange. In write mode each call writes the value to [section] key, creating the file,
  // section or key when missing, and returns 1 on success and 0 when the file could not be
  // written. In read mode it sets the value from the file and returns the number of characters
  // read (the default's when the key is missing); ExchangeBool returns 1 after a read.
  [[nodiscard]] int ExchangeString(std::wstring_view section, std::wstring_view key, std::wstring& value,
                                   std::wstring_view defaultValue);
  // Read: the text's leading integer, as the C runtime reads one (0 when there is none).
  [[nodiscard]] int ExchangeInt(std::wstring_view section, std::wstring_view key, int& value, int defaultValue);
  // Read: the text's leading number ([sign]digits[.digits][e[sign]digits]; 0 when there is none).
  [[nodiscard]] int ExchangeDouble(std::wstring_view section, std::wstring_view key, double& value,
                                   double defaultValue);
  // Write: "1" when the value is exactly 1, otherwise "0". Read: 1 when the text is the integer
  // 1, otherwise 0 (a missing key reads as "0").
  [[nodiscard]] int ExchangeBool(std::wstring_view section, std::wstring_view key, int& value);
  [[nodiscard]] int ExchangeBool(std::wstring_view section, std::wstring_view key, bool& value);

  // Writes `values` as a numeric table of `numbersPerRow` numbers per row, each left-aligned in
  // `fieldWidth` characters with the precision setting's decimals and followed by `separator`
  // (the last of a row by the row end), after `header` when it is not empty. The file is
  // replaced only when the whole table was written; false, with any earlier file left as it was,
  // when it could not be written or `numbersPerRow` is below 1 or `fieldWidth` negative.
  [[nodiscard]] bool WriteNumberTable(const std::filesystem::path& path, int numbersPerRow, int fieldWidth,
                                      std::wstring_view header, std::wstring_view separator,
                                      std::span<const double> values) const;

 private:
  // Reads [section] key with `defaultValue` in place of a missing one, cut to 255 characters.
  std::wstring Read(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue) const;
  int Write(std::wstring_view section, std::wstring_view key, std::wstring_view text) const;

  std::filesystem::path m_strPath;
  bool m_bWrite;
  int m_nPrecision = 6;
  mutable std::error_code m_writeCause;
};
