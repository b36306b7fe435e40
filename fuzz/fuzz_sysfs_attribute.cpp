// devcon's reading of one sysfs attribute on any bytes: a value becomes an id only as four hex
// digits, a product or serial text is valid UTF-8 without control characters within the length
// limit, and a device with such texts takes exactly its three lines of the status listing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "platform/base/control_chars.h"
#include "platform/base/utf8.h"
#include "platform/devcon/device_text.h"
#include "platform/devcon/status_listing.h"
#include "platform/devcon/sysfs_attribute.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() > devcon::kMaxAttributeBytes) bytes = bytes.substr(0, devcon::kMaxAttributeBytes);
  const std::string value = devcon::AttributeValue(bytes);
  Require(value.size() <= bytes.size());
  Require(value.empty() || (value.back() != '\n' && value.back() != '\r'));

  if (const auto id = devcon::HexId(value)) {
    Require(id->size() == 4);
    for (const char c : *id) Require((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
  }

  // Clean text is valid UTF-8 (a U+FFFD the device sent is a character like any other), holds no
  // control character and stays the same when cleaned again.
  const std::string text = devcon::CleanDeviceText(value);
  Require(platform::ToUtf8(platform::FromUtf8(text)) == text);
  Require(devcon::CleanDeviceText(text) == text);
  const std::wstring wide = platform::FromUtf8(text);
  Require(wide.size() <= devcon::kMaxDeviceTextChars);
  for (const wchar_t c : wide) Require(!platform::IsControlChar(static_cast<char32_t>(c)));

  devcon::UsbDevice device;
  device.entryName = "1-1";
  device.vendorId = "8866";
  device.productId = "0001";
  device.product = text;
  device.serial = text;
  const std::string listing = devcon::FormatStatusListing({device}, {"*VID_8866*"});
  size_t lineEnds = 0;
  for (const char c : listing) lineEnds += c == '\n' ? 1 : 0;
  Require(lineEnds == 4);
  return 0;
}
