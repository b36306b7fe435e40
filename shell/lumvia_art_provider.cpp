/*
 * Maps `lumvia/<name>` art ids to SVG bundles from the program folder's images folder; Image adds
 * the prefix and asks wx's provider stack, which calls CreateBitmapBundle.
 */
#include "shell/lumvia_art_provider.h"

#include <filesystem>
#include <system_error>

#include "platform/base/app_paths.h"

wxBitmapBundle CLumviaArtProvider::Image(const char* name, const wxArtClient& client, wxSize size) {
  return wxArtProvider::GetBitmapBundle(wxString(kPrefix) + name, client, size);
}

wxBitmapBundle CLumviaArtProvider::CreateBitmapBundle(const wxArtID& id, const wxArtClient& client,
                                                      const wxSize& size) {
  // Any other id gets an empty bundle, so wx goes on to the next provider.
  if (!id.StartsWith(kPrefix)) return {};
  const std::string name = id.Mid(wxStrlen(kPrefix)).utf8_string();
  // Only plain names: an id never reaches outside the images folder.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return {};
  const std::filesystem::path file = platform::ExeFolder() / "images" / (name + ".svg");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  wxSize drawn = size;
  // With no size given, wxART_TOOLBAR draws at 32 x 30 and every other client at 16 x 16.
  if (drawn == wxDefaultSize) drawn = client == wxART_TOOLBAR ? ToolbarImageSize() : SmallImageSize();
  return wxBitmapBundle::FromSVGFile(wxString(file.string()), drawn);
}
