#pragma once

#include <wx/panel.h>

#include "shell/model/auto_hide_pane.h"

class ControlPanel;
class CAutoHideStrip;
class CSlideOutPane;
class wxAuiManager;

// The docking "Measurement Setting" pane at the frame's left, holding the control panel. It can be
// resized and auto-hidden but not floated or closed. Auto-hidden, the pane leaves a narrow strip
// at the frame's edge; a click on the strip slides the control panel out over the views (which
// stay where they are) and another click slides it back, as does the pointer leaving it. The pin
// button in the pane's caption switches auto-hide on or off. Owned by the frame as a child
// window; user-interface thread only.
class CSettingView final : public wxPanel {
 public:
  static constexpr const char* kPaneName = "SettingPane";
  static constexpr const char* kStripPaneName = "SettingPaneStrip";
  static constexpr int kInitialWidthPx = 200;
  static constexpr int kInitialHeightPx = 360;

  explicit CSettingView(wxWindow* parent);

  // Adds the pane and its strip to the frame's layout manager, docked at the left. False when the
  // manager refused them.
  [[nodiscard]] bool AddToManager(wxAuiManager& manager);

  // queries
  bool IsAutoHidden() const { return m_autoHide.IsAutoHidden(); }
  // While auto-hidden: whether the pane is slid out.
  bool IsSlidOut() const { return m_autoHide.State() == AutoHideState::SlidOut; }
  ControlPanel& GetControlPanel() const { return *m_pControlPanel; }

  // commands
  void SetAutoHidden(bool autoHidden);
  // The pin button of the caption: an auto-hidden pane (slid out or not) is docked again, a
  // docked one is auto-hidden.
  void OnPinButton();
  // A click on the strip: the auto-hidden pane slides out, or back in.
  void ToggleSlideOut();
  // Makes the pane at least this wide (the control panel's minimum width).
  void WidenTo(int minWidthPx);
  // The caption and strip texts in the interface language (after the layout was restored).
  void ApplyCaption();

 private:
  // The slid-out pane's check of the pointer.
  void WatchSlideOut();
  void ApplyVisibility();
  // Puts the control panel into `holder` (this pane, or the slid-out pane's body).
  void MovePanelTo(wxWindow* holder);
  void PlaceSlideOut();

  ControlPanel* m_pControlPanel = nullptr;
  CAutoHideStrip* m_pStrip = nullptr;
  CSlideOutPane* m_pSlideOut = nullptr;
  wxAuiManager* m_pManager = nullptr;
  CAutoHidePane m_autoHide;
};
