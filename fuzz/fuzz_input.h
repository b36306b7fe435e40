#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/base/path_text.h"
#include "platform/base/string_table.h"

// The fuzz input of the spectrum-file readers: two option bytes, then the bytes of the file.
struct ReaderFuzzInput {
  std::uint8_t options = 0;  // the target's own choices (header mode, data type, ...)
  UiLanguage language = UiLanguage::English;
  std::string_view fileBytes;
};

inline ReaderFuzzInput SplitReaderInput(const std::uint8_t* data, size_t size) {
  ReaderFuzzInput input;
  if (size > 0) input.options = data[0];
  if (size > 1) input.language = static_cast<UiLanguage>(data[1] % 3);
  const size_t skip = size < 2 ? size : 2;
  input.fileBytes = std::string_view(reinterpret_cast<const char*>(data) + skip, size - skip);
  return input;
}

// The file the readers read: one per fuzzer process, in memory when /dev/shm is there, removed
// at exit.
class FuzzInputFile {
 public:
  FuzzInputFile() {
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm")
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    std::string pattern = (folder / "lumvia-fuzz-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) std::abort();
    ::close(fd);
    m_path = pattern;
    m_wide = platform::WideFromPath(m_path);
  }
  ~FuzzInputFile() {
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
  }
  FuzzInputFile(const FuzzInputFile&) = delete;
  FuzzInputFile& operator=(const FuzzInputFile&) = delete;

  const std::wstring& Write(std::string_view bytes) {
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
    return m_wide;
  }

 private:
  std::filesystem::path m_path;
  std::wstring m_wide;
};

inline FuzzInputFile& TheFuzzInputFile() {
  static FuzzInputFile file;
  return file;
}

// Stops the fuzzer on a broken invariant (a crash libFuzzer records with its input).
inline void Require(bool condition) {
  if (!condition) __builtin_trap();
}
