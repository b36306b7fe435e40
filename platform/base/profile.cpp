#include "platform/base/profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cwctype>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/atomic_file.h"
#include "platform/base/number_text.h"
#include "platform/base/profile_names.h"
#include "platform/base/text_compare.h"
#include "platform/base/utf8.h"

namespace platform {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The scope of section names in a table of names; a write's table has the keys of block k (1 on)
// in scope k.
constexpr size_t kSectionScope = 0;

std::mutex g_profileMutex;

// Why a file that is there could not be read whole, which the write then refuses to replace.
std::error_code UnreadableReason(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error) return error;
  if (std::filesystem::is_directory(status)) return std::make_error_code(std::errc::is_a_directory);
  if (!std::filesystem::is_regular_file(status)) return std::make_error_code(std::errc::invalid_argument);
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::error_code(errno, std::generic_category());
  ::close(fd);
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > kMaxProfileBytes) return std::make_error_code(std::errc::file_too_large);
  return std::make_error_code(std::errc::io_error);
}

// Whether the file a write replaces may be replaced: one that is there but cannot be read is
// never overwritten (its reason in `cause`). `bytes` is what was read of it.
bool MayReplace(const std::optional<std::string>& bytes, const std::filesystem::path& file, std::error_code* cause) {
  std::error_code ec;
  if (bytes || !std::filesystem::exists(file, ec)) return true;
  if (cause) *cause = UnreadableReason(file);
  return false;
}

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

// Whether a name of the file is `wanted` without regard to case; an ASCII name is compared
// without decoding it.
bool NameIs(std::string_view name, std::wstring_view wanted) {
  // Every character takes at least one byte (a broken byte reads as one character), so a name of
  // fewer bytes than `wanted` has characters is never it.
  if (name.size() < wanted.size()) return false;
  // Up to its first byte outside ASCII a name reads one character per byte, so a difference
  // there, or more characters than `wanted` holds, settles it without decoding the name. The
  // characters compared equal so far stay equal, so only the rest of the name is decoded.
  for (size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte >= 0x80) return EqualsNoCase(FromUtf8(name.substr(i)), wanted.substr(i));
    if (i == wanted.size()) return false;
    if (std::towlower(static_cast<wint_t>(byte)) != std::towlower(static_cast<wint_t>(wanted[i]))) return false;
  }
  return true;
}

std::wstring Unquote(std::wstring value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
    value.pop_back();
    value.erase(0, 1);
  }
  return value;
}

// Unquote on the bytes of a value: the quotes are ASCII, and UTF-8 decodes an ASCII byte as
// itself wherever it stands, so the bytes start and end with a quote exactly when the text does.
std::string_view UnquoteBytes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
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

namespace {

// The values of the keys of the trimmed section into values[0 .. keys.size()), in one pass that
// ends once every key is found. Only the first section of that name counts, and in it the first
// key of each name. The keys are trimmed as the names in the file are.
void FindValuesOf(std::string_view fileBytes, std::wstring_view section, std::span<const std::wstring_view> keys,
                  std::span<std::optional<std::wstring>> values) {
  size_t missing = keys.size();
  if (missing == 0) return;
  enum class Place { BeforeSection, InSection, PastSection } place = Place::BeforeSection;
  ForEachLine(fileBytes, [&](const Line& line) {
    if (line.kind == LineKind::Section) {
      if (place == Place::InSection) place = Place::PastSection;
      if (place == Place::BeforeSection && NameIs(line.name, section)) place = Place::InSection;
      return place != Place::PastSection;
    }
    if (place != Place::InSection || line.kind != LineKind::Key) return true;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (values[i] || !NameIs(line.name, Trim(keys[i]))) continue;
      values[i] = Unquote(FromUtf8(line.value));
      --missing;
    }
    return missing > 0;
  });
}

}  // namespace

std::optional<std::wstring> FindProfileValue(std::string_view fileBytes, std::wstring_view section,
                                             std::wstring_view key) {
  // The names asked for are trimmed as the names in the file are ("Device " finds "Device").
  std::optional<std::wstring> value;
  FindValuesOf(fileBytes, Trim(section), std::span<const std::wstring_view>(&key, 1),
               std::span<std::optional<std::wstring>>(&value, 1));
  return value;
}

void FindProfileValues(std::string_view fileBytes, std::wstring_view section, std::span<const std::wstring_view> keys,
                       std::span<std::optional<std::wstring>> values) {
  std::fill(values.begin(), values.end(), std::nullopt);
  FindValuesOf(fileBytes, Trim(section), keys.first(std::min(keys.size(), values.size())), values);
}

namespace {

// The bytes of a line the write adds, appended to `out`: the UTF-8 of its parts in turn. A line
// break inside a name or value would start a new line of the file (a forged key or section), so
// it is written as a blank. CR and LF are single bytes in UTF-8 that no other character's bytes
// contain, so they are replaced in the bytes. Gives where the line starts in `out`.
size_t AppendLineText(std::string& out, std::initializer_list<std::wstring_view> parts) {
  const size_t start = out.size();
  for (const std::wstring_view part : parts) AppendUtf8(out, part);
  const std::string_view added = std::string_view(out).substr(start);
  if (added.find('\r') != std::string_view::npos || added.find('\n') != std::string_view::npos)
    std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return start;
}

// The most bytes AppendLineText appends for these parts (a character takes at most four).
size_t MostLineBytes(std::initializer_list<std::wstring_view> parts) {
  size_t size = 0;
  for (const std::wstring_view part : parts) size += part.size();
  return 4 * size;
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
                               std::optional<std::wstring_view> value, const std::filesystem::path& file,
                               std::error_code* cause) {
  std::lock_guard lock(g_profileMutex);
  const auto bytes = ReadWholeFile(file, kMaxProfileBytes);
  if (!MayReplace(bytes, file, cause)) return false;
  const std::optional<std::string> written = ProfileBytesWith(bytes.value_or(std::string()), section, key, value);
  return !written || WriteFileAtomically(file, *written, cause);
}

std::optional<std::string> ProfileBytesWith(std::string_view fileBytes, std::wstring_view section,
                                            std::optional<std::wstring_view> key,
                                            std::optional<std::wstring_view> value) {
  // One pass finds the lines the write touches; the bytes between them are kept as they are.
  // A line's bytes are its raw bytes followed by its line end, and the lines cover the file.
  const auto offsetOf = [&](std::string_view part) { return static_cast<size_t>(part.data() - fileBytes.data()); };
  const auto lineEnd = [&](const Line& line) { return offsetOf(line.raw) + line.raw.size() + line.ending.size(); };
  // Only the last line may have no line end, so the first line's is the file's (CR LF without).
  std::string_view ending = "\r\n";
  bool first = true;
  std::optional<size_t> headerStart;  // the first section of that name
  size_t sectionEnd = fileBytes.size();
  std::optional<Line> keyLine;         // in it, the first key of that name
  Line lastSolid;                      // in it, the last line that is not blank (the header at least)
  enum class Place { BeforeSection, InSection } place = Place::BeforeSection;
  ForEachLine(fileBytes, [&](const Line& line) {
    if (first && !line.ending.empty()) ending = line.ending;
    first = false;
    if (place == Place::BeforeSection) {
      if (line.kind == LineKind::Section && NameIs(line.name, section)) {
        place = Place::InSection;
        headerStart = offsetOf(line.raw);
        lastSolid = line;
      }
      return true;
    }
    if (line.kind == LineKind::Section) {
      sectionEnd = offsetOf(line.raw);
      return false;
    }
    if (!key) return true;
    if (!keyLine && line.kind == LineKind::Key && NameIs(line.name, *key)) {
      keyLine = line;
      // Replacing or deleting that line needs nothing else of the file.
      return false;
    }
    if (!(line.kind == LineKind::Other && Trim(line.raw).empty())) lastSolid = line;
    return true;
  });

  std::string bytes;
  // The file with [from, to) replaced by the line of `parts` (none for no parts) and `middleEnding`;
  // the line is written straight into the result.
  const auto splice = [&](size_t from, size_t to, std::initializer_list<std::wstring_view> parts,
                          std::string_view middleEnding) {
    bytes.reserve(fileBytes.size() - (to - from) + MostLineBytes(parts) + middleEnding.size());
    bytes.append(fileBytes.substr(0, from));
    AppendLineText(bytes, parts);
    bytes.append(middleEnding);
    bytes.append(fileBytes.substr(to));
  };

  if (!key) {
    if (!headerStart) return std::nullopt;
    splice(*headerStart, sectionEnd, {}, {});
  } else if (!headerStart) {
    if (!value) return std::nullopt;
    // A last line without a line end gets one before the new section.
    const bool open = !fileBytes.empty() && fileBytes.back() != '\n';
    bytes.reserve(fileBytes.size() + MostLineBytes({L"[", section, L"]"}) + MostLineBytes({*key, L"=", *value}) +
                  3 * ending.size());
    bytes.append(fileBytes);
    if (open) bytes.append(ending);
    AppendLineText(bytes, {L"[", section, L"]"});
    bytes.append(ending);
    AppendLineText(bytes, {*key, L"=", *value});
    bytes.append(ending);
  } else if (keyLine) {
    const size_t start = offsetOf(keyLine->raw);
    if (!value) {
      splice(start, lineEnd(*keyLine), {}, {});
    } else {
      // Replace in place, keeping the line's own line end.
      splice(start, start + keyLine->raw.size(), {*key, L"=", *value}, {});
    }
  } else if (value) {
    // After the last non-blank line of the section; a last line of the file gets a line end first.
    const size_t at = lineEnd(lastSolid);
    if (lastSolid.ending.empty()) {
      bytes.reserve(fileBytes.size() + MostLineBytes({*key, L"=", *value}) + 2 * ending.size());
      bytes.append(fileBytes);
      bytes.append(ending);
      AppendLineText(bytes, {*key, L"=", *value});
      bytes.append(ending);
    } else {
      splice(at, at, {*key, L"=", *value}, ending);
    }
  } else {
    return std::nullopt;
  }
  return bytes;
}

// ---- many reads and writes in one pass ------------------------------------------------------

namespace {

// A name as NameIs compares it: every character lowered (and kept as UTF-8), so two names are
// NameIs-equal exactly when their folded forms are equal. A name whose lowered characters are all
// below 0x80 is kept one byte per character; any other is kept as the UTF-8 of its lowered
// characters. Appends the folded form of `name` to `folded`.
void AppendFolded(std::wstring_view name, std::string& folded) {
  const size_t start = folded.size();
  for (const wchar_t c : name) {
    const auto lower = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (lower >= 0x80) {
      // Not all below 0x80: the whole name as UTF-8, one lowered character after the other.
      folded.resize(start);
      for (const wchar_t d : name) {
        const auto lowered = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(d)));
        AppendUtf8(folded, std::wstring_view(&lowered, 1));
      }
      return;
    }
    folded.push_back(static_cast<char>(lower));
  }
}

// The folded name replaces what `folded` held.
void FoldNameInto(std::wstring_view name, std::string& folded) {
  folded.clear();
  AppendFolded(name, folded);
}

// The same on a name's bytes. Up to its first byte outside ASCII (or one that lowers to a
// character outside it) a name reads one character per byte, each kept as its lowered byte
// whichever way the rest is kept, so only the rest is decoded.
void FoldFileNameInto(std::string_view name, std::string& folded) {
  // As many bytes as the name has, written in place.
  folded.resize(name.size());
  char* const out = folded.data();
  for (size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    const wint_t lower = byte < 0x80 ? std::towlower(byte) : 0x80;
    if (lower >= 0x80) {
      folded.resize(i);
      return AppendFolded(FromUtf8(name.substr(i)), folded);
    }
    out[i] = static_cast<char>(lower);
  }
}

std::string FoldName(std::wstring_view name) {
  std::string folded;
  folded.reserve(name.size());
  FoldNameInto(name, folded);
  return folded;
}

}  // namespace

ProfileIndex::ProfileIndex(std::string fileBytes) : m_bytes(std::move(fileBytes)) {
  const auto spanOf = [this](std::string_view part) {
    // An empty part may view nothing at all.
    return Span{part.empty() ? 0 : static_cast<size_t>(part.data() - m_bytes.data()), part.size()};
  };
  m_keys.reserve(static_cast<size_t>(std::count(m_bytes.begin(), m_bytes.end(), '\n')) + 1);
  m_folded.reserve(m_bytes.size());
  bool inSection = false;  // the lines before the first section give no keys
  bool skipping = false;   // in a later section of a name already seen
  std::string folded;      // the name at hand, folded
  ForEachLine(m_bytes, [&](const Line& line) {
    if (line.kind == LineKind::Section) {
      FoldFileNameInto(line.name, folded);
      const bool added = !m_sections.Find(kSectionScope, folded);
      if (added) m_sections.Add(kSectionScope, folded, m_names.size());
      skipping = !added;
      inSection = true;
      if (added) {
        m_names.push_back(spanOf(line.name));
        m_firstKey.push_back(m_keys.size());
      }
      return true;
    }
    if (line.kind == LineKind::Key && inSection && !skipping) {
      const size_t at = m_folded.size();
      FoldFileNameInto(line.name, folded);
      m_folded += folded;
      m_keys.push_back({Span{at, m_folded.size() - at}, spanOf(line.value)});
    }
    return true;
  });
}

std::vector<std::wstring> ProfileIndex::SectionNames() const {
  std::vector<std::wstring> names;
  names.reserve(m_names.size());
  for (const Span name : m_names) names.push_back(FromUtf8(Bytes(name)));
  return names;
}

std::optional<std::wstring> ProfileIndex::Find(std::wstring_view section, std::wstring_view key) const {
  const std::optional<size_t> found = m_sections.Find(kSectionScope, FoldName(Trim(section)));
  if (!found) return std::nullopt;
  return FindIn(*found, key);
}

std::optional<std::wstring> ProfileIndex::FindIn(size_t section, std::wstring_view key) const {
  const std::optional<std::string_view> bytes = FindBytesIn(section, key);
  if (!bytes) return std::nullopt;
  return FromUtf8(*bytes);
}

std::optional<std::string_view> ProfileIndex::FindBytesIn(size_t section, std::wstring_view key) const {
  const std::string folded = FoldName(Trim(key));
  // The first key of that name; a section holds few keys.
  const size_t end = section + 1 < m_firstKey.size() ? m_firstKey[section + 1] : m_keys.size();
  for (size_t i = m_firstKey[section]; i < end; ++i)
    if (const KeyValue& entry = m_keys[i]; std::string_view(m_folded).substr(entry.key.offset, entry.key.length) == folded)
      return UnquoteBytes(Bytes(entry.value));
  return std::nullopt;
}

namespace {

// Whether a name is written and found again as itself: no line break, no blank or tab at either
// end, and nothing that makes the line it starts something else (a "]" in a section name, a "=" in
// a key or a key that starts a section header).
bool IsPlainName(std::wstring_view name, bool section) {
  if (name.find_first_of(L"\r\n") != std::wstring_view::npos || Trim(name) != name) return false;
  if (section) return name.find(L']') == std::wstring_view::npos;
  return name.find(L'=') == std::wstring_view::npos && (name.empty() || name.front() != L'[');
}

// A file as its sections: the lines before the first header, then one block per header. The
// file's lines are kept in one array and a block is its run of them; the key lines a write adds
// to a section all go after its last line that is not blank, so they are kept apart and joined in
// there. A section the write adds has no lines of the file, only its written ones (its header
// first).
struct Block {
  size_t first = 0;     // the block's lines of the file: [first, end)
  size_t solidEnd = 0;  // one past the last of them that is not blank (the header at least)
  size_t end = 0;
  std::vector<Line> written;
  bool indexed = false;  // its keys are in the table of names (done on its first write)
};

}  // namespace

std::string ProfileBytesWithAll(std::string_view fileBytes, const std::vector<ProfileEntry>& entries) {
  const bool plain = std::all_of(entries.begin(), entries.end(), [](const ProfileEntry& entry) {
    return IsPlainName(entry.section, true) && IsPlainName(entry.key, false);
  });
  if (!plain) {
    // Names that change the lines they are written into: one write after the other.
    std::string bytes(fileBytes);
    for (const ProfileEntry& entry : entries)
      if (auto written = ProfileBytesWith(bytes, entry.section, entry.key, entry.value)) bytes = std::move(*written);
    return bytes;
  }

  const size_t fileLines = static_cast<size_t>(std::count(fileBytes.begin(), fileBytes.end(), '\n')) + 1;
  std::vector<Line> lines;
  lines.reserve(fileLines);
  std::vector<Block> blocks(1);
  // Each entry adds at most one section and one key; the file's own names grow the table as need be.
  ProfileNames names(2 * entries.size() + 8);
  std::string name;  // the name being looked for, folded
  const auto isBlank = [](const Line& line) { return line.kind == LineKind::Other && Trim(line.raw).empty(); };
  ForEachLine(fileBytes, [&](const Line& line) {
    if (line.kind == LineKind::Section) {
      blocks.back().end = lines.size();
      FoldFileNameInto(line.name, name);
      names.Add(kSectionScope, name, blocks.size());
      Block& block = blocks.emplace_back();
      block.first = lines.size();
    }
    lines.push_back(line);
    if (blocks.size() > 1 && !isBlank(line)) blocks.back().solidEnd = lines.size();
    return true;
  });
  blocks.back().end = lines.size();
  blocks.front().solidEnd = blocks.front().end;  // never written into
  blocks.reserve(blocks.size() + entries.size());
  // The file's first line never moves, so its line end is the one the lines added by a write get
  // (CR LF while the file has no line end; a write may give the first line its line end). A write
  // gives the file's last line a line end before it adds a line after it.
  const auto defaultEnding = [&]() -> std::string_view {
    return !lines.empty() && !lines.front().ending.empty() ? lines.front().ending : std::string_view("\r\n");
  };

  // The bytes of every line the write adds, and the line end a last line of the file may get, in
  // one text reserved for the most they can take, so that it never moves while lines view it.
  size_t mostAdded = fileBytes.size() + defaultEnding().size();
  for (const ProfileEntry& entry : entries)
    mostAdded += MostLineBytes({L"[", entry.section, L"]"}) + MostLineBytes({entry.key, L"=", entry.value});
  std::string added;
  added.reserve(mostAdded);
  // Gives the line the line end `ending` when it has none. A line whose bytes end in CRs is read
  // back with those CRs in its line end, so they move there (only the file's last line has none).
  const auto endLine = [&](Line& line, std::string_view ending) {
    if (!line.ending.empty()) return;
    std::string_view raw = line.raw;
    size_t crs = 0;
    while (!raw.empty() && raw.back() == '\r') {
      raw.remove_suffix(1);
      ++crs;
    }
    line.raw = raw;
    if (crs == 0) {
      line.ending = ending;
    } else {
      const size_t at = added.size();
      added.append(crs, '\r');
      added += ending;
      line.ending = std::string_view(added).substr(at);
    }
  };
  const auto addedLine = [&](std::initializer_list<std::wstring_view> parts, std::string_view ending) {
    const size_t at = AppendLineText(added, parts);
    Line line;
    line.raw = std::string_view(added).substr(at);
    line.ending = ending;
    Classify(line, false);
    return line;
  };

  for (const ProfileEntry& entry : entries) {
    const std::string_view ending = defaultEnding();
    FoldNameInto(entry.section, name);
    const std::optional<size_t> found = names.Find(kSectionScope, name);
    if (!found) {
      if (!lines.empty()) endLine(lines.back(), ending);
      names.Add(kSectionScope, name, blocks.size());
      Block& block = blocks.emplace_back();
      block.first = block.solidEnd = block.end = lines.size();
      block.written.reserve(4);
      block.written.push_back(addedLine({L"[", entry.section, L"]"}, ending));
      block.written.push_back(addedLine({entry.key, L"=", entry.value}, ending));
      continue;
    }
    const size_t number = *found;
    Block& block = blocks[number];
    if (!block.indexed) {
      // Before its first write a block holds either lines of the file or, added, written ones.
      // A key's number tells which: twice its place, plus one for a written line.
      for (size_t i = block.first + 1; i < block.end; ++i)
        if (lines[i].kind == LineKind::Key) {
          FoldFileNameInto(lines[i].name, name);
          names.Add(number, name, 2 * i);
        }
      for (size_t i = 1; i < block.written.size(); ++i)
        if (block.written[i].kind == LineKind::Key) {
          FoldFileNameInto(block.written[i].name, name);
          names.Add(number, name, 2 * i + 1);
        }
      block.indexed = true;
    }
    FoldNameInto(entry.key, name);
    if (const std::optional<size_t> key = names.Find(number, name)) {
      // Replaced in place, keeping the line's own line end.
      Line& replaced = *key % 2 ? block.written[*key / 2] : lines[*key / 2];
      replaced = addedLine({entry.key, L"=", entry.value}, replaced.ending);
      continue;
    }
    // After the last non-blank line of the section; only blank lines follow it, so no key moves.
    endLine(block.written.empty() ? lines[block.solidEnd - 1] : block.written.back(), ending);
    block.written.push_back(addedLine({entry.key, L"=", entry.value}, ending));
    names.Add(number, name, 2 * (block.written.size() - 1) + 1);
  }

  size_t size = 0;
  for (const Line& line : lines) size += line.raw.size() + line.ending.size();
  for (const Block& block : blocks)
    for (const Line& line : block.written) size += line.raw.size() + line.ending.size();
  std::string bytes;
  bytes.reserve(size);
  const auto append = [&bytes](const Line& line) {
    bytes += line.raw;
    bytes += line.ending;
  };
  for (const Block& block : blocks) {
    for (size_t i = block.first; i < block.solidEnd; ++i) append(lines[i]);
    for (const Line& line : block.written) append(line);
    for (size_t i = block.solidEnd; i < block.end; ++i) append(lines[i]);
  }
  return bytes;
}

bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries, const std::filesystem::path& file,
                                std::error_code* cause) {
  std::lock_guard lock(g_profileMutex);
  const auto bytes = ReadWholeFile(file, kMaxProfileBytes);
  if (!MayReplace(bytes, file, cause)) return false;
  return WriteFileAtomically(file, ProfileBytesWithAll(bytes.value_or(std::string()), entries), cause);
}

}  // namespace platform
