#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/base/profile_names.h"

// INI profile functions with the semantics the program relies on from their Windows namesakes:
// - section and key names compare without regard to case; the first match counts;
// - blanks and tabs around names and values are trimmed, and a value in matching quotes
//   ('...' or "...") loses them on read;
// - a read gives the default when the file, the section or the key is missing (a key with an
//   empty value is present and reads as empty);
// - reads are cut to the caller's buffer length (length - 1 characters);
// - writing creates the file, the section and the key, replaces a value in place and keeps every
//   other line of the file as it was (its line ends included; new files use CR LF).
// Files are UTF-8 (a byte-order mark is skipped and kept); lines may end in LF, CR LF or CR CR LF.
// The calls are serialised within the process, so they may be used from any thread.
namespace platform {

// INI files are small; anything larger than this is not read as one.
inline constexpr size_t kMaxProfileBytes = 16u << 20;

std::wstring GetPrivateProfileString(std::wstring_view section, std::wstring_view key,
                                     std::wstring_view defaultValue, size_t bufferLength,
                                     const std::filesystem::path& file);

// The leading integer of the value (blanks, sign, digits; 0 when it has none); the default
// when the key is missing or its value is empty.
int GetPrivateProfileInt(std::wstring_view section, std::wstring_view key, int defaultValue,
                         const std::filesystem::path& file);

// Writes key=value into the section. Without a value the key is deleted; without a key the whole
// section is deleted. The file is replaced atomically; false when it could not be written (a file
// that is there but cannot be read is never replaced), with the system's reason in `cause` when
// given.
[[nodiscard]] bool WritePrivateProfileString(std::wstring_view section, std::optional<std::wstring_view> key,
                                             std::optional<std::wstring_view> value,
                                             const std::filesystem::path& file, std::error_code* cause = nullptr);

// The same read and write on the bytes of a file in memory: the value of [section] key, and the
// bytes the write would leave (nothing when the write changes nothing).
std::optional<std::wstring> FindProfileValue(std::string_view fileBytes, std::wstring_view section,
                                             std::wstring_view key);
// The values of several keys of one section, found in one pass: values[i] becomes what
// FindProfileValue gives for keys[i] (for as many keys as there are values).
void FindProfileValues(std::string_view fileBytes, std::wstring_view section, std::span<const std::wstring_view> keys,
                       std::span<std::optional<std::wstring>> values);
std::optional<std::string> ProfileBytesWith(std::string_view fileBytes, std::wstring_view section,
                                            std::optional<std::wstring_view> key,
                                            std::optional<std::wstring_view> value);

// A file read once for many reads: Find gives what FindProfileValue gives on the same bytes
// (the first section of that name, in it the first key of that name, the value unquoted).
class ProfileIndex {
 public:
  explicit ProfileIndex(std::string fileBytes);
  ProfileIndex(const ProfileIndex&) = delete;
  ProfileIndex& operator=(const ProfileIndex&) = delete;

  std::optional<std::wstring> Find(std::wstring_view section, std::wstring_view key) const;
  // The name of every section, once per name (as its first section writes it), in file order.
  std::vector<std::wstring> SectionNames() const;

  // The same sections by their place in that order, for a reader that goes through them all: the
  // name's bytes as the file writes it (trimmed), and what Find gives for a key of that section.
  size_t SectionCount() const { return m_names.size(); }
  std::string_view SectionNameBytes(size_t section) const { return Bytes(m_names[section]); }
  std::optional<std::wstring> FindIn(size_t section, std::wstring_view key) const;
  // The same value as the bytes of the file (unquoted alike), for a reader that takes a number
  // from them without widening the text first.
  std::optional<std::string_view> FindBytesIn(size_t section, std::wstring_view key) const;

 private:
  struct Span {  // bytes of m_bytes
    size_t offset;
    size_t length;
  };
  struct KeyValue {
    Span key;  // folded, in m_folded
    Span value;
  };
  std::string_view Bytes(Span span) const { return std::string_view(m_bytes).substr(span.offset, span.length); }

  std::string m_bytes;
  std::string m_folded;  // every key name folded, one after the other
  std::vector<Span> m_names;
  ProfileNames m_sections;  // folded name -> its index in m_names
  // The keys of every section, in file order. Only the first section of a name gives keys, so
  // each section's keys are one run: section i's start at m_firstKey[i] and end where the next's start.
  std::vector<KeyValue> m_keys;
  std::vector<size_t> m_firstKey;
};

// One key=value of a write of many keys. It views its texts: they must outlive the write.
struct ProfileEntry {
  std::wstring_view section;
  std::wstring_view key;
  std::wstring_view value;
};

// The bytes that writing every entry in order with ProfileBytesWith leaves, worked out in one pass
// over the file.
std::string ProfileBytesWithAll(std::string_view fileBytes, const std::vector<ProfileEntry>& entries);

// Writes every entry into the file in one atomic replace: the earlier file stays whole when the
// write fails. False when it could not be written (or the file is there but cannot be read), with
// the reason in `cause` as above.
[[nodiscard]] bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries,
                                              const std::filesystem::path& file, std::error_code* cause = nullptr);

}  // namespace platform
