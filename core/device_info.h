#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>

// The state of a device connection or of a device-list entry. The code is also the second
// argument of the device library's state call (SPSetState).
enum class DeviceState : int {
  Idle = 1,
  Connected = 2,
};

constexpr int ToCode(DeviceState state) {
  return static_cast<int>(state);
}

// How a scan is started: the fourth argument of SPConfig. Only TriggerOutput also sends the
// trigger-pulse settings. The control panel lists them in the order Normal, Software,
// Synchronization, ExternalHardware, TriggerOutput.
enum class TriggerMode : int {
  Normal = 17,
  Software = 18,
  ExternalHardware = 19,
  Synchronization = 20,
  TriggerOutput = 21,
};

constexpr int ToCode(TriggerMode mode) {
  return static_cast<int>(mode);
}

// One device's description, as read from the device library by CSpectrometer::ReadDeviceInfo:
// the connection's own record and one entry of the device manager's list. A plain record; copying
// copies every field. Strings are empty and numbers 0 in a new record, except the state (idle) and
// the intensity factor (1, so that a record whose read stopped early never scales spectra to 0).
//
// The texts come from the device with every control character removed, except a trailing CR LF
// (or a lone trailing CR or LF) that some devices append to their serial number.
struct DeviceInfo {
  int m_nId = 0;                             // device id
  std::wstring m_strSN;                      // serial number
  std::wstring m_strModel;                   // model name
  std::array<double, 4> m_adCal{};           // wavelength-calibration coefficients C0..C3
  std::wstring m_strFirmware;                // three numbers separated by dots, e.g. "2.1.2021"
  std::wstring m_strCalDate;                 // date of the wavelength calibration
  double m_dWaveEnd = 0.0;                   // nm, wavelength of the last pixel
  double m_dWaveStart = 0.0;                 // nm, wavelength of the first pixel
  std::wstring m_strResolution;              // "label:value", e.g. "Resolution: 1.5 nm"
  std::wstring m_strSlit;                    // "label:value"
  std::wstring m_strGrating;                 // read only when m_wComProtocol is above 257
  std::wstring m_strLens;                    // read only when m_wComProtocol is above 257
  std::wstring m_strFilter;                  // read only when m_wComProtocol is above 257
  std::array<int, 3> m_anCcdInfo{};          // detector figures; pixel count = first - second
  int m_nMinIntegrationTime = 0;             // us
  int m_nMaxIntegrationTime = 0;             // us
  std::uint16_t m_wComProtocol = 0;          // communication-protocol version (thresholds 2, 257, 258)
  int m_nADBits = 0;                         // ADC resolution in bits
  DeviceState m_nState = DeviceState::Idle;  // state of a list entry
  int m_nIntensityScale = 1;                 // 1, 3 or 5: the factor that old firmware divides its counts by

  // The detector's pixel count, first minus second detector figure (limited to the range of int,
  // since both come from the device).
  int PixelCount() const {
    const long long pixels = static_cast<long long>(m_anCcdInfo[0]) - m_anCcdInfo[1];
    return static_cast<int>(std::clamp<long long>(pixels, INT_MIN, INT_MAX));
  }
};
