#pragma once

class wxWindow;

// Which windows get update-UI events at idle time. wx sends them after every batch of events (a
// live view's twenty redraws a second among them) to every window, and each event travels up
// to the frame and its document manager. Here only the windows whose enable or check state can
// change ask for them: the toolbars (the frame's command states) and the control panel's
// controls. Menus are brought up to date when they open, whatever the mode.
// User-interface thread only.

// Sets the application's mode; once, at start.
void SendUiUpdatesOnlyWhereAsked();
// The window gets update-UI events at idle time.
void AskForUiUpdates(wxWindow& window);
