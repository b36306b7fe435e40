/*
 * Builds export file names from a stem made of the data type's name, prefixed by the target
 * directory and an optional base name. The name ends either in a three-digit file count or in a
 * local timestamp. In count mode, existing files are probed through the caller's exists callback.
 */
#include "views/model/export_file_name.h"

#include "platform/base/wformat.h"

namespace {

constexpr int kHighestFileNumber = 999;

void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
  // The search resumes after the inserted text, so a replacement that contains `from` is not
  // replaced again.
  for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::wstring ExportStem(const std::wstring& typeName) {
  std::wstring stem = typeName;
  // For example, "Absorbance Data" becomes "Absorbance", and any remaining spaces then become
  // underscores.
  ReplaceAll(stem, L" Data", L"");
  ReplaceAll(stem, L" ", L"_");
  return stem;
}

std::wstring AutomaticExportPath(const FileSettings& settings, const std::wstring& typeName, const std::tm& localTime,
                                 const std::function<bool(const std::wstring&)>& exists) {
  const std::wstring stem = ExportStem(typeName);
  // Without a base name the stem follows the directory directly, with no leading underscore.
  const std::wstring prefix = settings.m_strBaseName.empty()
                                  ? platform::FormatW(L"%s/%s", settings.m_strTargetDir, stem)
                                  : platform::FormatW(L"%s/%s_%s", settings.m_strTargetDir, settings.m_strBaseName, stem);
  if (settings.m_nFileSuffix == static_cast<int>(FileSuffixMode::FileCount)) {
    int next = 1;
    // Scanning down from 999 finds the highest existing number, so the new file follows it even
    // when lower numbers are free. With no file present the name ends in _001; if _999 exists, the
    // next name ends in _1000.
    for (int number = kHighestFileNumber; number >= 1; --number) {
      if (exists(prefix + platform::FormatW(L"_%03d.txt", number))) {
        next = number + 1;
        break;
      }
    }
    return prefix + platform::FormatW(L"_%03d.txt", next);
  }
  // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
  return prefix + platform::FormatW(L"_%04d-%02d-%02d_%02d-%02d-%02d.txt", localTime.tm_year + 1900,
                                    localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                                    localTime.tm_sec);
}

std::wstring WithTxtExtension(const std::wstring& path) {
  // ".txt" anywhere in the path counts, not only at its end.
  return path.find(L".txt") == std::wstring::npos ? path + L".txt" : path;
}
