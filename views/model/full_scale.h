#pragma once

#include <optional>

// The Y range a spectrum view takes from the connected device's converter.

// The converter resolutions a device may report; anything else leaves the Y axis alone.
inline constexpr int kMinAdBits = 1;
inline constexpr int kMaxAdBits = 24;

// The full scale of a converter of `adBits` bits, rounded up to the next thousand counts above
// 2^bits: (floor(2^bits / 1000) + 1) * 1000. So 16 bits give 66000, 12 bits 5000, 8 bits 1000.
// None for a bit count outside kMinAdBits .. kMaxAdBits.
std::optional<double> DeviceFullScale(int adBits);

// The Y maximum the view sets: the device's full scale when it differs from the current maximum
// by more than one count; none otherwise (the axis, and a zoom made by the user, stay).
std::optional<double> FullScaleYMax(int adBits, double currentYMax);
