#pragma once

class wxTopLevelWindow;

// Maximises a top-level window. Where no window manager can maximise it (a bare X server, as
// on a test display), the window is given the display's work area itself, so it still covers
// the screen.
void MaximizeOrFillDisplay(wxTopLevelWindow& window);
