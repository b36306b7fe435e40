#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/string_table.h"

// The fuzz input of the spectrum-file readers: two option bytes, then the bytes of the file.
struct ReaderFuzzInput {
  std::uint8_t options = 0;  // the target's own choices (header mode, data type, ...)
  UiLanguage language = UiLanguage::English;
  bool again = false;        // read the same bytes a second time (the path is then known)
  std::string_view fileBytes;
};

inline ReaderFuzzInput SplitReaderInput(const std::uint8_t* data, size_t size) {
  ReaderFuzzInput input;
  if (size > 0) input.options = data[0];
  if (size > 1) {
    input.language = static_cast<UiLanguage>((data[1] & 0x7F) % 3);
    input.again = (data[1] & 0x80) != 0;
  }
  const size_t skip = size < 2 ? size : 2;
  input.fileBytes = std::string_view(reinterpret_cast<const char*>(data) + skip, size - skip);
  return input;
}

// The name the readers know the input by (it is never opened: the bytes come from memory).
inline const std::wstring& FuzzInputName() {
  static const std::wstring name = L"/fuzz/input.txt";
  return name;
}

// Stops the fuzzer on a broken invariant (a crash libFuzzer records with its input).
inline void Require(bool condition) {
  if (!condition) __builtin_trap();
}
