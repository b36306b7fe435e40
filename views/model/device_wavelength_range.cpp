/*
 * Builds the connected device's wavelength range from its info, then tests wavelengths against the
 * range and formats its ends with one decimal.
 */
#include "views/model/device_wavelength_range.h"

#include <cmath>

#include "core/device_info.h"
#include "platform/base/number_text.h"

namespace {

constexpr int kRangeDecimals = 1;

}  // namespace

bool DeviceWavelengthRange::Contains(double nm) const {
  // isfinite rejects NaN and infinities before the inclusive comparison with both ends.
  return std::isfinite(nm) && nm >= dStart && nm <= dEnd;
}

std::wstring DeviceWavelengthRange::StartText() const { return platform::FormatFixed(dStart, kRangeDecimals); }

std::wstring DeviceWavelengthRange::EndText() const { return platform::FormatFixed(dEnd, kRangeDecimals); }

std::optional<DeviceWavelengthRange> WavelengthRangeOf(const DeviceInfo& info, bool connected) {
  // The test is written as !(end > start), so an equal or reversed pair of ends gives no range.
  if (!connected || !std::isfinite(info.m_dWaveStart) || !std::isfinite(info.m_dWaveEnd) ||
      !(info.m_dWaveEnd > info.m_dWaveStart))
    return std::nullopt;
  return DeviceWavelengthRange{info.m_dWaveStart, info.m_dWaveEnd};
}
