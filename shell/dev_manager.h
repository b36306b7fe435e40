#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include "core/device_manager_model.h"
#include "shell/connection_state.h"

class CSpectrometer;
class CSpectrumStore;
class ILogSink;
class wxCheckBox;
class wxListCtrl;
class wxListEvent;
class wxTreeCtrl;

// The "Device Manager" window: the owner of the program's one spectrometer connection (through
// its model, CDeviceManagerModel). It lists the attached spectrometers and the simulated one, shows
// the description of the selected one, connects and disconnects, and on its own timers lists the
// devices 200 ms after creation and then every second checks the connected device, lists again
// when the list is empty or the library reported a changed device list, and connects the only
// listed device while Auto Connect is on.
//
// The main frame creates it hidden while the frame is built, so its timers run from start-up to
// exit; the Device Manager command shows it, and closing it only hides it. A modeless top-level
// window owned by the frame; user-interface thread only. The library's device-change
// notification arrives on a library thread and is posted to this window. Only one device manager
// may exist at a time (the library has one notification).
class CDevManager final : public wxDialog, public IConnectionState {
 public:
  // Control ids of the dialog.
  static constexpr int kIdDeviceList = 1008;
  static constexpr int kIdSearchButton = 1010;
  static constexpr int kIdConnectButton = 1011;
  static constexpr int kIdDisconnectButton = 1012;
  static constexpr int kIdSimulatorBox = 1013;
  static constexpr int kIdAutoConnectBox = 1014;
  static constexpr int kIdInfoTree = 1015;
  // Timer ids: the 1000 ms tick and the one-shot first listing.
  static constexpr int kTimerTick = 1;
  static constexpr int kTimerFirstListing = 2;

  // `log` (the run log) and `store` must outlive the window; `settings` gives the control panel's
  // acquisition settings at each connection (the panel's start values when empty).
  CDevManager(wxWindow* parent, ILogSink& log, CSpectrumStore& store,
              CDeviceManagerModel::SettingsSource settings = {});
  ~CDevManager() override;

  // queries
  bool IsConnected() const override;
  bool IsRescanRequested() const { return m_model.IsRescanRequested(); }
  // The program's one spectrometer connection; the acquisition thread, the control panel and the
  // dialogs work on it.
  CSpectrometer& Connection() { return m_model.Connection(); }
  const CDeviceManagerModel& Model() const { return m_model; }

  // commands
  // A device-change notification arrived: the next timer tick lists the devices again.
  void RequestRescan() { m_model.RequestRescan(); }
  // Closes the device at program exit (idle state, a 500 ms pause, then the close) and stops the
  // timers; the frame calls it in its close sequence before it stops the acquisition thread.
  void CloseDevice();

 private:
  void CreateControls();
  // Shows the model's list and tree when they changed.
  void ShowModel();
  void ShowList();
  // Widens the columns to their texts (each at least its first width) and the window with them.
  void FitColumns();
  void ShowTree();

  void OnTimer(wxTimerEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnSearch(wxCommandEvent& event);
  void OnConnect(wxCommandEvent& event);
  void OnDisconnect(wxCommandEvent& event);
  void OnSimulator(wxCommandEvent& event);
  void OnAutoConnect(wxCommandEvent& event);
  void OnListSelected(wxListEvent& event);

  // The library's notification, on a library thread: posts a re-listing request to the window.
  static void OnLibraryDeviceChange(void* context);

  CDeviceManagerModel m_model;
  wxListCtrl* m_pList = nullptr;
  wxTreeCtrl* m_pTree = nullptr;
  wxCheckBox* m_pSimulator = nullptr;
  wxCheckBox* m_pAutoConnect = nullptr;
  unsigned m_nShownRevision = 0;
  bool m_bShowing = false;  // the list is being rebuilt: its selection events are not the user's
  wxTimer m_timerTick{this, kTimerTick};
  wxTimer m_timerFirstListing{this, kTimerFirstListing};

  wxDECLARE_EVENT_TABLE();
};
