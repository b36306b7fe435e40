#include "shell/slide_out_pane.h"

// The layout manager first: the dock art uses its pane information without including it.
#include <wx/aui/framemanager.h>

#include <wx/aui/dockart.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

CSlideOutPane::CSlideOutPane(wxWindow* frame, wxAuiManager& manager, std::string paneName, std::function<void()> onPin,
                             std::function<void()> onWatch)
    : wxPanel(frame, wxID_ANY),
      m_manager(manager),
      m_strPaneName(std::move(paneName)),
      m_onPin(std::move(onPin)),
      m_onWatch(std::move(onWatch)) {
  Hide();
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_pBody = new wxPanel(this, wxID_ANY);
  m_pBody->SetSizer(new wxBoxSizer(wxVERTICAL));
  Bind(wxEVT_PAINT, &CSlideOutPane::OnPaint, this);
  Bind(wxEVT_SIZE, &CSlideOutPane::OnSize, this);
  Bind(wxEVT_LEFT_UP, &CSlideOutPane::OnLeftUp, this);
  // The timer's events come to its owner, this window.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (m_onWatch) m_onWatch();
  });
}

CSlideOutPane::~CSlideOutPane() {
  m_watch.Stop();
}

void CSlideOutPane::SlideOut(const wxRect& rect) {
  SetSize(rect);
  Show();
  // Above the views, which were made before it or are made later inside their own notebook.
  Raise();
  m_pBody->Layout();
  m_watch.Start(kWatchPeriodMs);
}

void CSlideOutPane::SlideIn() {
  m_watch.Stop();
  Hide();
}

wxRect CSlideOutPane::CaptionRect() const {
  wxAuiDockArt* art = m_manager.GetArtProvider();
  const int border = art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
  const wxSize size = GetClientSize();
  return wxRect(border, border, size.GetWidth() - 2 * border, art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE));
}

wxRect CSlideOutPane::PinRect() const {
  // Where the docked pane's caption has its pin button: at the caption's right end.
  const int button = m_manager.GetArtProvider()->GetMetric(wxAUI_DOCKART_PANE_BUTTON_SIZE);
  const wxRect caption = CaptionRect();
  return wxRect(caption.GetRight() - button, caption.GetTop() + (caption.GetHeight() - button) / 2, button, button);
}

void CSlideOutPane::OnSize(wxSizeEvent&) {
  const wxRect caption = CaptionRect();
  const int border = caption.GetLeft();
  const wxSize size = GetClientSize();
  m_pBody->SetSize(border, caption.GetBottom() + 1, caption.GetWidth(),
                   size.GetHeight() - caption.GetBottom() - 1 - border);
  Refresh();
}

void CSlideOutPane::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  wxAuiPaneInfo& pane = m_manager.GetPane(m_strPaneName);
  if (!pane.IsOk()) return;
  wxAuiDockArt* art = m_manager.GetArtProvider();
  art->DrawBorder(dc, this, wxRect(GetClientSize()), pane);
  art->DrawCaption(dc, this, pane.caption, CaptionRect(), pane);
  art->DrawPaneButton(dc, this, wxAUI_BUTTON_PIN, wxAUI_BUTTON_STATE_NORMAL, PinRect(), pane);
}

void CSlideOutPane::OnLeftUp(wxMouseEvent& event) {
  // The pin docks the pane, which takes its content back: after this handler has returned.
  if (PinRect().Contains(event.GetPosition()) && m_onPin) CallAfter([this] { m_onPin(); });
}
