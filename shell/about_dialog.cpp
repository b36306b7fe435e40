#include "shell/about_dialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/escape_close.h"
#include "shell/lumvia_app.h"
#include "shell/model/user_manual.h"

namespace {

constexpr int kPaddingPx = 10;
// The picture box is the picture's size and this much more.
constexpr int kPictureMarginPx = 6;
constexpr int kIconSizePx = 32;
// What a title bar needs besides its caption: the window's icon, its buttons and their margins.
constexpr int kTitleBarRoomPx = 120;

// The picture file, or an invalid bitmap when it is missing or unreadable (no message).
wxBitmap LoadPicture(const std::wstring& path) {
  if (path.empty()) return {};
  wxLogNull noLog;
  wxImage image;
  if (!image.LoadFile(ToWx(path)) || !image.IsOk()) return {};
  return wxBitmap(image);
}

}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent, CLumviaApp& app)
    : wxDialog(parent, wxID_ANY, ToWx(app.m_strAppName)), m_app(app) {
  // A named About picture that cannot be read leaves the usual box rather than an empty one.
  const wxBitmap picture = LoadPicture(app.m_strAboutBmp);
  m_bPictureBox = picture.IsOk();
  CloseWithEscape(*this);
  if (m_bPictureBox) {
    // A box wider than the picture (for its caption) shows the picture in the middle.
    const int width = std::max(picture.GetWidth() + kPictureMarginPx, CaptionWidth());
    new wxStaticBitmap(this, kIdPicture, picture, wxPoint((width - picture.GetWidth() - kPictureMarginPx) / 2, 0),
                       picture.GetSize());
    SetClientSize(width, picture.GetHeight() + kPictureMarginPx);
    CentreOnParent();
    return;
  }

  wxBitmap icon = LoadPicture(app.m_strAboutIcon);
  if (icon.IsOk() && (icon.GetWidth() != kIconSizePx || icon.GetHeight() != kIconSizePx))
    icon = wxBitmap(icon.ConvertToImage().Scale(kIconSizePx, kIconSizePx, wxIMAGE_QUALITY_HIGH));
  // Without the icon the picture stays empty.
  auto* iconControl = new wxStaticBitmap(this, kIdPicture, icon.IsOk() ? wxBitmapBundle(icon) : wxBitmapBundle(),
                                         wxDefaultPosition, wxSize(kIconSizePx, kIconSizePx));

  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(new wxStaticText(this, kIdNameVersion, ToWx(platform::FormatW(L"%s_V%s", app.m_strAppName, app.m_strVersion))),
             0, wxBOTTOM, kPaddingPx / 2);
  texts->Add(new wxStaticText(this, kIdEmail, ToWx(app.m_strEmail)), 0, wxBOTTOM, kPaddingPx / 2);
  auto* link = new wxHyperlinkCtrl(this, kIdWebsite, ToWx(app.m_strWebsiteText), ToWx(app.m_strWebsiteUrl));
  link->Bind(wxEVT_HYPERLINK, &CAboutDlg::OnLink, this);
  texts->Add(link, 0);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(iconControl, 0, wxRIGHT, kPaddingPx);
  row->Add(texts, 1);
  auto* ok = new wxButton(this, wxID_OK, ToWx(LoadResString(IDS_DLG_OK)));
  ok->SetDefault();
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 1, wxEXPAND | wxALL, kPaddingPx);
  top->Add(ok, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, kPaddingPx);
  SetSizerAndFit(top);
  if (GetClientSize().GetWidth() < CaptionWidth()) SetClientSize(CaptionWidth(), GetClientSize().GetHeight());
  CentreOnParent();
}

int CAboutDlg::CaptionWidth() const {
  // The window manager's title bar holds the caption between the box's icon and its buttons, in
  // a bold face of about the system font.
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.MakeBold();
  int width = 0;
  GetTextExtent(GetTitle(), &width, nullptr, nullptr, nullptr, &font);
  return width + kTitleBarRoomPx;
}

void CAboutDlg::OnLink(wxHyperlinkEvent& event) {
  // Only web addresses go to the browser; anything else (a file, a script) is logged, not opened.
  const std::wstring url = FromWx(event.GetURL());
  if (IsWebAddress(url))
    (void)wxLaunchDefaultBrowser(event.GetURL());
  else
    m_app.WriteRunLog(-1, LoadResString(IDS_LINK_REFUSED), url);
}
