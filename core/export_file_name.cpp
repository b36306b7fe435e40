/*
 * Builds the Options dialog's preview name: ExportNameSuffix picks the suffix text for a mode, and
 * CompleteExportName joins it to the prefix.
 */
#include "core/export_file_name.h"

#include "platform/base/wformat.h"

std::wstring ExportNameSuffix(FileSuffixMode mode, int fileNumber, const std::wstring& timeText) {
  switch (mode) {
    case FileSuffixMode::FileCount:
      return platform::FormatW(L"%03d", fileNumber);
    case FileSuffixMode::Timestamp:
      return timeText;
    case FileSuffixMode::Customised:
      break;
  }
  return {};
}

std::wstring CompleteExportName(const std::wstring& prefix, const std::wstring& suffix) {
  std::wstring name = prefix;
  if (!prefix.empty()) name += L'_';
  // An empty suffix also drops ".txt", so Customised with prefix "run" gives "run_".
  if (!suffix.empty()) name += suffix + L".txt";
  return name;
}
