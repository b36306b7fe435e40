#include "wizards/model/concentration_file.h"

#include <system_error>

#include "platform/base/number_text.h"
#include "platform/base/profile.h"
#include "platform/base/wformat.h"
#include "wizards/model/concentration_config.h"
#include "wizards/model/concentration_number.h"

namespace {

constexpr wchar_t kFileSection[] = L"File";
constexpr wchar_t kDataType[] = L"Concentration vs absorbance";
constexpr wchar_t kExtension[] = L".con";
constexpr size_t kBuffer = 128;
// Default of a read that tells a missing key from any value a file holds.
constexpr wchar_t kMissing[] = L"\x1f";

std::wstring PointSection(int k) { return platform::FormatW(L"Point %d", k); }

}  // namespace

std::filesystem::path ConcFileSavePath(const std::filesystem::path& chosen) {
  if (chosen.filename().wstring().find(kExtension) != std::wstring::npos) return chosen;
  std::filesystem::path path = chosen;
  path += kExtension;
  return path;
}

bool SaveConcCurveFile(const std::filesystem::path& path, const ConcCurveFile& file) {
  using platform::WritePrivateProfileString;
  bool ok = WritePrivateProfileString(kFileSection, L"Data type", kDataType, path);
  ok = WritePrivateProfileString(kFileSection, L"Compound", ConcSingleLine(file.m_strCompound), path) && ok;
  ok = WritePrivateProfileString(kFileSection, L"Concentration unit", ConcSingleLine(file.m_strUnit), path) && ok;
  ok = WritePrivateProfileString(kFileSection, L"Note", ConcSingleLine(file.m_strNote), path) && ok;
  ok = WritePrivateProfileString(kFileSection, L"Points", platform::FormatW(L"%d", file.m_points.size()), path) && ok;
  int k = 1;
  for (const ConcPoint& point : file.m_points) {
    const std::wstring section = PointSection(k++);
    ok = WritePrivateProfileString(section, L"Absorbance", FormatConcNumber(point.dAbsorbance, true), path) && ok;
    ok = WritePrivateProfileString(section, L"Concentration", FormatConcNumber(point.dConcentration, true), path) && ok;
  }
  return ok;
}

std::optional<ConcCurveFile> LoadConcCurveFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  auto read = [&path](const std::wstring& section, const wchar_t* key, const wchar_t* fallback) {
    return platform::GetPrivateProfileString(section, key, fallback, kBuffer, path);
  };
  ConcCurveFile file;
  file.m_strCompound = read(kFileSection, L"Compound", L"0");
  file.m_strUnit = read(kFileSection, L"Concentration unit", L"0");
  file.m_strNote = read(kFileSection, L"Note", L"0");
  const int count = platform::LeadingInt(read(kFileSection, L"Points", L"0"));
  for (int k = 1; k <= count; ++k) {
    const std::wstring section = PointSection(k);
    const std::wstring absorbance = read(section, L"Absorbance", kMissing);
    const std::wstring concentration = read(section, L"Concentration", kMissing);
    if (absorbance == kMissing && concentration == kMissing) break;  // the count runs past the points
    auto number = [](const std::wstring& text) {
      return text == kMissing ? 0.0 : platform::ParseNumberPrefix(text).value_or(0.0);
    };
    file.m_points.push_back({number(absorbance), number(concentration)});
  }
  return file;
}
