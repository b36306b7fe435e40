#pragma once

#include <wx/artprov.h>

// The program's images, fetched by name: `lumvia/<name>` is the SVG file images/<name>.svg in the
// program folder, drawn at the size asked for (toolbar images 32 x 30, menu and other images
// 16 x 16 when no size is given). Pushed once by the application's start-up; user-interface
// thread only.
class CLumviaArtProvider final : public wxArtProvider {
 public:
  static constexpr const char* kPrefix = "lumvia/";
  static wxSize ToolbarImageSize() { return wxSize(32, 30); }
  static wxSize SmallImageSize() { return wxSize(16, 16); }

  // The bundle of one of the program's images (an empty bundle when the file is missing).
  static wxBitmapBundle Image(const char* name, const wxArtClient& client, wxSize size = wxDefaultSize);

 protected:
  wxBitmapBundle CreateBitmapBundle(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
};
