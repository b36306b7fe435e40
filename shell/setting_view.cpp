#include "shell/setting_view.h"

#include <algorithm>

#include <wx/aui/framemanager.h>
#include <wx/sizer.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/auto_hide_strip.h"
#include "shell/control_panel.h"
#include "shell/lumvia_art_provider.h"

namespace {

wxBitmapBundle PaneIcon() { return CLumviaArtProvider::Image("setting_pane", wxART_FRAME_ICON); }

}  // namespace

CSettingView::CSettingView(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(kInitialWidthPx, kInitialHeightPx)) {
  m_pControlPanel = new ControlPanel(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pControlPanel, 1, wxEXPAND);
  SetSizer(sizer);
  m_pStrip = new CAutoHideStrip(parent, LoadResString(IDS_MEASUREMENT_SETTING_PANE), PaneIcon(),
                                [this] { ToggleSlideOut(); });
}

bool CSettingView::AddToManager(wxAuiManager& manager) {
  m_pManager = &manager;
  const wxAuiPaneInfo pane = wxAuiPaneInfo()
                                 .Name(kPaneName)
                                 .Caption(ToWx(LoadResString(IDS_MEASUREMENT_SETTING_PANE)))
                                 .Icon(PaneIcon())
                                 .Left()
                                 .Layer(1)
                                 .BestSize(kInitialWidthPx, kInitialHeightPx)
                                 .MinSize(kInitialWidthPx, -1)
                                 .CloseButton(false)
                                 .PinButton(true)
                                 .Floatable(false)
                                 .Dockable(true);
  const wxAuiPaneInfo strip = wxAuiPaneInfo()
                                  .Name(kStripPaneName)
                                  .Left()
                                  .Layer(2)
                                  .CaptionVisible(false)
                                  .PaneBorder(false)
                                  .Resizable(false)
                                  .Floatable(false)
                                  .Movable(false)
                                  .BestSize(CAutoHideStrip::kWidthPx, -1)
                                  .MinSize(CAutoHideStrip::kWidthPx, -1)
                                  .Hide();
  if (!manager.AddPane(this, pane) || !manager.AddPane(m_pStrip, strip)) return false;
  ApplyVisibility();
  return true;
}

void CSettingView::SetAutoHidden(bool autoHidden) {
  m_bAutoHidden = autoHidden;
  m_bSlidOut = false;
  ApplyVisibility();
}

void CSettingView::OnPinButton() { SetAutoHidden(!m_bAutoHidden); }

void CSettingView::ToggleSlideOut() {
  if (!m_bAutoHidden) return;
  m_bSlidOut = !m_bSlidOut;
  ApplyVisibility();
}

void CSettingView::WidenTo(int minWidthPx) {
  if (!m_pManager) return;
  wxAuiPaneInfo& pane = m_pManager->GetPane(this);
  if (!pane.IsOk() || pane.min_size.GetWidth() >= minWidthPx) return;
  pane.MinSize(minWidthPx, -1).BestSize(std::max(minWidthPx, pane.best_size.GetWidth()), pane.best_size.GetHeight());
  m_pManager->Update();
}

void CSettingView::ApplyCaption() {
  if (!m_pManager) return;
  m_pManager->GetPane(this).Caption(ToWx(LoadResString(IDS_MEASUREMENT_SETTING_PANE))).Icon(PaneIcon());
}

void CSettingView::ApplyVisibility() {
  if (!m_pManager) return;
  m_pManager->GetPane(this).Show(!m_bAutoHidden || m_bSlidOut);
  m_pManager->GetPane(m_pStrip).Show(m_bAutoHidden);
  m_pManager->Update();
}
