#include "platform/base/profile.h"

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

struct Line {
  std::string raw;     // the line's bytes without its line end
  std::string ending;  // "\n", "\r\n", "\r\r\n", ... or "" for a last line without one
  LineKind kind = LineKind::Other;
  std::wstring name;   // section or key name, trimmed
  std::wstring value;  // key value, trimmed
};

std::wstring_view Trim(std::wstring_view s) {
  while (!s.empty() && (s.front() == L' ' || s.front() == L'\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == L' ' || s.back() == L'\t' || s.back() == L'\r')) s.remove_suffix(1);
  return s;
}

void Classify(Line& line, bool first) {
  std::string_view bytes = line.raw;
  if (first && bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  const std::wstring text = FromUtf8(bytes);
  const std::wstring_view trimmed = Trim(text);
  if (!trimmed.empty() && trimmed.front() == L'[') {
    const size_t close = trimmed.find(L']');
    line.kind = LineKind::Section;
    line.name = std::wstring(Trim(trimmed.substr(1, close == std::wstring_view::npos ? std::wstring_view::npos : close - 1)));
    return;
  }
  if (trimmed.empty()) return;
  const size_t equals = trimmed.find(L'=');
  line.kind = LineKind::Key;
  if (equals == std::wstring_view::npos) {
    line.name = std::wstring(trimmed);
  } else {
    line.name = std::wstring(Trim(trimmed.substr(0, equals)));
    line.value = std::wstring(Trim(trimmed.substr(equals + 1)));
  }
}

std::vector<Line> ParseLines(std::string_view bytes) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    Line line;
    if (end == std::string_view::npos) {
      line.raw = std::string(bytes.substr(start));
      start = bytes.size();
    } else {
      size_t stop = end;
      while (stop > start && bytes[stop - 1] == '\r') --stop;
      line.raw = std::string(bytes.substr(start, stop - start));
      line.ending = std::string(bytes.substr(stop, end + 1 - stop));
      start = end + 1;
    }
    Classify(line, lines.empty());
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<Line> LoadLines(const std::filesystem::path& file, bool* exists) {
  const auto bytes = ReadWholeFile(file, kMaxProfileBytes);
  if (exists) *exists = bytes.has_value();
  return bytes ? ParseLines(*bytes) : std::vector<Line>{};
}

// Index of the first section header with this name, or lines.size().
size_t FindSection(const std::vector<Line>& lines, std::wstring_view section) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == LineKind::Section && EqualsNoCase(lines[i].name, section)) return i;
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
    if (lines[i].kind == LineKind::Key && EqualsNoCase(lines[i].name, key)) return i;
  return lines.size();
}

std::wstring Unquote(const std::wstring& value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::optional<std::wstring> FindValue(std::wstring_view section, std::wstring_view key,
                                      const std::filesystem::path& file) {
  const std::vector<Line> lines = LoadLines(file, nullptr);
  // The names asked for are trimmed as the names in the file are ("Device " finds "Device").
  const size_t header = FindSection(lines, Trim(section));
  if (header == lines.size()) return std::nullopt;
  const size_t k = FindKey(lines, header, Trim(key));
  if (k == lines.size()) return std::nullopt;
  return Unquote(lines[k].value);
}

std::string DefaultEnding(const std::vector<Line>& lines) {
  for (const auto& line : lines)
    if (!line.ending.empty()) return line.ending;
  return "\r\n";
}

Line MakeLine(std::wstring_view text, const std::string& ending) {
  Line line;
  // A line break inside a name or value would start a new line of the file (a forged key or
  // section), so it is written as a blank.
  std::wstring oneLine(text);
  for (auto& c : oneLine)
    if (c == L'\r' || c == L'\n') c = L' ';
  line.raw = ToUtf8(oneLine);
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
  bool exists = false;
  std::vector<Line> lines = LoadLines(file, &exists);
  std::error_code ec;
  if (!exists && std::filesystem::exists(file, ec)) return false;  // present but unreadable: never overwrite
  const std::string ending = DefaultEnding(lines);
  const size_t header = FindSection(lines, section);

  if (!key) {
    if (header == lines.size()) return true;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header),
                lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(lines, header)));
  } else if (header == lines.size()) {
    if (!value) return true;
    if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = ending;
    lines.push_back(MakeLine(L"[" + std::wstring(section) + L"]", ending));
    lines.push_back(MakeLine(std::wstring(*key) + L"=" + std::wstring(*value), ending));
  } else {
    const size_t k = FindKey(lines, header, *key);
    if (k != lines.size()) {
      if (!value) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        // Replace in place, keeping the line's own line end.
        Line replaced = MakeLine(std::wstring(*key) + L"=" + std::wstring(*value), lines[k].ending);
        lines[k] = std::move(replaced);
      }
    } else if (value) {
      // After the last non-blank line of the section.
      size_t insertAt = SectionEnd(lines, header);
      while (insertAt > header + 1 && lines[insertAt - 1].kind == LineKind::Other &&
             Trim(FromUtf8(lines[insertAt - 1].raw)).empty())
        --insertAt;
      if (lines[insertAt - 1].ending.empty()) lines[insertAt - 1].ending = ending;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   MakeLine(std::wstring(*key) + L"=" + std::wstring(*value), ending));
    } else {
      return true;
    }
  }

  std::string bytes;
  for (const auto& line : lines) bytes += line.raw + line.ending;
  return WriteFileAtomically(file, bytes);
}

}  // namespace platform
