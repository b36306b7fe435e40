/*
 * Builds the path and filter texts for the background pages. The path helpers take the file name
 * to start after the last "/" or "\", so folder names never count.
 */
#include "wizards/model/page_files.h"

#include "platform/base/wformat.h"

namespace {

size_t FileNameStart(std::wstring_view path) {
  const size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring_view::npos ? 0 : slash + 1;
}

}  // namespace

std::wstring WithDefaultExtension(std::wstring_view path, std::wstring_view extension) {
  std::wstring result(path);
  if (path.substr(FileNameStart(path)).find(L'.') == std::wstring_view::npos) result += extension;
  return result;
}

std::wstring FolderOf(std::wstring_view path) {
  const size_t start = FileNameStart(path);
  // Using start - 1 drops the separator, e.g. "C:\a\b.txt" gives "C:\a". A bare file name gives an
  // empty folder.
  return start == 0 ? std::wstring() : std::wstring(path.substr(0, start - 1));
}

std::wstring TypeFileFilter(std::wstring_view name, std::wstring_view ext) {
  return platform::FormatW(L"%s(*%s;*.txt)|*%s;*.txt|All Files(*.*)|*.*|", name, ext, ext);
}

std::wstring ImportFolderKey(SpectrumDataType type) {
  return platform::FormatW(L"%d", static_cast<int>(type));
}
