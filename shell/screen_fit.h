#pragma once

class wxTopLevelWindow;

// Maximises a top-level window. Where no window manager can maximise it (a bare X server, as
// on a test display), the window is given the display's work area itself, so it still covers
// the screen.
void MaximizeOrFillDisplay(wxTopLevelWindow& window);

// Makes the window system's window of a top-level window that is not shown yet, laid out at the
// window's own size. Shown without one under a window manager, GTK lays the window out once at
// 2 x 1 pixels while it waits for the size of the manager's decorations, smaller than the menu
// bar and the status bar need, and complains about the negative heights.
void RealizeAtItsSize(wxTopLevelWindow& window);
