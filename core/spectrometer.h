#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "core/device_info.h"
#include "platform/base/log_sink.h"
// The device library's header, named from the source root: a bare "spectrometer.h" would be this
// file inside core/.
#include "platform/spectrometer/include/spectrometer.h"

// The simulated device's id. The device manager adds it to its list when its Simulator box is on;
// the library never reports it. It always counts as present and is connected like any other id.
inline constexpr int SIMULATED_DEVICE_ID = 9999;
// The capacity of every id buffer handed to SPGetAllDevices.
inline constexpr int MAX_DEVICE_IDS = 10;
// The capacity of the buffer of one device read (SPReadDoubleCCD).
inline constexpr int SCAN_BUFFER_VALUES = 3700;

static_assert(SIMULATED_DEVICE_ID == SP_SIMULATED_DEVICE_ID);
static_assert(MAX_DEVICE_IDS == SP_MAX_DEVICE_IDS);
static_assert(SCAN_BUFFER_VALUES == SP_MAX_SCAN_VALUES);

// The program's one connection to a spectrometer (or to the simulated one) through the device
// library: connect, describe (DeviceInfo), configure, check for presence, read scans, close.
// Owned by the device manager, which lives in the main frame; ProbeDevice makes short-lived
// temporary ones.
//
// Threads. The user-interface thread connects, configures and closes; the acquisition thread
// calls CheckPresent (which may close a vanished device) and ReadScan, and reads the handle, state
// and average. So:
// - The words both threads use (handle, device id, state, settings, pulse values, average) are
//   atomics; every getter may be called from any thread.
// - Connect, Disconnect, CheckPresent's closing, Configure, SetBoxcar and SetTriggerPulse are
//   serialised by one mutex, so two closes or a close and a configuration never overlap. A close
//   holds it through its 500 ms pause: a second caller waits for it to finish.
// - ReadScan holds no lock during the blocking read. A close marks the connection idle first and
//   then tells the library, which ends a pending read at once; ReadScan re-checks state and handle
//   after the read and drops a scan whose connection was closed or replaced meanwhile.
// - GetInfo and the DeviceInfo it returns belong to the user-interface thread (only Connect writes
//   the record).
//
// Run-log lines go to the sink given at construction (level -1). The sink must outlive the
// connection. Destroying a connection does not close its device: the owner closes it first.
class CSpectrometer {
 public:
  // Pauses the calling thread; the 500 ms between telling the device it is idle and closing it
  // goes through this, so tests can record it instead of waiting.
  using Sleeper = std::function<void(std::chrono::milliseconds)>;

  static constexpr std::chrono::milliseconds kClosePause{500};
  // Construction values of the settings.
  static constexpr int kStartBoxcar = 1;
  static constexpr int kStartIntegrationTimeUs = 4000;
  static constexpr int kStartTriggerMode = ToCode(TriggerMode::Normal);
  static constexpr int kStartAverage = 1;
  // The trigger-pulse values the library can carry (16-bit times, 8-bit count).
  static constexpr int kMinPulseMs = 1;
  static constexpr int kMaxPulseMs = 65535;
  static constexpr int kMinPulseCount = 1;
  static constexpr int kMaxPulseCount = 255;
  // A connected device must have between 1 and this many pixels (the store's capacity).
  static constexpr int kMaxPixels = SCAN_BUFFER_VALUES;

  // Idle, no handle, the construction values above. An empty sleeper means real sleeping.
  explicit CSpectrometer(ILogSink& log, Sleeper sleeper = {});
  CSpectrometer(const CSpectrometer&) = delete;
  CSpectrometer& operator=(const CSpectrometer&) = delete;

  // connection (user-interface thread, except where noted)

  // Opens the device `deviceId` (SIMULATED_DEVICE_ID included), marks it connected, reads its
  // description into a fresh GetInfo() and returns the handle. 0 when the library refuses the id
  // (the connection is idle, the library is told SPSetState(0, 1) and GetInfo() is empty), and 0
  // when a needed description read fails or the device reports a pixel count outside
  // 1..kMaxPixels: the device is closed again, the line is logged and GetInfo() holds nothing but
  // the id. A connection that still holds a handle closes it first.
  [[nodiscard]] SP_HANDLE Connect(int deviceId);

  // Any thread. State idle, SPSetState(handle, 1), the 500 ms pause, SPClose when there is a
  // handle; the handle is then 0, so no handle is closed twice. Without a handle the library is
  // still told SPSetState(0, 1) after the pause.
  void Disconnect();

  // Any thread. Whether the connection's device is still attached. SIMULATED_DEVICE_ID: true,
  // the library is not asked. Otherwise the attached ids are listed; a device that has gone is
  // closed when connected (Disconnect), the library is told SPSetState(handle, 1) and the
  // connection is idle. When no device at all is attached, the run log gets
  // "***************************************sp removed ,do close,41", also when nothing was
  // connected.
  bool CheckPresent();

  // Sends the integration time and trigger mode with the current boxcar (SPConfig). Only an
  // answer of exactly 1 counts: then both are stored and true. False without a handle (the
  // library is not asked) or on any other answer; nothing changes then.
  [[nodiscard]] bool Configure(int integrationTimeUs, int triggerMode);

  // Sends the boxcar width with the current time and mode (SPConfig); an answer of exactly 1
  // stores it and gives true. False, nothing changed, without a handle or on any other answer.
  [[nodiscard]] bool SetBoxcar(int width);

  // Sends the trigger pulses (SPSetTriggerPulse): high and low time in ms (1..65535), pulse
  // count (1..255), flag. Values outside those ranges are refused without asking the library.
  // A non-zero answer stores the four values: true. Otherwise false and nothing is stored.
  [[nodiscard]] bool SetTriggerPulse(int highMs, int lowMs, int pulseCount, int flag);

  // Reads the device's wavelength calibration C0..C3 and its date. False when the library
  // refuses (no handle, no device); `coefficients` and `date` are then unchanged.
  [[nodiscard]] bool ReadCalibration(std::span<double, 4> coefficients, std::wstring& date) const;

  // Fills `info` from the device of `handle`, in the library's order: model, serial number,
  // calibration, firmware, detector figures, wavelength range, resolution, slit (each needed),
  // integration-time limits (a refusal keeps the old limits), protocol, the intensity factor,
  // ADC bits, and above protocol 257 grating, lens and filter (each needed). False when
  // `connection` is idle or the handle is 0 (nothing read) or a needed call fails (the fields
  // read so far keep their new values). `m_nId` and `m_nState` are not touched.
  [[nodiscard]] bool ReadDeviceInfo(SP_HANDLE handle, DeviceInfo& info, const CSpectrometer& connection) const;

  // Whether a firmware needs the intensity factor. Protocol 2 or more: never. Otherwise the text
  // must read first.middle.third with its first dot at index 1 or later; a text that does not is
  // logged as "Invalid Firmware version. <text> ." and counts as old. Old when third < 2015, or
  // third = 2015 and first < 8 (each number the leading integer of its part).
  [[nodiscard]] bool IsOldFirmware(std::wstring_view firmware, std::uint16_t protocol) const;

  // acquisition (acquisition thread)

  // Reads one scan into `buffer` while the connection is connected and has a handle, and returns
  // the library's answer as a 16-bit point count (0 = no scan). Returns 0 without asking the
  // library when idle or without a handle, and 0 when the connection was closed or replaced while
  // the read was pending. The caller checks the count against its own capacity: the library
  // writes at most SCAN_BUFFER_VALUES values but may report more.
  [[nodiscard]] int ReadScan(std::span<double, SCAN_BUFFER_VALUES> buffer) const;

  // queries (any thread)

  SP_HANDLE GetHandle() const { return m_hDevice.load(); }
  int GetDeviceId() const { return m_nDeviceId.load(); }
  DeviceState GetState() const { return m_nState.load(); }
  bool IsConnected() const { return GetState() == DeviceState::Connected; }
  int GetBoxcar() const { return m_nBoxcar.load(); }
  int GetIntegrationTime() const { return m_nIntegrationTime.load(); }  // us
  int GetTriggerMode() const { return m_nTriggerMode.load(); }
  int GetPulseHigh() const { return m_nPulseHigh.load(); }  // ms
  int GetPulseLow() const { return m_nPulseLow.load(); }    // ms
  int GetPulseCount() const { return m_nPulseCount.load(); }
  int GetPulseFlag() const { return m_nPulseFlag.load(); }

  // The description of this connection's device (user-interface thread).
  const DeviceInfo& GetInfo() const { return m_info; }

  // Grows by one with every device opened and every close, so that a reader can tell whether the
  // connection is still the one it began with (the acquisition thread's running average).
  unsigned GetConnectionNumber() const { return m_nConnectionNumber.load(); }

  // Grows by one with every change of what a scan or a spectrum measures: a device opened, every
  // configuration the device accepted (integration time, trigger mode, boxcar; the device was
  // told, so a read pending meanwhile may have taken either) and every new average. It is raised
  // after the device took the change, so a read begun under a number was begun under the settings
  // it stands for. The acquisition thread hands it to the store with each spectrum; a save that
  // must store a spectrum of the settings in force compares the two.
  unsigned GetSettingsNumber() const { return m_nSettingsNumber.load(); }

  // The number of scans the acquisition thread averages per spectrum (1 at construction); set by
  // the control panel and the wizard pages, read once per pass by the acquisition thread. Values
  // below 2 mean every scan is a spectrum. A new value raises the settings number.
  int GetAverage() const { return m_nAverage.load(); }
  void SetAverage(int scans);

 private:
  // Disconnect's body; the caller holds m_mutex.
  void DisconnectLocked();

  ILogSink& m_log;
  Sleeper m_sleep;
  std::mutex m_mutex;  // serialises connecting, closing and configuring

  DeviceInfo m_info;
  std::atomic<SP_HANDLE> m_hDevice{0};
  std::atomic<int> m_nDeviceId{0};
  std::atomic<int> m_nBoxcar{kStartBoxcar};
  std::atomic<int> m_nIntegrationTime{kStartIntegrationTimeUs};
  std::atomic<int> m_nTriggerMode{kStartTriggerMode};
  std::atomic<int> m_nAverage{kStartAverage};
  std::atomic<int> m_nPulseHigh{0};
  std::atomic<int> m_nPulseLow{0};
  std::atomic<int> m_nPulseCount{0};
  std::atomic<int> m_nPulseFlag{0};
  std::atomic<DeviceState> m_nState{DeviceState::Idle};
  std::atomic<unsigned> m_nConnectionNumber{0};
  std::atomic<unsigned> m_nSettingsNumber{0};
};
