// The INI reader on any file bytes, with the value conversions of the settings file, and the
// write-then-read property: a plain value written into any file under a plain section and key
// reads back as written, integers and doubles in the settings file's text forms included.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/base/number_text.h"
#include "platform/base/profile.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"

namespace {

// A name the profile functions take as it stands: letters, digits, blanks inside.
std::wstring PlainName(const std::string& bytes) {
  std::wstring name;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    name.push_back(static_cast<wchar_t>(L'a' + u % 26));
    if (u % 7 == 0) name.push_back(L' ');
  }
  while (!name.empty() && name.back() == L' ') name.pop_back();
  return name.empty() ? std::wstring(L"k") : name;
}

// A value without line breaks, surrounding blanks or surrounding quotes.
std::wstring PlainValue(const std::string& bytes) {
  std::wstring value;
  for (const wchar_t c : platform::FromUtf8(bytes))
    if (c != L'\r' && c != L'\n') value.push_back(c);
  while (!value.empty() &&
         (value.front() == L' ' || value.front() == L'\t' || value.front() == L'"' || value.front() == L'\''))
    value.erase(value.begin());
  while (!value.empty() &&
         (value.back() == L' ' || value.back() == L'\t' || value.back() == L'"' || value.back() == L'\''))
    value.pop_back();
  return value;
}

std::wstring ReadBack(const std::string& bytes, const std::wstring& section, const std::wstring& key) {
  const auto value = platform::FindProfileValue(bytes, section, key);
  Require(value.has_value());
  return *value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // One case per input, the input's choice: each input then reaches only its own case's code, and
  // libFuzzer's bookkeeping of what an input reached stays small.
  const int choice = input.ConsumeIntegralInRange<int>(0, 3);
  const std::wstring section = PlainName(input.ConsumeRandomLengthString(16));
  const std::wstring key = PlainName(input.ConsumeRandomLengthString(16));
  const std::wstring value = PlainValue(input.ConsumeRandomLengthString(64));
  const int number = input.ConsumeIntegral<int>();
  const double real = input.ConsumeFloatingPointInRange<double>(-1e9, 1e9);
  const std::string file = input.ConsumeRemainingBytesAsString();

  switch (choice) {
    case 0:  // reading any file, as the settings file reads its values
      if (const auto found = platform::FindProfileValue(file, section, key)) {
        (void)platform::LeadingInt(*found);
        const auto prefix = platform::ParseNumberPrefix(*found);
        if (prefix) Require(std::isfinite(*prefix));
      }
      break;
    case 1: {
      const auto written = platform::ProfileBytesWith(file, section, key, value);
      Require(written.has_value());
      Require(ReadBack(*written, section, key) == value);
      break;
    }
    case 2: {
      const auto withInt = platform::ProfileBytesWith(file, section, key, platform::FormatW(L"%d", number));
      Require(withInt && platform::LeadingInt(ReadBack(*withInt, section, key)) == number);
      break;
    }
    default: {
      const auto withDouble = platform::ProfileBytesWith(file, section, key, platform::FormatFixed(real, 9));
      Require(withDouble.has_value());
      const auto reread = platform::ParseNumberPrefix(ReadBack(*withDouble, section, key));
      Require(reread && std::fabs(*reread - real) <= 1e-9 + 1e-15 * std::fabs(real));
      break;
    }
  }
  return 0;
}
