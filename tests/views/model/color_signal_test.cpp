#include "views/model/color_signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

// A detector like the stand-in's: 2048 pixels from 200 to 1100 nm, about 910 of them from 380 to
// 780 nm. Dark noise of a reading less the background: 6 counts of read noise in each, about 8.7.
constexpr int kPixels = 2048;
constexpr double kDarkNoise = 8.7;

std::vector<double> Wavelengths() {
  std::vector<double> nm(kPixels);
  for (int i = 0; i < kPixels; ++i) nm[static_cast<std::size_t>(i)] = 200.0 + 900.0 * i / (kPixels - 1);
  return nm;
}

// Counts at each wavelength (no noise).
using Light = std::function<double(double nm)>;

// The counts of `light` with normal noise of `noise` counts per reading, then the device's boxcar:
// a centred moving average of `boxcar` pixels, over the pixels that exist at the ends.
std::vector<double> Reading(const Light& light, double noise, int boxcar, unsigned seed = 7) {
  const std::vector<double> nm = Wavelengths();
  std::mt19937_64 random(seed);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> counts(nm.size());
  for (std::size_t i = 0; i < nm.size(); ++i) counts[i] = light(nm[i]) + (noise > 0.0 ? noise * normal(random) : 0.0);
  if (boxcar <= 1) return counts;
  const int left = (boxcar - 1) / 2;
  const int right = boxcar - 1 - left;
  std::vector<double> smoothed(counts.size());
  for (int i = 0; i < kPixels; ++i) {
    const int from = std::max(0, i - left);
    const int to = std::min(kPixels - 1, i + right);
    double sum = 0.0;
    for (int j = from; j <= to; ++j) sum += counts[static_cast<std::size_t>(j)];
    smoothed[static_cast<std::size_t>(i)] = sum / (to - from + 1);
  }
  return smoothed;
}

ColorSignalLevel Level(const std::vector<double>& counts, int boxcar) {
  const std::vector<double> nm = Wavelengths();
  return MeasureColorSignal(nm, counts, boxcar);
}

double Dark(double) {
  return 0.0;
}
// A lamp-like light rising towards the red, as the cube of the wavelength, with a mean of
// `meanCounts` over the band.
Light Lamp(double meanCounts) {
  const auto shape = [](double nm) { return std::pow(nm / 780.0, 3.0); };
  double sum = 0.0;
  int pixels = 0;
  for (double nm : Wavelengths())
    if (nm >= 380.0 && nm <= 780.0) {
      sum += shape(nm);
      ++pixels;
    }
  const double scale = meanCounts / (sum / pixels);
  return [shape, scale](double nm) { return scale * shape(nm); };
}
// Narrow lines (three pixels wide) of `height` counts at a few wavelengths.
double Lines(double nm, double height) {
  double counts = 0.0;
  for (double line : {404.66, 435.83, 546.07, 576.96, 696.54, 763.51})
    counts += height * std::exp(-0.5 * std::pow((nm - line) / 0.6, 2.0));
  return counts;
}

}  // namespace

TEST(ColorSignal, TheNoiseOfOneReadingIsFoundWhateverTheBoxcarAndTheLight) {
  struct Case {
    const char* what;
    Light light;
    int boxcar;
    double tolerance;  // of the noise
  };
  const Case cases[] = {
      {"dark", Dark, 1, 0.1},
      {"dark, boxcar 2", Dark, 2, 0.1},
      {"dark, boxcar 9", Dark, 9, 0.1},
      {"dark, boxcar 200", Dark, 200, 0.1},
      {"a lamp of 300 counts", Lamp(300.0), 1, 0.1},
      {"a lamp of 300 counts, boxcar 9", Lamp(300.0), 9, 0.1},
      // The pixels beside the lines (a twentieth of the band) move the median a little.
      {"lines of 20000 counts", [](double nm) { return Lines(nm, 20000.0); }, 1, 0.2},
  };
  for (const Case& c : cases) {
    const ColorSignalLevel level = Level(Reading(c.light, kDarkNoise, c.boxcar), c.boxcar);
    EXPECT_NEAR(level.noiseCounts, kDarkNoise, c.tolerance * kDarkNoise) << c.what;
    EXPECT_NEAR(level.pixels, 910, 2) << c.what;
  }
}

TEST(ColorSignal, OnlyALightClearlyAboveTheNoiseOfItsPixelsGivesAColour) {
  struct Case {
    const char* what;
    Light light;
    double noise;
    int boxcar;
    bool tooWeak;
  };
  const Case cases[] = {
      {"dark", Dark, kDarkNoise, 1, true},
      // A boxcar smooths the noise, which must not turn it into light.
      {"dark, boxcar 9", Dark, kDarkNoise, 9, true},
      {"dark, boxcar 1000", Dark, kDarkNoise, 1000, true},
      {"dark without noise", Dark, 0.0, 1, true},
      {"the lamp at 5 times the noise", Lamp(5.0 * kDarkNoise), kDarkNoise, 1, false},
      {"the lamp at 5 times the noise, boxcar 9", Lamp(5.0 * kDarkNoise), kDarkNoise, 9, false},
      {"the lamp at 1.5 times the noise", Lamp(1.5 * kDarkNoise), kDarkNoise, 1, true},
      // The smoothing does not let a light below the rule through either.
      {"the lamp at 1.5 times the noise, boxcar 50", Lamp(1.5 * kDarkNoise), kDarkNoise, 50, true},
      {"less than the background (it was taken in the light)", [](double) { return -100.0; }, kDarkNoise, 1, true},
      {"light only beyond 780 nm", [](double nm) { return nm > 800.0 ? 5000.0 : 0.0; }, kDarkNoise, 1, true},
      {"narrow lines on dark noise", [](double nm) { return Lines(nm, 2000.0); }, kDarkNoise, 1, false},
      // Without noise the estimate rests on the rounding of whole counts, 0.41 count.
      {"2 counts without noise", [](double) { return 2.0; }, 0.0, 1, false},
      {"1 count without noise", [](double) { return 1.0; }, 0.0, 1, true},
  };
  for (const Case& c : cases) {
    const ColorSignalLevel level = Level(Reading(c.light, c.noise, c.boxcar), c.boxcar);
    EXPECT_EQ(IsTooWeakForColor(level), c.tooWeak)
        << c.what << ": mean " << level.meanCounts << ", noise " << level.noiseCounts;
  }
}

TEST(ColorSignal, DescendingWavelengthsAndTheBandsEdgesAreJudgedAlike) {
  std::vector<double> nm = Wavelengths();
  std::vector<double> counts = Reading(Lamp(50.0), kDarkNoise, 1);
  const ColorSignalLevel ascending = MeasureColorSignal(nm, counts, 1);
  std::reverse(nm.begin(), nm.end());
  std::reverse(counts.begin(), counts.end());
  const ColorSignalLevel descending = MeasureColorSignal(nm, counts, 1);
  EXPECT_EQ(descending.pixels, ascending.pixels);
  EXPECT_NEAR(descending.meanCounts, ascending.meanCounts, 1e-9);
  EXPECT_DOUBLE_EQ(descending.noiseCounts, ascending.noiseCounts);

  // 380 and 780 nm themselves belong to the band; the shorter array sets the length.
  const std::vector<double> edges = {379.9, 380.0, 500.0, 600.0, 700.0, 780.0, 780.1};
  const std::vector<double> values = {1000.0, 10.0, 10.0, 10.0, 10.0, 10.0, 1000.0, 5.0};
  const ColorSignalLevel level = MeasureColorSignal(edges, values, 1);
  EXPECT_EQ(level.pixels, 5);
  EXPECT_DOUBLE_EQ(level.meanCounts, 10.0);
  EXPECT_FALSE(IsTooWeakForColor(level));
}

TEST(ColorSignal, WhatCannotBeJudgedIsLeftToTheEngineAndWhatIsNotANumberGivesNoColour) {
  // No pixel in the band (an empty spectrum, a device beyond it), or too few to find the noise.
  EXPECT_FALSE(IsTooWeakForColor(MeasureColorSignal({}, {}, 1)));
  const std::vector<double> far = {900.0, 901.0, 902.0, 903.0, 904.0};
  EXPECT_FALSE(IsTooWeakForColor(MeasureColorSignal(far, std::vector<double>(5, 0.0), 1)));
  const std::vector<double> four = {400.0, 401.0, 402.0, 403.0};
  EXPECT_FALSE(IsTooWeakForColor(MeasureColorSignal(four, std::vector<double>(4, 0.0), 1)));

  std::vector<double> counts = Reading(Lamp(500.0), kDarkNoise, 1);
  counts[1000] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(IsTooWeakForColor(Level(counts, 1)));
  counts[1000] = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(IsTooWeakForColor(Level(counts, 1)));
}
