#pragma once

#include <optional>
#include <string>

struct DeviceInfo;

// The wavelengths the connected spectrometer covers, from its first to its last pixel, which a
// measurement's wavelength settings (the power band, the Raman incident wavelength) must lie in.
// Platform-free.
struct DeviceWavelengthRange {
  double dStart = 0.0;  // nm
  double dEnd = 0.0;    // nm

  // Whether `nm` lies within the range, its ends included (a value that is no finite number never).
  bool Contains(double nm) const;
  // The range as the notes name it: "%.1f" to "%.1f".
  std::wstring StartText() const;
  std::wstring EndText() const;
};

// The range of a connected device; none without a connection or when the device gives no range
// (nothing to check against then).
std::optional<DeviceWavelengthRange> WavelengthRangeOf(const DeviceInfo& info, bool connected);
