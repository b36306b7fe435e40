#include "platform/base/profile.h"

#include <algorithm>
#include <cwctype>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/base/atomic_file.h"
#include "platform/base/number_text.h"
#include "platform/base/text_compare.h"
#include "platform/base/utf8.h"

namespace platform {
namespace {

// INI files are small; anything larger than this is not read as one.
constexpr size_t kMaxProfileBytes = 16u << 20;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::mutex g_profileMutex;

enum class LineKind { Other, Section, Key };

// One line of the file as views into its bytes (or into a line the write adds). The names are
// compared as text only when a name is looked for, so a file is read without decoding it whole.
struct Line {
  std::string_view raw;     // the line's bytes without its line end
  std::string_view ending;  // "\n", "\r\n", "\r\r\n", ... or "" for a last line without one
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed
};

// Blanks and tabs around a name or value, and CRs at its end, are not part of it. All of them
// are ASCII, and UTF-8 never uses an ASCII byte inside a character (a broken sequence ends at
// one), so trimming and splitting the bytes gives what doing it on the decoded text would.
template <typename Char>
std::basic_string_view<Char> Trim(std::basic_string_view<Char> s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

void Classify(Line& line, bool first) {
  std::string_view bytes = line.raw;
  if (first && bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  const std::string_view trimmed = Trim(bytes);
  if (!trimmed.empty() && trimmed.front() == '[') {
    const size_t close = trimmed.find(']');
    line.kind = LineKind::Section;
    line.name = Trim(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return;
  }
  if (trimmed.empty()) return;
  const size_t equals = trimmed.find('=');
  line.kind = LineKind::Key;
  if (equals == std::string_view::npos) {
    line.name = trimmed;
  } else {
    line.name = Trim(trimmed.substr(0, equals));
    line.value = Trim(trimmed.substr(equals + 1));
  }
}

// Calls `onLine` with each line of the file in order until it returns false.
template <typename OnLine>
void ForEachLine(std::string_view bytes, OnLine onLine) {
  size_t start = 0;
  bool first = true;
  while (start < bytes.size()) {
    const size_t end = bytes.find('\n', start);
    Line line;
    if (end == std::string_view::npos) {
      line.raw = bytes.substr(start);
      start = bytes.size();
    } else {
      size_t stop = end;
      while (stop > start && bytes[stop - 1] == '\r') --stop;
      line.raw = bytes.substr(start, stop - start);
      line.ending = bytes.substr(stop, end + 1 - stop);
      start = end + 1;
    }
    Classify(line, first);
    first = false;
    if (!onLine(line)) return;
  }
}

std::vector<Line> ParseLines(std::string_view bytes) {
  std::vector<Line> lines;
  lines.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  ForEachLine(bytes, [&lines](const Line& line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

// Whether a name of the file is `wanted` without regard to case; an ASCII name is compared
// without decoding it.
bool NameIs(std::string_view name, std::wstring_view wanted) {
  if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    if (name.size() != wanted.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
      if (std::towlower(static_cast<wint_t>(static_cast<unsigned char>(name[i]))) !=
          std::towlower(static_cast<wint_t>(wanted[i])))
        return false;
    return true;
  }
  return EqualsNoCase(FromUtf8(name), wanted);
}

// Index of the first section header with this name, or lines.size().
size_t FindSection(const std::vector<Line>& lines, std::wstring_view section) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == LineKind::Section && NameIs(lines[i].name, section)) return i;
  return lines.size();
}

// One past the last line of the section that starts at `header`.
size_t SectionEnd(const std::vector<Line>& lines, size_t header) {
  size_t i = header + 1;
  while (i < lines.size() && lines[i].kind != LineKind::Section) ++i;
  return i;
}

size_t FindKey(const std::vector<Line>& lines, size_t header, std::wstring_view key) {
  const size_t end = SectionEnd(lines, header);
  for (size_t i = header + 1; i < end; ++i)
    if (lines[i].kind == LineKind::Key && NameIs(lines[i].name, key)) return i;
  return lines.size();
}

std::wstring Unquote(const std::wstring& value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::optional<std::wstring> FindValue(std::wstring_view section, std::wstring_view key,
                                      const std::filesystem::path& file) {
  const auto bytes = ReadWholeFile(file, kMaxProfileBytes);
  if (!bytes) return std::nullopt;
  return FindProfileValue(*bytes, section, key);
}

}  // namespace

std::optional<std::wstring> FindProfileValue(std::string_view fileBytes, std::wstring_view section,
                                             std::wstring_view key) {
  // The names asked for are trimmed as the names in the file are ("Device " finds "Device").
  section = Trim(section);
  key = Trim(key);
  // Only the first section of that name counts, and in it the first key of that name.
  enum class Place { BeforeSection, InSection, PastSection } place = Place::BeforeSection;
  std::optional<std::wstring> value;
  ForEachLine(fileBytes, [&](const Line& line) {
    if (line.kind == LineKind::Section) {
      if (place == Place::InSection) place = Place::PastSection;
      if (place == Place::BeforeSection && NameIs(line.name, section)) place = Place::InSection;
      return place != Place::PastSection;
    }
    if (place == Place::InSection && line.kind == LineKind::Key && NameIs(line.name, key)) {
      value = Unquote(FromUtf8(line.value));
      return false;
    }
    return true;
  });
  return value;
}

namespace {

std::string_view DefaultEnding(const std::vector<Line>& lines) {
  for (const auto& line : lines)
    if (!line.ending.empty()) return line.ending;
  return "\r\n";
}

// A line the write adds; its bytes are kept in `added`, whose elements never move.
Line MakeLine(std::wstring_view text, std::string_view ending, std::deque<std::string>& added) {
  // A line break inside a name or value would start a new line of the file (a forged key or
  // section), so it is written as a blank.
  std::wstring oneLine(text);
  for (auto& c : oneLine)
    if (c == L'\r' || c == L'\n') c = L' ';
  added.push_back(ToUtf8(oneLine));
  Line line;
  line.raw = added.back();
  line.ending = ending;
  Classify(line, false);
  return line;
}

}  // namespace

std::wstring GetPrivateProfileString(std::wstring_view section, std::wstring_view key,
                                     std::wstring_view defaultValue, size_t bufferLength,
                                     const std::filesystem::path& file) {
  if (bufferLength == 0) return {};
  std::wstring value;
  {
    std::lock_guard lock(g_profileMutex);
    const auto found = FindValue(section, key, file);
    value = found ? *found : std::wstring(defaultValue);
  }
  if (value.size() > bufferLength - 1) value.resize(bufferLength - 1);
  return value;
}

int GetPrivateProfileInt(std::wstring_view section, std::wstring_view key, int defaultValue,
                         const std::filesystem::path& file) {
  std::optional<std::wstring> found;
  {
    std::lock_guard lock(g_profileMutex);
    found = FindValue(section, key, file);
  }
  if (!found || found->empty()) return defaultValue;
  return LeadingInt(*found);
}

bool WritePrivateProfileString(std::wstring_view section, std::optional<std::wstring_view> key,
                               std::optional<std::wstring_view> value, const std::filesystem::path& file) {
  std::lock_guard lock(g_profileMutex);
  const auto bytes = ReadWholeFile(file, kMaxProfileBytes);
  std::error_code ec;
  if (!bytes && std::filesystem::exists(file, ec)) return false;  // present but unreadable: never overwrite
  const std::optional<std::string> written = ProfileBytesWith(bytes.value_or(std::string()), section, key, value);
  return !written || WriteFileAtomically(file, *written);
}

std::optional<std::string> ProfileBytesWith(std::string_view fileBytes, std::wstring_view section,
                                            std::optional<std::wstring_view> key,
                                            std::optional<std::wstring_view> value) {
  std::vector<Line> lines = ParseLines(fileBytes);
  std::deque<std::string> added;
  const std::string_view ending = DefaultEnding(lines);
  const size_t header = FindSection(lines, section);
  auto keyLine = [&](std::string_view lineEnding) {
    return MakeLine(std::wstring(*key) + L"=" + std::wstring(*value), lineEnding, added);
  };

  if (!key) {
    if (header == lines.size()) return std::nullopt;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header),
                lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(lines, header)));
  } else if (header == lines.size()) {
    if (!value) return std::nullopt;
    if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = ending;
    lines.push_back(MakeLine(L"[" + std::wstring(section) + L"]", ending, added));
    lines.push_back(keyLine(ending));
  } else {
    const size_t k = FindKey(lines, header, *key);
    if (k != lines.size()) {
      if (!value) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        // Replace in place, keeping the line's own line end.
        lines[k] = keyLine(lines[k].ending);
      }
    } else if (value) {
      // After the last non-blank line of the section.
      size_t insertAt = SectionEnd(lines, header);
      while (insertAt > header + 1 && lines[insertAt - 1].kind == LineKind::Other &&
             Trim(lines[insertAt - 1].raw).empty())
        --insertAt;
      if (lines[insertAt - 1].ending.empty()) lines[insertAt - 1].ending = ending;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), keyLine(ending));
    } else {
      return std::nullopt;
    }
  }

  size_t size = 0;
  for (const auto& line : lines) size += line.raw.size() + line.ending.size();
  std::string bytes;
  bytes.reserve(size);
  for (const auto& line : lines) {
    bytes += line.raw;
    bytes += line.ending;
  }
  return bytes;
}

}  // namespace platform
