#pragma once

#include <wx/dialog.h>

#include "core/spectrometer.h"
#include "shell/connection_state.h"

class ILogSink;

// The "Device Manager" window: the owner of the program's one spectrometer connection. The main
// frame creates it hidden while the frame is built, so its timers run from start-up to exit; the
// Device Manager command shows it, and closing it only hides it. A modeless top-level window
// owned by the frame; user-interface thread only.
//
// TODO(device manager): the device list and information tree, the Search, Connect and
// Disconnect buttons, the Simulator and Auto Connect boxes, and the listing and auto-connect
// timers. Until then the connection is never connected.
class CDevManager final : public wxDialog, public IConnectionState {
 public:
  // `log` (the run log) must outlive the window.
  CDevManager(wxWindow* parent, ILogSink& log);

  // queries
  bool IsConnected() const override;

  // commands
  // A device-change notification arrived: the next timer tick lists the devices again.
  void RequestRescan() { m_bRescan = true; }
  bool IsRescanRequested() const { return m_bRescan; }
  // Closes the device at program exit (idle state, a 500 ms pause, then the close); the frame
  // calls it in its close sequence before it saves the settings and stops the acquisition thread.
  void CloseDevice();

  // The program's one spectrometer connection (the acquisition thread reads it too).
  CSpectrometer m_connection;

 private:
  void OnClose(wxCloseEvent& event);

  bool m_bRescan = false;

  wxDECLARE_EVENT_TABLE();
};
