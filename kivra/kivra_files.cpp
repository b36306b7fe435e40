#include "kivra/kivra_files.h"

#include "platform/base/app_paths.h"
#include "platform/base/path_text.h"
#include "platform/base/utf8.h"

namespace {

constexpr const char* kToolName = "devcon";
constexpr const char* kListingName = "devlist.txt";
constexpr const char* kResultName = "device.ini";
// Every device whose hardware id holds the vendor id 8866.
constexpr const char* kStatusCommand = "status";
constexpr const char* kVendorPattern = "*VID_8866*";
// The tool ignores a lone "--"; it is passed as the command has always passed it.
constexpr const char* kEndOfArguments = "--";

}  // namespace

KivraFiles KivraFiles::ForCurrentUser() {
  return KivraFiles{platform::ExeFolder(), platform::UserConfigDir()};
}

std::filesystem::path KivraFiles::ToolPath() const { return programFolder / kToolName; }

std::filesystem::path KivraFiles::ListingPath() const { return dataFolder / kListingName; }

std::filesystem::path KivraFiles::ResultPath() const { return dataFolder / kResultName; }

std::vector<std::string> KivraFiles::ToolArguments() const { return {kStatusCommand, kVendorPattern, kEndOfArguments}; }

std::wstring KivraFiles::CommandText() const {
  // ""<tool>" status *VID_8866* -->"<listing>"": the form the command has always been shown in,
  // the redirection of the tool's output included.
  std::wstring text = L"\"\"" + platform::WideFromPath(ToolPath()) + L"\"";
  for (const std::string& argument : ToolArguments()) text += L" " + platform::FromUtf8(argument);
  return text + L">\"" + platform::WideFromPath(ListingPath()) + L"\"\"";
}
