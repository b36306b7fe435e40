#include "wizards/model/concentration_file.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/base/atomic_file.h"
#include "platform/base/number_text.h"
#include "platform/base/profile.h"
#include "platform/base/string_table.h"
#include "platform/base/text_compare.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"
#include "wizards/model/concentration_curve.h"
#include "wizards/model/concentration_number.h"

namespace {

constexpr wchar_t kFileSection[] = L"File";
constexpr wchar_t kDataType[] = L"Concentration vs absorbance";
constexpr wchar_t kExtension[] = L".con";
constexpr wchar_t kPointPrefix[] = L"Point ";
constexpr size_t kTextLength = 127;  // a 128-character read buffer
constexpr size_t kMaxFileBytes = 16u << 20;
constexpr size_t kMaxPointDigits = 9;  // every such number fits an int

std::wstring PointSection(int k) { return platform::FormatW(L"Point %d", k); }

// k when the section name is "Point k" (without regard to case, k from 1 in its plain decimal
// form), as the reader of section "Point k" finds it.
std::optional<int> PointNumber(std::wstring_view name) {
  constexpr size_t prefix = std::char_traits<wchar_t>::length(kPointPrefix);
  if (name.size() <= prefix || name.size() > prefix + kMaxPointDigits) return std::nullopt;
  if (!platform::EqualsNoCase(name.substr(0, prefix), kPointPrefix)) return std::nullopt;
  const std::wstring_view digits = name.substr(prefix);
  if (digits.front() == L'0' || !std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return std::nullopt;
  return platform::LeadingInt(digits);
}

// The same on the name's UTF-8 bytes. An ASCII name reads one character per byte, so it is
// widened into a buffer of its own size (a longer one is no point's name); any other is decoded.
std::optional<int> PointNumber(std::string_view name) {
  constexpr size_t prefix = std::char_traits<wchar_t>::length(kPointPrefix);
  if (name.size() <= prefix) return std::nullopt;  // every character takes a byte at least
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    return PointNumber(std::wstring_view(platform::FromUtf8(name)));
  if (name.size() > prefix + kMaxPointDigits) return std::nullopt;
  wchar_t wide[prefix + kMaxPointDigits];
  std::copy(name.begin(), name.end(), wide);
  return PointNumber(std::wstring_view(wide, name.size()));
}

std::optional<std::wstring> CutText(std::optional<std::wstring> text) {
  if (text && text->size() > kTextLength) text->resize(kTextLength);
  return text;
}

}  // namespace

std::filesystem::path ConcFileSavePath(const std::filesystem::path& chosen) {
  if (chosen.filename().wstring().find(kExtension) != std::wstring::npos) return chosen;
  std::filesystem::path path = chosen;
  path += kExtension;
  return path;
}

namespace {

// Every key of the file in the order they are written, with the texts they view. The profile
// writer writes a line break in a text as a blank.
class CurveEntries {
 public:
  explicit CurveEntries(const ConcCurveFile& file) {
    const size_t points = file.m_points.size();
    m_count = platform::FormatW(L"%d", points);
    // Every section name in one text, then the entries that view it (once it no longer grows).
    std::vector<size_t> sectionEnds;
    sectionEnds.reserve(points);
    m_sections.reserve(points * (std::char_traits<wchar_t>::length(kPointPrefix) + 2));
    for (size_t k = 1; k <= points; ++k) {
      m_sections += PointSection(static_cast<int>(k));
      sectionEnds.push_back(m_sections.size());
    }
    // Exactly as many numbers as reserved, so none moves once an entry views it.
    m_numbers.reserve(2 * points);
    m_entries.reserve(5 + 2 * points);
    m_entries.push_back({kFileSection, L"Data type", kDataType});
    m_entries.push_back({kFileSection, L"Compound", file.m_strCompound});
    m_entries.push_back({kFileSection, L"Concentration unit", file.m_strUnit});
    m_entries.push_back({kFileSection, L"Note", file.m_strNote});
    m_entries.push_back({kFileSection, L"Points", m_count});
    size_t start = 0;
    for (size_t i = 0; i < points; ++i) {
      const std::wstring_view section = std::wstring_view(m_sections).substr(start, sectionEnds[i] - start);
      start = sectionEnds[i];
      const ConcPoint& point = file.m_points[i];
      m_entries.push_back({section, L"Absorbance", m_numbers.emplace_back(FormatConcNumber(point.dAbsorbance, true))});
      m_entries.push_back(
          {section, L"Concentration", m_numbers.emplace_back(FormatConcNumber(point.dConcentration, true))});
    }
  }
  CurveEntries(const CurveEntries&) = delete;
  CurveEntries& operator=(const CurveEntries&) = delete;

  const std::vector<platform::ProfileEntry>& Entries() const { return m_entries; }

 private:
  std::wstring m_count;
  std::wstring m_sections;
  std::vector<std::wstring> m_numbers;
  std::vector<platform::ProfileEntry> m_entries;
};

}  // namespace

bool SaveConcCurveFile(const std::filesystem::path& path, const ConcCurveFile& file) {
  return platform::WritePrivateProfileStrings(CurveEntries(file).Entries(), path);
}

std::string ConcCurveFileBytes(std::string_view earlierBytes, const ConcCurveFile& file) {
  return platform::ProfileBytesWithAll(earlierBytes, CurveEntries(file).Entries());
}

std::optional<ConcCurveRead> LoadConcCurveFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = platform::ReadWholeFile(path, kMaxFileBytes);
  if (!bytes) return std::nullopt;
  return ReadConcCurveBytes(std::move(*bytes));
}

ConcCurveRead ReadConcCurveBytes(std::string fileBytes) {
  const platform::ProfileIndex index(std::move(fileBytes));
  ConcCurveRead read;
  read.m_strCompound = CutText(index.Find(kFileSection, L"Compound"));
  read.m_strUnit = CutText(index.Find(kFileSection, L"Concentration unit"));
  read.m_strNote = CutText(index.Find(kFileSection, L"Note"));
  if (const auto points = CutText(index.Find(kFileSection, L"Points"))) read.m_nNamedPoints = platform::LeadingInt(*points);
  const int named = read.m_nNamedPoints.value_or(0);

  // Only the sections the file holds can give a point, whatever count it names.
  // Each section name is there once without regard to case, and so is each point's: k and the
  // section that is "Point k".
  std::vector<std::pair<int, size_t>> present;
  for (size_t i = 0; i < index.SectionCount(); ++i)
    if (const std::optional<int> k = PointNumber(index.SectionNameBytes(i)); k && *k <= named) present.emplace_back(*k, i);
  std::sort(present.begin(), present.end());
  for (const auto& [k, section] : present) {
    // The numbers are read whole: a long one the writer wrote must not lose its digits. A number
    // is ASCII, so it is read from the file's bytes as it would be from their text.
    const std::optional<std::string_view> absorbance = index.FindBytesIn(section, L"Absorbance");
    const std::optional<std::string_view> concentration = index.FindBytesIn(section, L"Concentration");
    if (!absorbance || !concentration) continue;
    const std::optional<double> a = platform::ParseNumberPrefix(*absorbance);
    const std::optional<double> c = platform::ParseNumberPrefix(*concentration);
    if (!a || !c) continue;
    read.m_points.push_back({*a, *c});
    if (!read.m_farPoint && (!IsConcFitValue(*a) || !IsConcFitValue(*c))) read.m_farPoint = ConcCurveRead::FarPoint{k, read.m_points.back()};
  }
  return read;
}

std::wstring ConcCurveRefusal(const ConcCurveRead& read) {
  if (read.m_nNamedPoints && *read.m_nNamedPoints < 0)
    return platform::FormatW(LoadResString(IDS_CONC_FILE_BAD_COUNT), *read.m_nNamedPoints);
  if (read.m_farPoint) {
    const ConcPoint& point = read.m_farPoint->point;
    return platform::FormatW(LoadResString(IDS_CONC_FILE_POINT_TOO_LARGE), read.m_farPoint->section,
                             platform::FormatW(L"%g", point.dAbsorbance), platform::FormatW(L"%g", point.dConcentration));
  }
  return {};
}

std::wstring ConcCurveReadNote(const ConcCurveRead& read) {
  if (!read.m_nNamedPoints) return LoadResString(IDS_CONC_FILE_NO_COUNT);
  const int named = std::max(*read.m_nNamedPoints, 0);
  if (static_cast<int>(read.m_points.size()) >= named) return {};
  return platform::FormatW(LoadResString(IDS_CONC_FILE_POINTS_READ), static_cast<int>(read.m_points.size()), named);
}
