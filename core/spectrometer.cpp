#include "core/spectrometer.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

#include "core/device_text.h"
#include "platform/base/number_text.h"
#include "platform/base/wformat.h"

namespace {

constexpr int kLogLevel = -1;

// SPConfig and SPGetIntegrateTimeRange accept with exactly this answer.
constexpr int kAccepted = 1;

// Above this protocol version the device has grating, lens and filter texts.
constexpr std::uint16_t kOpticalTextsAboveProtocol = 257;
// From this protocol version on the firmware never needs the intensity factor.
constexpr std::uint16_t kNoFactorFromProtocol = 2;
// Firmware dated before this year, or in this year before this major version, divides its
// counts by the intensity factor.
constexpr int kFirmwareYear = 2015;
constexpr int kFirmwareMajor = 8;
constexpr int kOldFirmwareFactor = 3;
constexpr int kOldQlmFactor = 5;
constexpr int kNoFactor = 1;
constexpr std::wstring_view kQlmModels[] = {L"QLM-4002", L"QLM-4602"};

// The number CheckPresent writes with its removal line.
constexpr int kRemovedLineNumber = 41;

constexpr std::wstring_view kInvalidFirmwareLine = L"Invalid Firmware version. %s .";
constexpr std::wstring_view kRemovedLine = L"***************************************sp removed ,do close,%d";
constexpr std::wstring_view kBadPixelCountLine = L"Pixel count %d of device %d is outside 1-%d, device closed.";
constexpr std::wstring_view kDescriptionFailedLine = L"Description of device %d could not be read, device closed.";

using TextCall = int (*)(SP_HANDLE, char*);

// A text buffer the library filled, as wide text (read up to its first NUL).
std::wstring TextOf(const char (&buffer)[SP_TEXT_SIZE]) {
  return DeviceTextToWide(std::string_view(buffer, SP_TEXT_SIZE));
}

// One text call of the library into `text`; false (text unchanged) when the library refuses.
bool ReadText(TextCall call, SP_HANDLE handle, std::wstring& text) {
  char buffer[SP_TEXT_SIZE] = {};
  if (call(handle, buffer) == 0) return false;
  text = TextOf(buffer);
  return true;
}

}  // namespace

CSpectrometer::CSpectrometer(ILogSink& log, Sleeper sleeper) : m_log(log), m_sleep(std::move(sleeper)) {
  if (!m_sleep) m_sleep = [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); };
}

SP_HANDLE CSpectrometer::Connect(int deviceId) {
  std::optional<std::wstring> refusal;
  SP_HANDLE handle = 0;
  {
    std::lock_guard lock(m_mutex);
    // A handle still open would otherwise be lost and stay open in the library.
    if (m_hDevice.load() != 0) DisconnectLocked();
    // Every connect describes its device afresh: a read that stops early must not leave the
    // previous device's model, serial number, detector figures or intensity factor behind.
    m_info = DeviceInfo{};

    handle = SPConnect(deviceId);
    m_hDevice.store(handle);
    if (handle == 0) {
      m_nState.store(DeviceState::Idle);
      SPSetState(0, ToCode(DeviceState::Idle));
      return 0;
    }
    ++m_nConnectionNumber;
    // Another device, or the same one again: no spectrum before this one is of its settings.
    ++m_nSettingsNumber;
    m_nState.store(DeviceState::Connected);
    SPSetState(handle, ToCode(DeviceState::Connected));
    m_nDeviceId.store(deviceId);
    m_info.m_nId = deviceId;
    const bool described = ReadDeviceInfo(handle, m_info, *this);

    // The store and the acquisition buffers hold at most kMaxPixels points, and a grid of no
    // points is no grid: such a device is not kept open, nor one whose description is incomplete.
    const int pixels = m_info.PixelCount();
    if (!described) {
      refusal = platform::FormatW(kDescriptionFailedLine, deviceId);
    } else if (pixels < 1 || pixels > kMaxPixels) {
      refusal = platform::FormatW(kBadPixelCountLine, pixels, deviceId, kMaxPixels);
    }
    if (refusal) {
      DisconnectLocked();
      m_info = DeviceInfo{};
      m_info.m_nId = deviceId;
    }
  }
  if (refusal) {
    m_log.WriteRunLog(kLogLevel, *refusal);
    return 0;
  }
  return handle;
}

void CSpectrometer::Disconnect() {
  std::lock_guard lock(m_mutex);
  DisconnectLocked();
}

void CSpectrometer::DisconnectLocked() {
  // Idle first: the acquisition thread stops reading, and a read it has pending ends with the
  // library's state call below.
  m_nState.store(DeviceState::Idle);
  ++m_nConnectionNumber;
  const SP_HANDLE handle = m_hDevice.load();
  SPSetState(handle, ToCode(DeviceState::Idle));
  m_sleep(kClosePause);
  if (handle != 0) SPClose(handle);
  m_nState.store(DeviceState::Idle);
  m_hDevice.store(0);
}

bool CSpectrometer::CheckPresent() {
  if (m_nDeviceId.load() == SIMULATED_DEVICE_ID) return true;

  bool noDeviceAtAll = false;
  {
    std::lock_guard lock(m_mutex);
    // Read again under the lock: a connect may have changed the device meanwhile.
    const int deviceId = m_nDeviceId.load();
    if (deviceId == SIMULATED_DEVICE_ID) return true;

    int ids[MAX_DEVICE_IDS] = {};
    int count = 0;
    const int listed = SPGetAllDevices(ids, &count);
    const int usable = listed <= 0 ? 0 : std::clamp(count, 0, MAX_DEVICE_IDS);
    if (usable > 0 && std::find(ids, ids + usable, deviceId) != ids + usable) return true;

    if (m_nState.load() == DeviceState::Connected) DisconnectLocked();
    SPSetState(m_hDevice.load(), ToCode(DeviceState::Idle));
    m_nState.store(DeviceState::Idle);
    noDeviceAtAll = usable == 0;
  }
  if (noDeviceAtAll) m_log.WriteRunLog(kLogLevel, platform::FormatW(kRemovedLine, kRemovedLineNumber));
  return false;
}

bool CSpectrometer::Configure(int integrationTimeUs, int triggerMode) {
  std::lock_guard lock(m_mutex);
  const SP_HANDLE handle = m_hDevice.load();
  if (handle == 0) return false;
  if (SPConfig(handle, integrationTimeUs, m_nBoxcar.load(), triggerMode) != kAccepted) return false;
  m_nIntegrationTime.store(integrationTimeUs);
  m_nTriggerMode.store(triggerMode);
  ++m_nSettingsNumber;
  return true;
}

bool CSpectrometer::SetBoxcar(int width) {
  std::lock_guard lock(m_mutex);
  const SP_HANDLE handle = m_hDevice.load();
  if (handle == 0) return false;
  if (SPConfig(handle, m_nIntegrationTime.load(), width, m_nTriggerMode.load()) != kAccepted) return false;
  m_nBoxcar.store(width);
  ++m_nSettingsNumber;
  return true;
}

void CSpectrometer::SetAverage(int scans) {
  // The same average again changes no spectrum.
  if (m_nAverage.exchange(scans) != scans) ++m_nSettingsNumber;
}

bool CSpectrometer::SetTriggerPulse(int highMs, int lowMs, int pulseCount, int flag) {
  // The library takes 16-bit times and an 8-bit count; anything else would arrive truncated.
  const auto isTime = [](int ms) { return ms >= kMinPulseMs && ms <= kMaxPulseMs; };
  if (!isTime(highMs) || !isTime(lowMs) || pulseCount < kMinPulseCount || pulseCount > kMaxPulseCount) return false;

  std::lock_guard lock(m_mutex);
  if (SPSetTriggerPulse(m_hDevice.load(), highMs, lowMs, pulseCount, flag) == 0) return false;
  m_nPulseHigh.store(highMs);
  m_nPulseLow.store(lowMs);
  m_nPulseCount.store(pulseCount);
  m_nPulseFlag.store(flag);
  return true;
}

bool CSpectrometer::ReadCalibration(std::span<double, 4> coefficients, std::wstring& date) const {
  char buffer[SP_TEXT_SIZE] = {};
  // The library leaves its outputs unchanged when it refuses.
  if (SPReadCalData(m_hDevice.load(), coefficients.data(), buffer) == 0) return false;
  date = TextOf(buffer);
  return true;
}

bool CSpectrometer::ReadDeviceInfo(SP_HANDLE handle, DeviceInfo& info, const CSpectrometer& connection) const {
  if (connection.GetState() == DeviceState::Idle || handle == 0) return false;

  if (!ReadText(SPGetDeviceModelName, handle, info.m_strModel)) return false;
  if (!ReadText(SPGetSN, handle, info.m_strSN)) return false;

  char date[SP_TEXT_SIZE] = {};
  double cal[4] = {};
  if (SPReadCalData(handle, cal, date) == 0) return false;
  std::copy(std::begin(cal), std::end(cal), info.m_adCal.begin());
  info.m_strCalDate = TextOf(date);

  if (!ReadText(SPGetFirmWareVer, handle, info.m_strFirmware)) return false;

  int ccd[3] = {};
  if (SPGetCCDInfo(handle, &ccd[0], &ccd[1], &ccd[2]) == 0) return false;
  std::copy(std::begin(ccd), std::end(ccd), info.m_anCcdInfo.begin());

  double start = 0.0;
  double end = 0.0;
  if (SPGetWaveLengthRange(handle, &start, &end) == 0) return false;
  info.m_dWaveStart = start;
  info.m_dWaveEnd = end;

  if (!ReadText(SPGetResolution, handle, info.m_strResolution)) return false;
  if (!ReadText(SPGetSlit, handle, info.m_strSlit)) return false;

  int minUs = 0;
  int maxUs = 0;
  if (SPGetIntegrateTimeRange(handle, &minUs, &maxUs) == kAccepted) {
    info.m_nMinIntegrationTime = minUs;
    info.m_nMaxIntegrationTime = maxUs;
  }

  info.m_wComProtocol = static_cast<std::uint16_t>(SPGetComProtocol(handle));

  if (!IsOldFirmware(info.m_strFirmware, info.m_wComProtocol)) {
    info.m_nIntensityScale = kNoFactor;
  } else {
    const bool isQlm = std::any_of(std::begin(kQlmModels), std::end(kQlmModels), [&](std::wstring_view model) {
      return info.m_strModel.find(model) != std::wstring::npos;
    });
    info.m_nIntensityScale = isQlm ? kOldQlmFactor : kOldFirmwareFactor;
  }

  info.m_nADBits = SPGetADDigits(handle);

  if (info.m_wComProtocol <= kOpticalTextsAboveProtocol) return true;
  if (!ReadText(SPGetGratting, handle, info.m_strGrating)) return false;
  if (!ReadText(SPGetLens, handle, info.m_strLens)) return false;
  return ReadText(SPGetFilter, handle, info.m_strFilter);
}

bool CSpectrometer::IsOldFirmware(std::wstring_view firmware, std::uint16_t protocol) const {
  if (protocol >= kNoFactorFromProtocol) return false;

  const size_t firstDot = firmware.find(L'.');
  const size_t secondDot = firstDot == std::wstring_view::npos ? firstDot : firmware.find(L'.', firstDot + 1);
  if (firstDot == 0 || secondDot == std::wstring_view::npos) {
    m_log.WriteRunLog(kLogLevel, platform::FormatW(kInvalidFirmwareLine, firmware));
    return true;
  }
  const int first = platform::LeadingInt(firmware);
  const int third = platform::LeadingInt(firmware.substr(secondDot + 1));
  return third < kFirmwareYear || (third == kFirmwareYear && first < kFirmwareMajor);
}

int CSpectrometer::ReadScan(std::span<double, SCAN_BUFFER_VALUES> buffer) const {
  const SP_HANDLE handle = m_hDevice.load();
  if (m_nState.load() != DeviceState::Connected || handle == 0) return 0;
  // No lock here: the read may last the whole integration time, and a close must be able to
  // end it (the library aborts a pending read when told idle or closed).
  const int answer = SPReadDoubleCCD(handle, buffer.data());
  const int count = static_cast<std::uint16_t>(answer);
  // Closed, or closed and connected to another device, while the read was pending.
  if (m_nState.load() != DeviceState::Connected || m_hDevice.load() != handle) return 0;
  return count;
}
