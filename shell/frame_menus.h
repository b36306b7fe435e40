#pragma once

class wxMenuBar;

// The main frame's menu bar (File, Measurement, View, Option, Help) in the interface language,
// with each item's prompt as its status-bar help and the toolbar image beside the items that
// also sit on a toolbar. The caller owns the bar until it hands it to the frame.
wxMenuBar* CreateFrameMenuBar();

// True for the commands whose menu item and toolbar button carry a check mark.
bool IsCheckableCommand(int commandId);
