#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// One attribute file of a USB device in sysfs (idVendor, product, serial, ...).
namespace devcon {

// sysfs attributes are at most one page; anything longer is not a sysfs value.
inline constexpr size_t kMaxAttributeBytes = 4096;

// The value in an attribute's bytes: the bytes without their trailing newlines.
std::string AttributeValue(std::string_view bytes);

// The value of the attribute file (its first kMaxAttributeBytes bytes); nothing when it cannot be
// read.
std::optional<std::string> ReadAttribute(const std::filesystem::path& file);

// Four hex digits in uppercase, as the id line shows them; nothing for any other value.
std::optional<std::string> HexId(const std::optional<std::string>& value);

}  // namespace devcon
