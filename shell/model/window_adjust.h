#pragma once

#include <optional>

// The one-time nudge of the main window: a restored window (neither minimised nor maximised)
// whose height covers the screen has its top edge moved 10 pixels down, the bottom edge staying,
// so its caption does not sit under the screen's top edge. The frame checks once a second until
// the move has happened once. Minimised and maximised windows are left alone (and never shown or
// activated by this rule).

enum class WindowShowState { Restored, Minimised, Maximised };

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

inline constexpr int kWindowAdjustPx = 10;

// The moved rectangle, or nothing when the window is to stay as it is.
std::optional<WindowRect> AdjustedWindowRect(WindowShowState state, const WindowRect& window,
                                             int fullScreenClientHeightPx);
