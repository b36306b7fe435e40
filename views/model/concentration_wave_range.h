#pragma once

#include <optional>
#include <string>

class CSpectrometer;
struct ConcentrationSettings;

// The Beer-Lambert wavelength against the wavelength range of the connected device (the first
// and last pixel's wavelengths it reports). Platform-free.
struct WaveRange {
  double lo = 0.0;
  double hi = 0.0;
  bool Holds(double nm) const { return nm >= lo && nm <= hi; }
};

// None while no device is connected or its range is no range.
std::optional<WaveRange> DeviceWaveRange(const CSpectrometer& connection);

// What the Beer-Lambert page says when it refuses `nm`.
std::wstring ConcWaveRefusal(double nm, const WaveRange& range);

// The concentration view's standing line when the settings are the Beer-Lambert law's and their
// wavelength lies outside the range; empty otherwise (also when no range is known).
std::wstring ConcWaveRangeLine(const ConcentrationSettings& settings, const std::optional<WaveRange>& range);
