#pragma once

// The auto-hide rule of a docking pane: docked at the frame's edge, or auto-hidden to a narrow
// strip there. A click on the strip slides the pane out over the views (which do not move) and
// another click slides it back; the slid-out pane slides back by itself as soon as the pointer
// is over neither the pane nor the strip, unless the keyboard focus is in the pane (an operator
// typing a value keeps it out). The pin button docks an auto-hidden pane and auto-hides a docked
// one. User-interface thread only.
enum class AutoHideState {
  Docked,
  Hidden,   // auto-hidden: only the strip shows
  SlidOut,  // auto-hidden, and shown over the views
};

// Where the pointer and the focus are while the pane is slid out.
struct SlidOutPointer {
  bool overPane = false;
  bool overStrip = false;
  bool focusInPane = false;
};

class CAutoHidePane {
 public:
  AutoHideState State() const { return m_state; }
  bool IsAutoHidden() const { return m_state != AutoHideState::Docked; }

  // Docks the pane, or auto-hides it (slid in).
  void SetAutoHidden(bool autoHidden);
  // The pin button: an auto-hidden pane (slid out or not) is docked, a docked one auto-hidden.
  void Pin();
  // A click on the strip: the auto-hidden pane slides out, or back in; a docked pane has no strip.
  void ClickStrip();
  // The slid-out pane watches the pointer; true when it slides back in.
  [[nodiscard]] bool Watch(const SlidOutPointer& pointer);

 private:
  AutoHideState m_state = AutoHideState::Docked;
};
