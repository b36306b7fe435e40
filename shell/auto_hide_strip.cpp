/*
 * Draws a narrow strip that stands for a hidden pane: the icon at the top, then the caption turned
 * to read downward, on the button-face colour with a shadow line down the right edge. Releasing
 * the left button on it runs the owner's callback, and its tooltip repeats the caption and can be
 * turned off and on.
 */
#include "shell/auto_hide_strip.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "platform/wx/wx_text.h"

namespace {

constexpr int kIconSizePx = 16;
constexpr int kMarginPx = 5;

}  // namespace

CAutoHideStrip::CAutoHideStrip(wxWindow* parent, const std::wstring& caption, const wxBitmapBundle& icon,
                               std::function<void()> onClick)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(kWidthPx, -1)),
      m_strCaption(caption),
      m_icon(icon),
      m_onClick(std::move(onClick)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetCursor(wxCursor(wxCURSOR_HAND));
  SetToolTip(ToWx(caption));
  Bind(wxEVT_PAINT, &CAutoHideStrip::OnPaint, this);
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
    if (m_onClick) m_onClick();
  });
}

void CAutoHideStrip::ShowTip(bool shown) {
  // Returns early when the tooltip is already in the asked state, so repeated calls do not rebuild
  // it.
  if (shown == (GetToolTip() != nullptr)) return;
  if (shown)
    SetToolTip(ToWx(m_strCaption));
  else
    UnsetToolTip();
}

void CAutoHideStrip::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  int y = kMarginPx;
  if (m_icon.IsOk()) {
    dc.DrawBitmap(m_icon.GetBitmap(wxSize(kIconSizePx, kIconSizePx)), (size.GetWidth() - kIconSizePx) / 2, y, true);
    y += kIconSizePx + kMarginPx;
  }
  // The caption reads from top to bottom, as a tab on the left edge does.
  dc.SetFont(GetFont());
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  const wxString text = ToWx(m_strCaption);
  const wxSize extent = dc.GetTextExtent(text);
  // Turned by -90 degrees, the text's height lies across the strip and extends left of the anchor,
  // so (width + height) / 2 centres it: in a 24 px strip with 14 px text, the anchor is at 19 and
  // the text covers 5 to 19.
  dc.DrawRotatedText(text, (size.GetWidth() + extent.GetHeight()) / 2, y, -90.0);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  dc.DrawLine(size.GetWidth() - 1, 0, size.GetWidth() - 1, size.GetHeight());
}
