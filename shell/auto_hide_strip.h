#pragma once

#include <functional>
#include <string>

#include <wx/bmpbndl.h>
#include <wx/panel.h>

// The narrow tab left at the frame's edge while a docking pane is auto-hidden: the pane's icon
// and its caption written vertically. A click on it calls `onClick` (the pane then slides out or
// back). Owned by the frame as a child window; user-interface thread only.
class CAutoHideStrip final : public wxPanel {
 public:
  static constexpr int kWidthPx = 26;

  CAutoHideStrip(wxWindow* parent, const std::wstring& caption, const wxBitmapBundle& icon,
                 std::function<void()> onClick);

  // Whether the strip has its tooltip (the caption).
  void ShowTip(bool shown);

 private:
  void OnPaint(wxPaintEvent& event);

  std::wstring m_strCaption;
  wxBitmapBundle m_icon;
  std::function<void()> m_onClick;
};
