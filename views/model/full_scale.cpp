#include "views/model/full_scale.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t kRoundingCounts = 1000;
// A change of the full scale smaller than this keeps the Y axis as it is.
constexpr double kFullScaleTolerance = 1.0;

}  // namespace

std::optional<double> DeviceFullScale(int adBits) {
  if (adBits < kMinAdBits || adBits > kMaxAdBits) return std::nullopt;
  const std::int64_t levels = std::int64_t{1} << adBits;
  return static_cast<double>((levels / kRoundingCounts + 1) * kRoundingCounts);
}

std::optional<double> FullScaleYMax(int adBits, double currentYMax) {
  const std::optional<double> full = DeviceFullScale(adBits);
  if (!full || std::abs(*full - currentYMax) <= kFullScaleTolerance) return std::nullopt;
  return full;
}
