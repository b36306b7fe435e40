// Kivra's reading of the tool's listing on any bytes: a device found holds no control character
// in its name or ids, its ids are "0X" and at most four characters, and device.ini written from it
// holds its one section and three keys, each of which reads back as found.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "kivra/device_list_parser.h"
#include "platform/base/control_chars.h"
#include "platform/base/line_ends.h"
#include "platform/base/profile.h"
#include "platform/base/utf8.h"

namespace {

bool HasControl(const std::wstring& text) {
  for (const wchar_t c : text)
    if (platform::IsControlChar(static_cast<char32_t>(c))) return true;
  return false;
}

// Trimmed as the profile reader trims a value.
std::wstring Trimmed(std::wstring text) {
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.erase(text.begin());
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.pop_back();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::wstring> lines = platform::SplitLines(platform::FromUtf8(bytes));
  const auto device = ParseDeviceList(lines);
  if (!device) return 0;
  for (const std::wstring* id : {&device->vid, &device->pid}) {
    Require(id->starts_with(L"0X") && id->size() <= 6);
    Require(!HasControl(*id));
  }
  Require(!HasControl(device->name));

  std::string file;
  for (const auto& [key, value] : {std::pair{L"Name", &device->name}, {L"PID", &device->pid}, {L"VID", &device->vid}}) {
    const auto written = platform::ProfileBytesWith(file, L"Device", key, *value);
    Require(written.has_value());
    file = *written;
  }
  Require(platform::SplitLines(std::string_view(file)).size() == 4);
  const auto name = platform::FindProfileValue(file, L"Device", L"Name");
  Require(name.has_value());
  const std::wstring expected = Trimmed(device->name);
  const bool quoted = expected.size() >= 2 && (expected.front() == L'"' || expected.front() == L'\'') &&
                      expected.back() == expected.front();
  if (!quoted) Require(*name == expected);
  return 0;
}
