/*
 * Builds export paths from FileSettings. ExportPathPrefix joins the target folder with the
 * sanitised base name and the type's stem. BuildAutomaticSavePath then adds either a number from
 * NextFileNumber or a time text, probing names until a free one is found. BuildExportPath defers
 * to it except in the customised mode, where CompleteChosenExportPath completes the dialog's
 * choice instead. The existence probe is passed in.
 */
#include "core/export_path.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "core/file_header.h"
#include "platform/base/path_text.h"
#include "platform/base/wformat.h"

namespace {

constexpr int kHighestScannedNumber = 999;
constexpr std::wstring_view kTextExtension = L".txt";

std::wstring ReplaceAll(std::wstring text, std::wstring_view from, std::wstring_view to) {
  // Resumes the search just after the inserted text, so text produced by a replacement is never
  // matched again.
  for (size_t at = 0; (at = text.find(from, at)) != std::wstring::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::wstring JoinFolder(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty()) return name;
  // A folder already ending in '/' gets no second separator, and an empty folder leaves the name
  // relative.
  if (folder.back() == L'/') return folder + name;
  return folder + L'/' + name;
}

}  // namespace

bool FileExistsOnDisk(const std::wstring& path) {
  std::error_code ec;
  // The error_code overload turns a failed query into false instead of an exception.
  return std::filesystem::exists(platform::PathFromWide(path), ec);
}

std::wstring NumberedFileName(const std::wstring& prefix, int n) {
  return platform::FormatW(L"%s_%03d.txt", prefix, n);
}

int NextFileNumber(const std::wstring& prefix, const FileExistsProbe& exists) {
  int next = 1;
  // Scans downward so the first hit is the highest taken number: with 001 and 005 present, next is
  // 6 and the gap 2..4 stays unused.
  for (int n = kHighestScannedNumber; n >= 1; --n) {
    if (exists(NumberedFileName(prefix, n))) {
      next = n + 1;
      break;
    }
  }
  // Only names past the scanned range can be taken here.
  while (next < INT_MAX && exists(NumberedFileName(prefix, next))) ++next;
  return next;
}

std::wstring ExportNameStem(std::wstring_view typeName) {
  // Order matters: " Data" goes first, while its blank still marks it, so "Raw Data" gives "Raw"
  // and not "Raw_Data".
  return ReplaceAll(ReplaceAll(std::wstring(typeName), L" Data", L""), L" ", L"_");
}

std::wstring FileNamePart(std::wstring_view text) {
  std::wstring part(text);
  for (wchar_t& c : part)
    if (c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F) c = L'_';
  return part;
}

std::wstring ExportPathPrefix(const FileSettings& settings, std::wstring_view typeName) {
  const std::wstring stem = ExportNameStem(typeName);
  // Only the base name from the settings is sanitised; the stem comes from the type name.
  const std::wstring name = settings.m_strBaseName.empty() ? stem : FileNamePart(settings.m_strBaseName) + L'_' + stem;
  return JoinFolder(settings.m_strTargetDir, name);
}

std::optional<std::wstring> BuildExportPath(const FileSettings& settings, std::wstring_view typeName,
                                            const std::tm& now, const FileExistsProbe& exists) {
  if (settings.m_nFileSuffix == static_cast<int>(FileSuffixMode::Customised)) return std::nullopt;
  return BuildAutomaticSavePath(settings, typeName, now, exists);
}

std::wstring BuildAutomaticSavePath(const FileSettings& settings, std::wstring_view typeName, const std::tm& now,
                                    const FileExistsProbe& exists) {
  const auto mode = static_cast<FileSuffixMode>(settings.m_nFileSuffix);
  const std::wstring prefix = ExportPathPrefix(settings, typeName);
  if (mode == FileSuffixMode::FileCount) return NumberedFileName(prefix, NextFileNumber(prefix, exists));
  const std::wstring stamped = prefix + L'_' + FileNameTimeText(now);
  std::wstring path = stamped + std::wstring(kTextExtension);
  // The first collision gives "<stamp>_2.txt", then _3 and so on; the INT_MAX bound stops the
  // counter before it overflows.
  for (int n = 2; exists(path) && n < INT_MAX; ++n) path = platform::FormatW(L"%s_%d%s", stamped, n, kTextExtension);
  return path;
}

std::wstring CompleteChosenExportPath(const std::wstring& chosen) {
  const size_t slash = chosen.find_last_of(L'/');
  const std::wstring_view name = std::wstring_view(chosen).substr(slash == std::wstring::npos ? 0 : slash + 1);
  if (name.find(kTextExtension) != std::wstring_view::npos) return chosen;
  return chosen + std::wstring(kTextExtension);
}

std::wstring ImportFileFilter(std::wstring_view typeName, std::wstring_view extension) {
  return platform::FormatW(L"%s (*%s;*.txt)|*%s;*.txt|All Files(*.*)|*.*", typeName, extension, extension);
}

std::wstring ExportFileFilter(std::wstring_view typeName, std::wstring_view extension) {
  return platform::FormatW(L"%s(*%s;*.txt)|*%s;*.txt|All Files(*.*)|*.*", typeName, extension, extension);
}

std::wstring ReportExportFileFilter(std::wstring_view typeName, std::wstring_view extension) {
  return platform::FormatW(L"%s File(*%s;*.txt)|*%s;*.txt|All Files(*.*)|*.*", typeName, extension, extension);
}

std::wstring ReportExportTitle(std::wstring_view typeName) { return platform::FormatW(L"Export %s File", typeName); }
