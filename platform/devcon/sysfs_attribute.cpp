/*
 * Turns sysfs attribute files into values: ReadAttribute reads at most one page and passes the
 * bytes to AttributeValue, and HexId checks and normalises an optional value as a device id.
 */
#include "platform/devcon/sysfs_attribute.h"

#include <fstream>

namespace devcon {

std::string AttributeValue(std::string_view bytes) {
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
  return std::string(bytes);
}

std::optional<std::string> ReadAttribute(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string value(kMaxAttributeBytes, '\0');
  in.read(value.data(), static_cast<std::streamsize>(kMaxAttributeBytes));
  // A file shorter than the page sets eof and fail but not bad, so only bad counts as a read
  // failure; gcount then gives the bytes actually read.
  if (in.bad()) return std::nullopt;
  value.resize(static_cast<size_t>(in.gcount()));
  return AttributeValue(value);
}

std::optional<std::string> HexId(const std::optional<std::string>& value) {
  // Only exactly four characters pass, and lowercase hex is folded, so "04b4" gives "04B4".
  if (!value || value->size() != 4) return std::nullopt;
  std::string id = *value;
  for (char& c : id) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    const bool isHex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    if (!isHex) return std::nullopt;
  }
  return id;
}

}  // namespace devcon
