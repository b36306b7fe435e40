/*
 * Tries the names from 999 downwards and stops at the first existing regular file, so one call
 * makes at most 999 queries.
 */
#include "views/model/next_file_number.h"

#include <filesystem>
#include <system_error>

#include "platform/base/path_text.h"
#include "platform/base/wformat.h"

namespace {

constexpr int kHighestFileNumber = 999;

}  // namespace

int NextFileNumber(const std::wstring& prefix) {
  for (int n = kHighestFileNumber; n >= 1; --n) {
    std::error_code error;
    // With the error_code overload, a query that fails counts as no file instead of throwing.
    if (std::filesystem::is_regular_file(platform::PathFromWide(platform::FormatW(L"%s_%03d.txt", prefix, n)), error))
      return n + 1;
  }
  return 1;
}
