#pragma once

#include <functional>
#include <string>

#include <wx/panel.h>
#include <wx/timer.h>

class wxAuiManager;

// An auto-hidden docking pane slid out over the frame's views. It is a child window of the frame
// that the layout manager does not place, so the views keep their place under it. It is drawn
// like the docked pane (the manager's border, caption and pin button) around a body that takes
// the pane's content while the pane is out. While shown it calls `onWatch` every
// kWatchPeriodMs, so its owner can slide it back once the pointer has left it; the pin button
// calls `onPin`. Owned by the frame; user-interface thread only.
class CSlideOutPane final : public wxPanel {
 public:
  static constexpr int kWatchPeriodMs = 200;

  // `paneName` is the docked pane whose caption and icon it shows.
  CSlideOutPane(wxWindow* frame, wxAuiManager& manager, std::string paneName, std::function<void()> onPin,
                std::function<void()> onWatch);
  ~CSlideOutPane() override;

  // The window the pane's content goes into while it is out; its sizer fills it with one child.
  wxWindow* Body() const { return m_pBody; }

  // Shows the pane at `rect` (in the frame's client coordinates), above the views.
  void SlideOut(const wxRect& rect);
  void SlideIn();

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  wxRect CaptionRect() const;
  wxRect PinRect() const;

  wxAuiManager& m_manager;
  std::string m_strPaneName;
  std::function<void()> m_onPin;
  std::function<void()> m_onWatch;
  wxPanel* m_pBody = nullptr;
  wxTimer m_watch{this};
};
