#pragma once

#include <wx/dialog.h>

class CLumviaApp;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxStaticBitmap;
class wxStaticText;

// The About box: the application's name and version, its e-mail line and a link to its website,
// beside the About icon; or, when the branding names an About picture, only that picture. The
// link opens only web addresses (http, https) in the default browser. Captioned with the
// application's name (the box is wide enough to show it in full), centred on its owner; Esc
// closes it. A modal dialog; user-interface thread.
class CAboutDlg final : public wxDialog {
 public:
  // Control ids.
  static constexpr int kIdPicture = 1155;
  static constexpr int kIdNameVersion = 1026;
  static constexpr int kIdEmail = 1154;
  static constexpr int kIdWebsite = 1060;

  // The refused link addresses go to the application's run log.
  CAboutDlg(wxWindow* parent, CLumviaApp& app);

  // Whether the box shows the About picture in place of its texts.
  bool IsPictureBox() const { return m_bPictureBox; }
  // The width the box needs for its caption to show in full in a title bar.
  int CaptionWidth() const;

 private:
  void OnLink(wxHyperlinkEvent& event);

  CLumviaApp& m_app;
  bool m_bPictureBox = false;
};
