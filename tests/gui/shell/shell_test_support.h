#pragma once

#include <filesystem>

#include "shell/connection_state.h"

class CMainFrame;
class wxTextCtrl;
class wxWindow;

// The temporary user data folder of the test program (XDG_DATA_HOME).
const std::filesystem::path& TestDataHome();

// A spectrometer connection whose state the test sets.
class CFakeConnection final : public IConnectionState {
 public:
  bool IsConnected() const override { return m_bConnected; }
  bool m_bConnected = false;
};

// Removes config.ini and the saved workspace state: the next frame starts with the default
// settings and layout.
void ResetSettingsFiles();

// Builds, shows and makes current a main frame, and waits until its first view is open. Null
// (with a test failure) when the frame could not be built.
CMainFrame* StartMainFrame(const IConnectionState* connection = nullptr);

// Sends a menu or toolbar command to the frame, as choosing the item does.
void SendFrameCommand(CMainFrame& frame, int commandId);

// Closes the frame as the user would and waits until the window is gone.
bool CloseMainFrame(CMainFrame* frame);

