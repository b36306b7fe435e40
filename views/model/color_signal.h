#pragma once

#include <span>

// Whether the light in front of the device carries a colour the colour view may show.
//
// The colour engine samples the spectrum at 81 wavelengths from 380 to 780 nm, one pixel each, so
// a colour means something only when those pixels hold light and not just noise. The judgement is
// made on the background-subtracted counts, before any calibration factor, so it is the same for
// every colour source: the mean of those counts over the pixels from 380 to 780 nm must be at least
// kColorSignalToNoise times the noise of one pixel's reading. In the dark that mean is the noise
// averaged over some hundreds of pixels, a few hundredths of the noise of one pixel, so dark noise
// never reaches the rule. The rule asks for light at the pixels the engine samples, not merely in
// their sum: at that level the standard lamp, calibrated as the relative sources calibrate it,
// still has its x and y moved by a few hundredths by the noise of one scan.
//
// The noise of one pixel is estimated from the same counts, so it holds whatever the scans to
// average, the background's own averaging and the light's shot noise make of it: from the median
// absolute second difference of neighbouring pixels, which a smooth spectrum hardly changes and a
// few narrow lines or hot pixels do not move. A boxcar (a centred moving average of `boxcar`
// pixels, applied by the device) shrinks that difference to 2 / boxcar of the noise of one reading,
// where unsmoothed white noise gives sqrt(6) of it; the estimate undoes that, so the boxcar neither
// makes dark noise look like light nor a dim light look like noise. It is never taken below the
// rounding of the two readings to whole counts.
//
// Platform-free.

// A pixel's mean counts above its noise from which a colour is shown.
inline constexpr double kColorSignalToNoise = 3.0;

struct ColorSignalLevel {
  int pixels = 0;            // pixels from 380 to 780 nm
  double meanCounts = 0.0;   // their mean background-subtracted counts
  double noiseCounts = 0.0;  // the noise (standard deviation) of one pixel's reading, before the boxcar
};

// The level of `signalCounts` (the background-subtracted counts at `wavelengthsNm`, which ascend or
// descend; the shorter array sets the length) taken with the device's `boxcar` width (below 1
// counts as 1).
ColorSignalLevel MeasureColorSignal(std::span<const double> wavelengthsNm, std::span<const double> signalCounts,
                                    int boxcar);

// Whether the level is too weak to give a colour: the band holds enough pixels to estimate the
// noise from, and their mean is below kColorSignalToNoise times the noise or is not finite. A
// spectrum without those pixels is not judged here (an empty one is the colour engine's error).
bool IsTooWeakForColor(const ColorSignalLevel& level);
