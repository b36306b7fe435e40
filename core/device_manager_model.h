#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/acquisition_settings.h"
#include "core/device_info.h"
#include "core/spectrometer.h"

class CSpectrumStore;
class ILogSink;

// Who asked for a connection; a failed grid set-up logs the number of its origin.
enum class ConnectOrigin { ConnectButton, AutoConnect };

// The device manager without its window: the owner of the program's one spectrometer
// connection and of the device list. It lists the attached devices (and the simulated one when
// Simulator is on), probes each new device for its description, connects and disconnects,
// connects automatically when exactly one device is listed, notices removed devices, and on
// connection hands the wavelength grid, the nonlinearity coefficients and the intensity factor to
// the store and the acquisition settings (trigger pulses) to the device.
//
// The window (CDevManager) owns it, forwards its buttons, boxes and two timers to it and shows
// Devices(), SelectedRow() and InfoTreeLines(), rebuilding them whenever Revision() changes.
// User-interface thread only; the acquisition thread reads the connection through its own
// thread-safe getters. The store, the log sink and the settings source must outlive the model.
class CDeviceManagerModel {
 public:
  // Gives the control panel's current acquisition settings, asked once at each connection for the
  // integration time, the trigger mode and the trigger pulses of a device in the Trigger Output mode.
  using SettingsSource = std::function<AcquisitionSettings()>;

  // The one-shot first listing after the window is created, and the period of the presence
  // check, re-listing and automatic connection.
  static constexpr std::chrono::milliseconds kFirstListingDelay{200};
  static constexpr std::chrono::milliseconds kTickPeriod{1000};
  // Room for every id the library may report and the simulated one.
  static constexpr int kIdBufferSize = MAX_DEVICE_IDS + 1;
  // The numbers the grid-failure line carries for the two origins.
  static constexpr int kConnectButtonLineNumber = 331;
  static constexpr int kAutoConnectLineNumber = 409;
  // From this protocol version on a device in the Trigger Output mode gets its trigger pulses.
  static constexpr std::uint16_t kTriggerPulseFromProtocol = 258;
  // The run-log line of a grid the store refused.
  static constexpr std::wstring_view kGridFailureLine = L"SetWaveLengthArray error,%d";

  // Auto Connect on, Simulator off, nothing listed, the connection idle. An empty settings
  // source gives the control panel's start values; an empty sleeper really pauses.
  CDeviceManagerModel(CSpectrumStore& store, ILogSink& log, SettingsSource settings = {},
                      CSpectrometer::Sleeper sleeper = {});
  CDeviceManagerModel(const CDeviceManagerModel&) = delete;
  CDeviceManagerModel& operator=(const CDeviceManagerModel&) = delete;

  // timers

  // kFirstListingDelay after creation, once: the first listing.
  void OnFirstListing();
  // Every kTickPeriod: the presence check; a listing when the list is empty or a re-listing was
  // requested; the automatic connection of the only entry while Auto Connect is on and nothing
  // is connected.
  void OnTick();

  // buttons, boxes and the list

  // Search: lists the devices.
  void OnSearch();
  // Connect: closes whatever row is connected, then connects the selected row. Nothing without a
  // selection.
  void OnConnect();
  // Disconnect: closes the connection and marks its entry idle. Nothing without a selection.
  void OnDisconnect();
  // The user picked a row; the information tree shows it.
  void SelectRow(std::size_t row);
  void SetAutoConnect(bool on) { m_bAutoConnect = on; }
  void SetSimulator(bool on) { m_bSimulator = on; }
  // The device list of the system changed: the next tick lists the devices again.
  void RequestRescan() { m_bRescan = true; }
  // Program exit: the connection becomes idle, the library is told, a 500 ms pause, then the
  // close. Only the first call closes.
  void CloseDevice();

  // operations (the steps the handlers above are made of)

  // Lists the devices: probes every id not listed yet, in the library's order (the simulated id
  // last), and erases the entries whose device has gone (closing a connected one first, also
  // when no device is left). Returns the number of entries.
  int EnumerateDevices();
  // Opens the device briefly with a temporary connection and appends its description as an
  // idle entry. False, nothing added, when it cannot be opened or described. Each opened probe
  // ends with the close and its 500 ms pause.
  bool ProbeDevice(int deviceId);
  // Erases every entry whose id is not among `ids`; a connected one is closed first.
  void RemoveVanishedDevices(std::span<const int> ids);
  // The connect sequence for a row: connect, the nonlinearity coefficients, the wavelength grid,
  // the configuration, the trigger pulses and the intensity factor. False when the device could
  // not be opened or described, or its grid was refused (logged, the connection closed again, the
  // store's intensity factor as it was).
  bool ConnectRow(std::size_t row, ConnectOrigin origin);
  // Closes the connection for every entry shown as connected and marks it idle.
  void DisconnectConnectedRows();
  // The wavelength of every pixel of the connected device, as the store's grid (wavelengths
  // only). False when `entry` is not connected, its pixel count is outside
  // 1 .. MAX_SPECTRUM_POINTS, or the store refuses the grid.
  [[nodiscard]] bool SetWavelengthArray(DeviceInfo entry);
  // Reads the connected device's nonlinearity coefficients: six go to the store; any other
  // answer sets the store's coefficient count to 0 (no correction). False when not connected or
  // the device has none.
  bool ReadNonlinearCoefficients();
  // Fills the information tree from the selected entry (the first when none is selected); with
  // an empty list the tree keeps its items, each reading "label: N/A".
  void ShowDeviceInfo();

  // queries

  const std::vector<DeviceInfo>& Devices() const { return m_vecDevices; }
  // The row of the entry drawn selected: the one whose id is the shown id.
  std::optional<std::size_t> SelectedRow() const;
  int ShownId() const { return m_nShownId; }
  // The information tree, root first; empty before any device was shown.
  const std::vector<std::wstring>& InfoTreeLines() const { return m_vecTreeLines; }
  bool IsAutoConnect() const { return m_bAutoConnect; }
  bool IsSimulator() const { return m_bSimulator; }
  bool IsRescanRequested() const { return m_bRescan; }
  CSpectrometer& Connection() { return m_connection; }
  const CSpectrometer& Connection() const { return m_connection; }
  // Grows whenever the list, the selection or the tree may have changed (the window's repaint).
  unsigned Revision() const { return m_nRevision; }

 private:
  bool HasEntry(int deviceId) const;
  // Closes the connection when it still holds the device of `entry`.
  void CloseConnectionOf(const DeviceInfo& entry);
  // Entries shown as connected while the connection closed itself (the device was found gone)
  // become idle.
  void SyncEntryStates();
  // The window's full repaint: the only entry becomes the shown one, the tree follows the
  // selection, the revision grows.
  void Repaint();

  CSpectrumStore& m_store;
  ILogSink& m_log;
  SettingsSource m_settings;
  CSpectrometer::Sleeper m_sleep;  // handed to every connection, which sleeps for real when it is empty

  int m_nShownId = -1;
  bool m_bRescan = false;
  CSpectrometer m_connection;
  std::vector<DeviceInfo> m_vecDevices;
  bool m_bAutoConnect = true;
  bool m_bSimulator = false;
  bool m_bClosed = false;
  std::vector<std::wstring> m_vecTreeLines;
  unsigned m_nRevision = 0;
};
