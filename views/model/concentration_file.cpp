#include "views/model/concentration_file.h"

#include <algorithm>

#include "core/spectrum_file.h"
#include "platform/base/wformat.h"

namespace {

constexpr std::wstring_view kDataSuffix = L" Data";

// The data type's name as automatic names carry it.
std::wstring NamePart(std::wstring_view typeName) {
  std::wstring name(typeName);
  if (const size_t at = name.find(kDataSuffix); at != std::wstring::npos) name.erase(at, kDataSuffix.size());
  std::replace(name.begin(), name.end(), L' ', L'_');
  return name;
}

std::wstring JoinFolder(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty() || folder.back() == L'/') return folder + name;
  return folder + L'/' + name;
}

}  // namespace

std::wstring ConcentrationDataLines(std::span<const ConcentrationSample> samples) {
  std::wstring text;
  text.reserve(samples.size() * 24);
  for (const ConcentrationSample& sample : samples) text += platform::FormatW(L"%.4f\t%.4f\r\n", sample.time, sample.value);
  return text;
}

std::wstring ConcentrationFileText(std::span<const ConcentrationSample> samples, bool withHeader,
                                   std::wstring_view header) {
  if (!withHeader) return ConcentrationDataLines(samples);
  std::wstring text(header);
  text += ConcentrationDataLines(samples);
  text += kSpectrumEndMarker;
  return text;
}

std::wstring FileTimeStamp(std::time_t when) {
  std::tm local{};
  if (!localtime_r(&when, &local)) return L"0000-00-00_00-00-00";
  char text[32] = {};
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return std::wstring(text, text + n);
}

std::wstring AutomaticConcentrationPath(const FileSettings& settings, std::wstring_view typeName, std::time_t when,
                                        const std::function<int(const std::wstring&)>& nextNumber) {
  const std::wstring name = NamePart(typeName);
  const std::wstring prefix = settings.m_strBaseName.empty()
                                  ? JoinFolder(settings.m_strTargetDir, name)
                                  : JoinFolder(settings.m_strTargetDir, settings.m_strBaseName + L'_' + name);
  if (settings.m_nFileSuffix == static_cast<int>(FileSuffixMode::FileCount))
    return platform::FormatW(L"%s_%03d.txt", prefix, nextNumber(prefix));
  return platform::FormatW(L"%s_%s.txt", prefix, FileTimeStamp(when));
}

std::wstring ConcentrationSaveFilter(std::wstring_view typeName, std::wstring_view extension) {
  return platform::FormatW(L"%s File(*%s;*.txt)|*%s;*.txt|All Files(*.*)|*.*", typeName, extension, extension);
}

std::wstring ConcentrationSaveTitle(std::wstring_view typeName) { return platform::FormatW(L"Export %s File", typeName); }

std::wstring WithTextExtension(std::wstring path) {
  if (path.find(L".txt") == std::wstring::npos) path += L".txt";
  return path;
}

std::wstring SaveFileErrorText(const std::wstring& path) { return platform::FormatW(L"Save file '%s ' error !", path); }
