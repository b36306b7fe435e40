#pragma once

#include <wx/control.h>
#include <wx/timer.h>

class wxKeyEvent;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxPaintEvent;

// The small up-down button beside a view's cursor edit: two arrow halves in a strip 16 pixels
// wide, as high as the edit (the platform's own spin button needs far more room than that). A
// press on a half sends wxEVT_SPIN_UP (upper half) or wxEVT_SPIN_DOWN (lower half) to the
// control's handlers and repeats while the button is held; the arrow keys do the same while the
// control has the focus. The control holds no value of its own. Created with its parent, which
// deletes it; user-interface thread only.
class CCursorSpin final : public wxControl {
 public:
  static constexpr int kWidthPx = 16;

  CCursorSpin(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  ~CCursorSpin() override;

  // Sends one step, as a press on the upper (up) or the lower half does.
  void SendStep(bool up);

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnRepeat(wxTimerEvent& event);
  void EndPress();

  bool m_bPressed = false;
  bool m_bPressedUp = false;
  wxTimer m_repeat{this};
};
