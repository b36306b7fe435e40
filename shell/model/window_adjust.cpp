/*
 * Decides the main window's one-time nudge: only a restored window at least nearly as tall as the
 * screen moves.
 */
#include "shell/model/window_adjust.h"

std::optional<WindowRect> AdjustedWindowRect(WindowShowState state, const WindowRect& window,
                                             int fullScreenClientHeightPx) {
  if (state != WindowShowState::Restored) return std::nullopt;
  // With a 1000 px full-screen client height, heights of 990 and more move; y grows by 10 and
  // height shrinks by 10, so the bottom edge stays.
  if (window.height < fullScreenClientHeightPx - kWindowAdjustPx) return std::nullopt;
  WindowRect moved = window;
  moved.y += kWindowAdjustPx;
  moved.height -= kWindowAdjustPx;
  return moved;
}
