#include "core/device_manager_model.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/device_list_texts.h"
#include "core/spectrum_slot.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "platform/base/wformat.h"

namespace {

constexpr int kLogLevel = -1;
// The nonlinearity answer the store can use: exactly its six coefficients.
constexpr int kNonlinearCoefficients = CSpectrumStore::NONLINEAR_COEFFICIENTS;
static_assert(kNonlinearCoefficients <= SP_NL_BUFFER_SIZE);

}  // namespace

CDeviceManagerModel::CDeviceManagerModel(CSpectrumStore& store, ILogSink& log, SettingsSource settings,
                                         CSpectrometer::Sleeper sleeper)
    : m_store(store),
      m_log(log),
      m_settings(std::move(settings)),
      m_sleep(std::move(sleeper)),
      m_connection(log, m_sleep) {
  if (!m_settings) m_settings = [] { return AcquisitionSettings{}; };
}

// ---- timers -------------------------------------------------------------------------------------

void CDeviceManagerModel::OnFirstListing() {
  EnumerateDevices();
  Repaint();
}

void CDeviceManagerModel::OnTick() {
  // Whether the device is still there; a device that has gone is closed by the check itself.
  static_cast<void>(m_connection.CheckPresent());
  SyncEntryStates();

  if (m_vecDevices.empty() || m_bRescan) {
    EnumerateDevices();
    m_bRescan = false;
    Repaint();
  }

  // A failed attempt leaves the connection idle, so the next tick tries again.
  if (m_bAutoConnect && m_vecDevices.size() == 1 && !m_connection.IsConnected()) {
    static_cast<void>(ConnectRow(0, ConnectOrigin::AutoConnect));
    Repaint();
  }
}

// ---- buttons, boxes and the list ----------------------------------------------------------------

void CDeviceManagerModel::OnSearch() {
  EnumerateDevices();
  Repaint();
}

void CDeviceManagerModel::OnConnect() {
  const std::optional<std::size_t> row = SelectedRow();
  if (!row) return;
  DisconnectConnectedRows();
  static_cast<void>(ConnectRow(*row, ConnectOrigin::ConnectButton));
  Repaint();
}

void CDeviceManagerModel::OnDisconnect() {
  if (!SelectedRow()) return;
  // The entry of the connected device becomes idle, whichever row is selected.
  const int connectedId = m_connection.GetDeviceId();
  m_connection.Disconnect();
  for (DeviceInfo& entry : m_vecDevices)
    if (entry.m_nId == connectedId) entry.m_nState = DeviceState::Idle;
  SPSetState(m_connection.GetHandle(), ToCode(DeviceState::Idle));
  Repaint();
}

void CDeviceManagerModel::SelectRow(std::size_t row) {
  if (row >= m_vecDevices.size()) return;
  m_nShownId = m_vecDevices[row].m_nId;
  Repaint();
}

void CDeviceManagerModel::CloseDevice() {
  if (m_bClosed) return;
  m_bClosed = true;
  m_connection.Disconnect();
}

// ---- operations ---------------------------------------------------------------------------------

int CDeviceManagerModel::EnumerateDevices() {
  // One slot more than the library may fill, for the simulated id.
  std::array<int, kIdBufferSize> ids{};
  int reported = 0;
  const int listed = SPGetAllDevices(ids.data(), &reported);
  int count = listed <= 0 ? 0 : std::clamp(reported, 0, MAX_DEVICE_IDS);
  if (m_bSimulator) ids[static_cast<std::size_t>(count++)] = SIMULATED_DEVICE_ID;
  const std::span<const int> found(ids.data(), static_cast<std::size_t>(count));

  for (const int id : found)
    if (!HasEntry(id)) static_cast<void>(ProbeDevice(id));
  // With no device left this empties the list, closing a connected entry first.
  RemoveVanishedDevices(found);
  return static_cast<int>(m_vecDevices.size());
}

bool CDeviceManagerModel::ProbeDevice(int deviceId) {
  CSpectrometer probe(m_log, m_sleep);
  const SP_HANDLE handle = probe.Connect(deviceId);
  if (handle == 0) return false;

  DeviceInfo entry;
  const bool described = probe.ReadDeviceInfo(handle, entry, probe);
  if (described) {
    entry.m_nId = deviceId;
    entry.m_nState = DeviceState::Idle;
    m_vecDevices.push_back(std::move(entry));
  }
  probe.Disconnect();
  return described;
}

void CDeviceManagerModel::RemoveVanishedDevices(std::span<const int> ids) {
  for (auto it = m_vecDevices.begin(); it != m_vecDevices.end();) {
    if (std::find(ids.begin(), ids.end(), it->m_nId) != ids.end()) {
      ++it;
      continue;
    }
    if (it->m_nState == DeviceState::Connected) CloseConnectionOf(*it);
    if (it->m_nId == m_nShownId) m_nShownId = -1;
    it = m_vecDevices.erase(it);
  }
}

bool CDeviceManagerModel::ConnectRow(std::size_t row, ConnectOrigin origin) {
  if (row >= m_vecDevices.size()) return false;
  DeviceInfo& entry = m_vecDevices[row];

  const SP_HANDLE handle = m_connection.Connect(entry.m_nId);
  if (handle == 0) return false;
  entry.m_nState = DeviceState::Connected;
  SPSetState(handle, ToCode(DeviceState::Connected));
  // The acquisition thread may store a scan as soon as the connection is connected, so the
  // store takes this device's intensity factor before anything else.
  const int previousFactor = m_store.m_nIntensityScale.load();
  m_store.m_nIntensityScale = m_connection.GetInfo().m_nIntensityScale;

  static_cast<void>(ReadNonlinearCoefficients());

  if (!SetWavelengthArray(entry)) {
    const int number = origin == ConnectOrigin::ConnectButton ? kConnectButtonLineNumber : kAutoConnectLineNumber;
    m_log.WriteRunLog(kLogLevel, platform::FormatW(kGridFailureLine, number));
    m_connection.Disconnect();
    entry.m_nState = DeviceState::Idle;
    // The device's own handle (the connection has forgotten it by now), and the factor the store
    // had before this device.
    SPSetState(handle, ToCode(DeviceState::Idle));
    m_store.m_nIntensityScale = previousFactor;
    return false;
  }

  if (origin == ConnectOrigin::ConnectButton) SPSetState(handle, ToCode(DeviceState::Connected));

  // The device gets the control panel's integration time and trigger mode, so what the panel
  // shows (and what file headers and calibrations record) is what the device runs with; values
  // the panel has not set yet, or that the device refuses, leave the connection's own.
  const AcquisitionSettings wanted = m_settings();
  const bool validMode = wanted.nTriggerMode >= ToCode(TriggerMode::Normal) &&
                         wanted.nTriggerMode <= ToCode(TriggerMode::TriggerOutput);
  const int timeUs = wanted.nIntegrationTime > 0 ? wanted.nIntegrationTime : m_connection.GetIntegrationTime();
  const int mode = validMode ? wanted.nTriggerMode : m_connection.GetTriggerMode();
  if (!m_connection.Configure(timeUs, mode))
    static_cast<void>(m_connection.Configure(m_connection.GetIntegrationTime(), m_connection.GetTriggerMode()));
  if (m_connection.GetTriggerMode() == ToCode(TriggerMode::TriggerOutput) &&
      m_connection.GetInfo().m_wComProtocol >= kTriggerPulseFromProtocol) {
    static_cast<void>(
        m_connection.SetTriggerPulse(wanted.nPulseHigh, wanted.nPulseLow, wanted.nPulseCount, wanted.nPulseFlag));
  }
  return true;
}

void CDeviceManagerModel::DisconnectConnectedRows() {
  for (DeviceInfo& entry : m_vecDevices) {
    if (entry.m_nState != DeviceState::Connected) continue;
    m_connection.Disconnect();
    entry.m_nState = DeviceState::Idle;
  }
}

bool CDeviceManagerModel::SetWavelengthArray(DeviceInfo entry) {
  if (entry.m_nState != DeviceState::Connected) return false;
  // The store holds at most MAX_SPECTRUM_POINTS points, and a grid of none is no grid.
  const int pixels = entry.PixelCount();
  if (pixels < 1 || pixels > MAX_SPECTRUM_POINTS) return false;

  const SP_HANDLE handle = m_connection.GetHandle();
  std::vector<double> grid(static_cast<std::size_t>(pixels));
  for (int pixel = 1; pixel <= pixels; ++pixel)
    grid[static_cast<std::size_t>(pixel - 1)] = SPPixelToWaveLength(handle, pixel);
  return m_store.SetSpectrum(grid.data(), nullptr, pixels);
}

bool CDeviceManagerModel::ReadNonlinearCoefficients() {
  if (!m_connection.IsConnected()) return false;
  std::array<double, SP_NL_BUFFER_SIZE> coefficients{};
  int count = 0;
  if (SPReadNLCalData(m_connection.GetHandle(), coefficients.data(), &count) == 0) {
    m_store.m_nNonlinearCount = 0;
    return false;
  }
  // No device is corrected with the curve of the device connected before it.
  if (count == kNonlinearCoefficients)
    m_store.SetNonlinearCoefficients(
        std::span<const double, kNonlinearCoefficients>(coefficients.data(), kNonlinearCoefficients));
  else
    m_store.m_nNonlinearCount = 0;
  return true;
}

void CDeviceManagerModel::ShowDeviceInfo() {
  if (m_vecDevices.empty()) {
    // The tree keeps its items; each reads its label and N/A.
    m_vecTreeLines = InfoTreeNotAvailableLines(m_vecTreeLines.size());
    return;
  }
  if (!SelectedRow()) m_nShownId = m_vecDevices.front().m_nId;
  m_vecTreeLines = ::InfoTreeLines(m_vecDevices[*SelectedRow()]);
}

// ---- queries and helpers ------------------------------------------------------------------------

std::optional<std::size_t> CDeviceManagerModel::SelectedRow() const {
  const auto it = std::find_if(m_vecDevices.begin(), m_vecDevices.end(),
                               [&](const DeviceInfo& entry) { return entry.m_nId == m_nShownId; });
  if (it == m_vecDevices.end()) return std::nullopt;
  return static_cast<std::size_t>(it - m_vecDevices.begin());
}

bool CDeviceManagerModel::HasEntry(int deviceId) const {
  return std::any_of(m_vecDevices.begin(), m_vecDevices.end(),
                     [&](const DeviceInfo& entry) { return entry.m_nId == deviceId; });
}

void CDeviceManagerModel::CloseConnectionOf(const DeviceInfo& entry) {
  // A connection the presence check has already closed holds no handle: nothing is closed twice.
  if (m_connection.GetHandle() != 0 && m_connection.GetDeviceId() == entry.m_nId) m_connection.Disconnect();
}

void CDeviceManagerModel::SyncEntryStates() {
  if (m_connection.IsConnected()) return;
  for (DeviceInfo& entry : m_vecDevices) entry.m_nState = DeviceState::Idle;
}

void CDeviceManagerModel::Repaint() {
  if (m_vecDevices.size() == 1) m_nShownId = m_vecDevices.front().m_nId;
  ShowDeviceInfo();
  ++m_nRevision;
}
