/*
 * Builds the status bar's fields and places two child windows on them: a self-painted panel on the
 * last field for the connection state and a gauge on the middle field while progress is shown.
 * ApplyFields sets two or three field widths and then calls PlaceChildren, which sizes both
 * children to their field rectangles, and OnSize repeats that placement whenever the bar is
 * resized. ShowConnection only stores the icon and text and asks the panel to repaint;
 * PaintConnectionPane then draws from those stored members.
 */
#include "shell/main_status_bar.h"

#include <algorithm>
#include <array>

#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/panel.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"

namespace {

// The icon is drawn at 16 by 16 pixels, and the gap is used before the icon, between icon and
// text, and twice after the text.
constexpr int kIconSizePx = 16;
constexpr int kPaneGapPx = 6;

}  // namespace

wxBEGIN_EVENT_TABLE(CMainStatusBar, wxStatusBar)
  EVT_SIZE(CMainStatusBar::OnSize)
wxEND_EVENT_TABLE()

CMainStatusBar::CMainStatusBar(wxWindow* parent, wxWindowID id, const wxBitmapBundle& connectedIcon,
                               const wxBitmapBundle& disconnectedIcon)
    : wxStatusBar(parent, id, wxSTB_DEFAULT_STYLE & ~wxSTB_SHOW_TIPS),
      m_iconConnected(connectedIcon),
      m_iconDisconnected(disconnectedIcon) {
  // The pane is a child window rather than a plain field so it can carry its own background colour
  // and icon.
  m_pConnectionPane = new wxPanel(this, wxID_ANY);
  m_pConnectionPane->SetBackgroundColour(ConnectionPaneColour());
  // With the paint background style the panel erases nothing itself, so PaintConnectionPane clears
  // it in the pane colour first.
  m_pConnectionPane->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_pConnectionPane->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintConnectionPane(); });
  // The range 0..100 matches the clamp in SetProgress; the gauge stays hidden until
  // ShowProgressPane(true).
  m_pProgress = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
  m_pProgress->Hide();
  // The fields must exist before text is set on field 0; with progress off this gives two fields.
  ApplyFields();
  SetStatusText(ToWx(LoadResString(IDS_STATUS_READY)), 0);
}

void CMainStatusBar::SetMessage(const std::wstring& text) { SetStatusText(ToWx(text), 0); }

std::wstring CMainStatusBar::Message() const { return FromWx(GetStatusText(0)); }

void CMainStatusBar::ShowConnection(ConnectionIcon icon, const std::wstring& text) {
  // An unchanged icon and text skip the repaint, so the same state can be reported again without
  // redrawing.
  if (icon == m_connectionIcon && text == m_strConnectionText) return;
  m_connectionIcon = icon;
  m_strConnectionText = text;
  m_pConnectionPane->Refresh();
}

wxWindow* CMainStatusBar::ConnectionPaneWindow() const { return m_pConnectionPane; }

void CMainStatusBar::ShowProgressPane(bool show) {
  if (show == m_bProgressShown) return;
  // The message is saved and set back around the change of field count so it stays on field 0
  // after the fields are rebuilt.
  const wxString message = GetStatusText(0);
  m_bProgressShown = show;
  ApplyFields();
  SetStatusText(message, 0);
  m_pProgress->Show(show);
  PlaceChildren();
  Refresh();
}

// Values outside 0..100 are clamped: 130 shows as 100 and -5 as 0.
void CMainStatusBar::SetProgress(int percent) { m_pProgress->SetValue(std::clamp(percent, 0, 100)); }

int CMainStatusBar::Progress() const { return m_pProgress->GetValue(); }

void CMainStatusBar::ApplyFields() {
  const int connection = ConnectionPaneWidth();
  if (m_bProgressShown) {
    // The message field takes the remaining width (-1); the connection pane is index 2 here and
    // index 1 below, which ConnectionPaneIndex derives from the field count.
    const std::array<int, 3> widths = {-1, kProgressPaneWidthPx, connection};
    SetFieldsCount(3, widths.data());
  } else {
    const std::array<int, 2> widths = {-1, connection};
    SetFieldsCount(2, widths.data());
  }
  PlaceChildren();
}

int CMainStatusBar::ConnectionPaneWidth() const {
  // Wide enough for the icon and the longer of the two state texts in the interface language.
  int textWidth = 0;
  for (const int id : {IDS_STATE_CONNECTED, IDS_STATE_DISCONNECTED})
    textWidth = std::max(textWidth, GetTextExtent(ToWx(LoadResString(id))).GetWidth());
  // Six gaps and the icon add 40 pixels to the text: a widest state text of 80 pixels gives a pane
  // of 120.
  return kPaneGapPx + kIconSizePx + kPaneGapPx + textWidth + 2 * kPaneGapPx;
}

void CMainStatusBar::PlaceChildren() {
  // A bar laid out smaller than its borders (a window not yet at its size) gives its panes no
  // negative size.
  const auto fit = [](wxRect rect) {
    rect.width = std::max(rect.width, 0);
    rect.height = std::max(rect.height, 0);
    return rect;
  };
  wxRect rect;
  if (GetFieldRect(ConnectionPaneIndex(), rect)) m_pConnectionPane->SetSize(fit(rect));
  // With three fields the gauge belongs on field 1; Deflate(1) keeps a one-pixel margin inside the
  // field.
  if (m_bProgressShown && GetFieldRect(1, rect)) m_pProgress->SetSize(fit(rect.Deflate(1)));
}

void CMainStatusBar::OnSize(wxSizeEvent& event) {
  PlaceChildren();
  event.Skip();  // the status bar lays out its own fields too
}

void CMainStatusBar::PaintConnectionPane() {
  wxPaintDC dc(m_pConnectionPane);
  const wxSize size = m_pConnectionPane->GetClientSize();
  dc.SetBackground(wxBrush(ConnectionPaneColour()));
  dc.Clear();
  int x = kPaneGapPx;
  // ConnectionIcon::None draws no icon, yet the text still starts after the icon space, so it
  // keeps its place across states.
  const wxBitmapBundle* icon = m_connectionIcon == ConnectionIcon::Connected      ? &m_iconConnected
                               : m_connectionIcon == ConnectionIcon::Disconnected ? &m_iconDisconnected
                                                                                  : nullptr;
  if (icon && icon->IsOk()) {
    const wxBitmap bitmap = icon->GetBitmap(wxSize(kIconSizePx, kIconSizePx));
    // Centred vertically: a pane 22 pixels high with a 16-pixel bitmap puts the icon at y = 3.
    dc.DrawBitmap(bitmap, x, (size.GetHeight() - bitmap.GetHeight()) / 2, true);
  }
  x += kIconSizePx + kPaneGapPx;
  dc.SetFont(GetFont());
  dc.SetTextForeground(*wxBLACK);
  const wxString text = ToWx(m_strConnectionText);
  const wxSize extent = dc.GetTextExtent(text);
  dc.DrawText(text, x, (size.GetHeight() - extent.GetHeight()) / 2);
}
