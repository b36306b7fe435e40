/*
 * Builds the docking settings pane and keeps three windows in step with one auto-hide model: the
 * pane itself, docked at layer 1 on the left; a strip at layer 2, shown only while the pane is
 * auto-hidden; and a slide-out pane that floats over the views. Every command (pin, strip click,
 * SetAutoHidden, the slide-out's periodic pointer check) first changes the model and then calls
 * ApplyVisibility. ApplyVisibility shows or hides the managed panes, moves the control panel
 * between this pane and the slide-out's body, and places the slide-out. AddToManager must run
 * first: ApplyVisibility, WidenTo and ApplyCaption return early while no manager is set, and the
 * slide-out is made there.
 */
#include "shell/setting_view.h"

#include <algorithm>

// The layout manager first: the dock art uses its pane information without including it.
#include <wx/aui/framemanager.h>

#include <wx/aui/dockart.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/auto_hide_strip.h"
#include "shell/control_panel.h"
#include "shell/lumvia_art_provider.h"
#include "shell/slide_out_pane.h"

namespace {

// The docked caption and the strip use the same icon, so both take it from one art-provider
// lookup.
wxBitmapBundle PaneIcon() { return CLumviaArtProvider::Image("setting_pane", wxART_FRAME_ICON); }

}  // namespace

// The control panel starts as this pane's only child, filling its vertical sizer. The strip is
// made on the parent, not on this pane, so the manager can dock it as a pane of its own; a click
// on it toggles the slide-out.
CSettingView::CSettingView(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(kInitialWidthPx, kInitialHeightPx)) {
  m_pControlPanel = new ControlPanel(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pControlPanel, 1, wxEXPAND);
  SetSizer(sizer);
  m_pStrip =
      new CAutoHideStrip(parent, LoadResString(IDS_MEASUREMENT_SETTING_PANE), PaneIcon(), [this] { ToggleSlideOut(); });
  // The strip follows the frame's height; a slid-out pane follows the strip.
  m_pStrip->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Skip lets the strip's own size handling still run after this handler.
    event.Skip();
    // The slide-out takes its height from the strip, so it has to be placed again whenever the
    // strip is resized while the pane is out.
    if (IsSlidOut()) PlaceSlideOut();
  });
}

bool CSettingView::AddToManager(wxAuiManager& manager) {
  // From here on, the methods that return early without a manager take effect.
  m_pManager = &manager;
  // In the manager, higher layers lie further out, so layer 1 keeps the docked pane inside the
  // strip's layer 2. The minimum width is the initial width, and -1 leaves the height free.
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
  // The strip is added hidden and ApplyVisibility shows it once the model leaves the docked state.
  // It has a fixed width and cannot be resized, floated or moved.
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
  // If the manager refuses either pane, false is returned and no slide-out is made.
  if (!manager.AddPane(this, pane) || !manager.AddPane(m_pStrip, strip)) return false;
  // The slide-out is a child of the frame rather than of this pane, so it can cover the views. Its
  // pin button leads to OnPinButton and its timer to WatchSlideOut.
  m_pSlideOut = new CSlideOutPane(
      GetParent(), manager, kPaneName, [this] { OnPinButton(); }, [this] { WatchSlideOut(); });
  // Brings the freshly added panes into the model's current state.
  ApplyVisibility();
  return true;
}

// Each command changes the auto-hide model first and then applies the whole visible state from it,
// so the windows keep no state of their own.
void CSettingView::SetAutoHidden(bool autoHidden) {
  m_autoHide.SetAutoHidden(autoHidden);
  ApplyVisibility();
}

void CSettingView::OnPinButton() {
  m_autoHide.Pin();
  ApplyVisibility();
}

void CSettingView::ToggleSlideOut() {
  m_autoHide.ClickStrip();
  ApplyVisibility();
}

// Called from the slide-out's timer; it collects where the pointer and the focus are, and the
// model decides whether the pane slides back.
void CSettingView::WatchSlideOut() {
  const wxPoint pointer = wxGetMousePosition();
  wxWindow* focus = wxWindow::FindFocus();
  SlidOutPointer where;
  where.overPane = m_pSlideOut->GetScreenRect().Contains(pointer);
  where.overStrip = m_pStrip->GetScreenRect().Contains(pointer);
  // A message box of the control panel disables the frame while it is open: the panel stays out
  // under it, as it does while one of its boxes has the keyboard focus.
  where.focusInPane = (focus && m_pSlideOut->IsDescendant(focus)) || !m_pSlideOut->IsEnabled();
  // Only a change of state lays the frame out again, so an idle pointer costs no update.
  if (m_autoHide.Watch(where)) ApplyVisibility();
}

void CSettingView::WidenTo(int minWidthPx) {
  if (!m_pManager) return;
  wxAuiPaneInfo& pane = m_pManager->GetPane(this);
  // The pane is only ever widened. A pane the manager does not know, or one already at least this
  // wide, is left as it is.
  if (!pane.IsOk() || pane.min_size.GetWidth() >= minWidthPx) return;
  // The best size is kept at least at the new minimum. With a minimum of 200, a best width of 220
  // and a request for 260, both become 260.
  pane.MinSize(minWidthPx, -1).BestSize(std::max(minWidthPx, pane.best_size.GetWidth()), pane.best_size.GetHeight());
  m_pManager->Update();
}

void CSettingView::ApplyCaption() {
  if (!m_pManager) return;
  // Changes the manager's pane information in place and calls no Update.
  m_pManager->GetPane(this).Caption(ToWx(LoadResString(IDS_MEASUREMENT_SETTING_PANE))).Icon(PaneIcon());
}

void CSettingView::MovePanelTo(wxWindow* holder) {
  // Returning early when the panel already lives in `holder` keeps repeated ApplyVisibility calls
  // from adding it to the sizer twice.
  if (m_pControlPanel->GetParent() == holder) return;
  // Detaching from the old sizer first means no two sizers ever manage the panel.
  if (wxSizer* sizer = m_pControlPanel->GetContainingSizer()) sizer->Detach(m_pControlPanel);
  m_pControlPanel->Reparent(holder);
  // Both possible holders have a vertical sizer: this pane sets one in the constructor, and the
  // slide-out's body sets one too.
  holder->GetSizer()->Add(m_pControlPanel, 1, wxEXPAND);
  holder->Layout();
}

void CSettingView::PlaceSlideOut() {
  // Right of the strip, as high as it and as wide as the docked pane.
  const wxAuiPaneInfo& pane = m_pManager->GetPane(this);
  // The border is counted once for each side of the pane.
  const int border = 2 * m_pManager->GetArtProvider()->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
  // The width is the larger of the best and minimum widths plus both borders. For example, best
  // 200, minimum 200 and a border size of 1 give 202.
  const int width = std::max(pane.best_size.GetWidth(), pane.min_size.GetWidth()) + border;
  const wxRect strip = m_pStrip->GetRect();
  // The pane starts one pixel right of the strip's last column, in the same parent coordinates as
  // the strip's rectangle.
  m_pSlideOut->SlideOut(wxRect(strip.GetRight() + 1, strip.GetTop(), width, strip.GetHeight()));
}

void CSettingView::ApplyVisibility() {
  if (!m_pManager) return;
  const AutoHideState state = m_autoHide.State();
  wxAuiPaneInfo& pane = m_pManager->GetPane(this);
  // A docked pane that goes keeps its width for when it slides out or comes back.
  if (state != AutoHideState::Docked && pane.IsShown() && GetSize().GetWidth() > 0)
    pane.BestSize(GetSize().GetWidth(), pane.best_size.GetHeight());
  // The docked pane and the strip are never shown together: exactly one of them is shown in every
  // state.
  pane.Show(state == AutoHideState::Docked);
  m_pManager->GetPane(m_pStrip).Show(state != AutoHideState::Docked);
  // The strip's tooltip would stand over the slid-out pane.
  m_pStrip->ShowTip(state != AutoHideState::SlidOut);
  // The panel moves into the slide-out's body only while the pane is slid out. In the other two
  // states it goes back to this pane, whether or not the pane is shown.
  if (state == AutoHideState::SlidOut) {
    MovePanelTo(m_pSlideOut->Body());
  } else {
    // SlideIn also stops the slide-out's pointer timer.
    m_pSlideOut->SlideIn();
    MovePanelTo(this);
  }
  m_pManager->Update();
  // The slide-out is placed after Update, so the strip already has its new rectangle.
  if (state == AutoHideState::SlidOut) PlaceSlideOut();
}
