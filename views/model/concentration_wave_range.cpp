/*
 * Checks the Beer-Lambert wavelength against the connected device's wavelength span and builds the
 * resource-string messages for a refused or out-of-range wavelength. DeviceWaveRange supplies the
 * range that both message builders take.
 */
#include "views/model/concentration_wave_range.h"

#include <cmath>

#include "core/concentration_settings.h"
#include "core/spectrometer.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

namespace {

// "%g" writes the wavelength without trailing zeros, so 532 reads "532".
std::wstring Wavelength(double nm) {
  return platform::FormatW(L"%g", nm);
}
// Range ends always get two fixed decimals.
std::wstring RangeEnd(double nm) {
  return platform::FormatW(L"%.2f", nm);
}

}  // namespace

std::optional<WaveRange> DeviceWaveRange(const CSpectrometer& connection) {
  if (!connection.IsConnected()) return std::nullopt;
  const DeviceInfo& info = connection.GetInfo();
  // An end that is NaN or infinite fails the isfinite check, and equal or reversed ends fail the
  // strict comparison, so no empty range is returned.
  if (!std::isfinite(info.m_dWaveStart) || !std::isfinite(info.m_dWaveEnd) || !(info.m_dWaveStart < info.m_dWaveEnd))
    return std::nullopt;
  return WaveRange{info.m_dWaveStart, info.m_dWaveEnd};
}

std::wstring ConcWaveRefusal(double nm, const WaveRange& range) {
  return platform::FormatW(LoadResString(IDS_CONC_WAVE_OUT_OF_RANGE), Wavelength(nm), RangeEnd(range.lo),
                           RangeEnd(range.hi));
}

std::wstring ConcWaveRangeLine(const ConcentrationSettings& settings, const std::optional<WaveRange>& range) {
  // Returns an empty line when the direct setting is off, when no range is known, or when the
  // range holds the wavelength.
  if (!settings.m_bDirect || !range || range->Holds(settings.m_dWave)) return {};
  return platform::FormatW(LoadResString(IDS_CONC_VIEW_WAVE_OUT_OF_RANGE), Wavelength(settings.m_dWave),
                           RangeEnd(range->lo), RangeEnd(range->hi));
}
