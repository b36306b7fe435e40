#include "views/model/color_signal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

#include "core/cie_tables.h"

namespace {

// The noise needs this many pixels in the band (three second differences).
constexpr int kMinPixels = 5;
// The standard deviation of normal numbers per median of their absolute values.
constexpr double kDeviationPerMedianAbs = 1.482602218505602;
// A second difference of white noise has sqrt(6) times its deviation; of a moving average of w
// (w >= 2) readings only the four readings at the windows' edges remain, each divided by w.
double SecondDifferencePerNoise(int boxcar) {
  return boxcar <= 1 ? std::sqrt(6.0) : 2.0 / boxcar;
}
// Two readings rounded to whole counts differ by at least this much noise (each 1/12 count^2).
const double kRoundingNoiseCounts = std::sqrt(1.0 / 6.0);

}  // namespace

ColorSignalLevel MeasureColorSignal(std::span<const double> wavelengthsNm, std::span<const double> signalCounts,
                                    int boxcar) {
  const std::size_t n = std::min(wavelengthsNm.size(), signalCounts.size());
  std::vector<double> band;
  band.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    if (wavelengthsNm[i] >= cie::kGridStartNm && wavelengthsNm[i] <= cie::kGridEndNm) band.push_back(signalCounts[i]);
  ColorSignalLevel level;
  level.pixels = static_cast<int>(band.size());
  if (band.empty()) return level;
  level.meanCounts = std::accumulate(band.begin(), band.end(), 0.0) / static_cast<double>(band.size());
  if (!std::isfinite(level.meanCounts) || band.size() < 3) return level;

  std::vector<double> curvature(band.size() - 2);
  for (std::size_t i = 1; i + 1 < band.size(); ++i)
    curvature[i - 1] = std::abs(band[i - 1] - 2.0 * band[i] + band[i + 1]);
  const auto middle = curvature.begin() + static_cast<std::ptrdiff_t>(curvature.size() / 2);
  std::nth_element(curvature.begin(), middle, curvature.end());
  const double noise = kDeviationPerMedianAbs * *middle / SecondDifferencePerNoise(boxcar);
  level.noiseCounts = std::max(noise, kRoundingNoiseCounts);
  return level;
}

bool IsTooWeakForColor(const ColorSignalLevel& level) {
  if (level.pixels < kMinPixels) return false;
  const bool clear = std::isfinite(level.meanCounts) && level.meanCounts > 0.0 &&
                     level.meanCounts >= kColorSignalToNoise * level.noiseCounts;
  return !clear;
}
