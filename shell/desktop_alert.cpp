/*
 * Builds a popup that closes itself: a caption panel with the title sits over a row with an
 * optional scaled icon and the trimmed text. The window is sized to fit and placed at the bottom
 * right of the client area of the owner's display. The constructor starts a one-shot timer of
 * kLifetimeMs and shows the window. When the timer fires, OnLifetimeEnd hides the window and calls
 * Destroy, so the popup ends its own life without a close from outside.
 */
#include "shell/desktop_alert.h"

#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/wx/wx_text.h"

namespace {

constexpr int kIconSize = 32;
constexpr int kMargin = 8;
constexpr int kScreenGap = 12;

// The text as the alert shows it: the line breaks kept, the blanks and breaks around it dropped.
wxString ShownText(const std::wstring& text) {
  wxString shown = ToWx(text);
  // Only carriage returns go, so "a\r\nb" becomes "a\nb" and keeps its break; trimming both ends
  // then drops leading and trailing blanks and newlines.
  shown.Replace("\r", "");
  return shown.Trim(true).Trim(false);
}

}  // namespace

CDesktopAlert::CDesktopAlert(wxWindow* owner, const std::wstring& title, const std::wstring& text,
                             const std::wstring& iconFile)
    : wxPopupWindow(owner, wxBORDER_SIMPLE), m_strTitle(title), m_strText(text), m_timer(this) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* caption = new wxPanel(this);
  caption->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION));
  auto* captionText = new wxStaticText(caption, wxID_ANY, ToWx(title));
  captionText->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_CAPTIONTEXT));
  auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
  captionRow->Add(captionText, 1, wxALL, kMargin / 2);
  caption->SetSizer(captionRow);
  column->Add(caption, 0, wxEXPAND);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  wxImage icon;
  // The checks stop at the first failure: an empty name, a missing file or a failed load leaves
  // the row without a bitmap, and the text takes the whole row.
  if (!iconFile.empty() && wxFileExists(ToWx(iconFile)) && icon.LoadFile(ToWx(iconFile)) && icon.IsOk()) {
    icon.Rescale(kIconSize, kIconSize, wxIMAGE_QUALITY_HIGH);
    body->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(icon)), 0, wxALL | wxALIGN_CENTER_VERTICAL, kMargin);
  }
  body->Add(new wxStaticText(this, wxID_ANY, ShownText(text)), 1, wxALL | wxALIGN_CENTER_VERTICAL, kMargin * 2);
  column->Add(body, 1, wxEXPAND);
  SetSizerAndFit(column);

  // With no owner, or an owner that is on no known display, the first display is used.
  const int display = owner ? wxDisplay::GetFromWindow(owner) : wxNOT_FOUND;
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  const wxSize size = GetSize();
  // Keeps kScreenGap pixels to the right and bottom edges; a client area whose right edge is x =
  // 1919 and an alert 300 wide give a left edge of 1919 - 300 - 12 = 1607.
  Move(area.GetRight() - size.x - kScreenGap, area.GetBottom() - size.y - kScreenGap);

  // The timer was created with this window as its owner, so its event arrives at this handler.
  Bind(wxEVT_TIMER, &CDesktopAlert::OnLifetimeEnd, this);
  m_timer.StartOnce(kLifetimeMs);
  Show();
}

void CDesktopAlert::OnLifetimeEnd(wxTimerEvent&) {
  // Hidden first so the alert disappears at once; Destroy leaves the deletion to wx.
  Hide();
  Destroy();
}
