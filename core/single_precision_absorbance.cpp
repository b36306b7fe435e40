#include "core/single_precision_absorbance.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kLn2 = 0.69314718055994530942;
constexpr double kInverseLn10 = 0.43429448190325182765;

constexpr int kTableBits = 8;
constexpr int kTableSize = 1 << kTableBits;
constexpr int kMantissaBits = 23;
constexpr int kStepShift = kMantissaBits - kTableBits;
constexpr std::uint32_t kExponentMask = 0xff800000u;  // sign and exponent bits
// x = 2^e * z with z in [0.6992, 1.3984): the bit pattern of z runs from this float upwards.
constexpr std::uint32_t kRangeStart = 0x3f330000u;

// For each of the 256 steps of the z range (2^15 bit patterns each): a point c inside the step,
// as 1 / c and ln c, so that |r| = |z / c - 1| stays below 1/256. The two steps beside z = 1 use
// c = 1 exactly, so that near 1 the series works on z - 1 without cancellation.
struct MantissaTable {
  std::array<double, kTableSize> inverse{};
  std::array<double, kTableSize> logarithm{};
  MantissaTable() {
    for (int i = 0; i < kTableSize; ++i) {
      const std::uint32_t first = kRangeStart + (static_cast<std::uint32_t>(i) << kStepShift);
      const double lo = std::bit_cast<float>(first);
      const double hi = std::bit_cast<float>(first + (1u << kStepShift));
      const double c = (lo == 1.0 || hi == 1.0) ? 1.0 : 0.5 * (lo + hi);
      inverse[i] = 1.0 / c;
      logarithm[i] = std::log(c);
    }
  }
};

const MantissaTable& Table() {
  static const MantissaTable table;
  return table;
}

// log10 of a positive normal float: ln x = e ln 2 + ln c + ln(1 + r), the last by its series to
// r^5 / 5, all in double precision. The series' error stays below 3e-13 of the result next to
// z = 1 and below 3e-15 elsewhere, far below a float's 6e-8. The terms are grouped in pairs so
// that the steps do not wait on each other.
inline float Log10OfNormal(float x, const MantissaTable& table) {
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t offset = bits - kRangeStart;
  const auto i = static_cast<int>((offset >> kStepShift) % kTableSize);
  const int exponent = static_cast<std::int32_t>(offset) >> kMantissaBits;  // arithmetic shift
  const double z = std::bit_cast<float>(bits - (offset & kExponentMask));
  const double r = z * table.inverse[i] - 1.0;
  const double r2 = r * r;
  const double series = r + r2 * (-0.5 + r * (1.0 / 3.0)) + (r2 * r2) * (-0.25 + r * 0.2);
  return static_cast<float>((exponent * kLn2 + table.logarithm[i] + series) * kInverseLn10);
}

inline float Log10(float x, const MantissaTable& table) {
  // Subnormal floats have no implicit leading bit; they are rare enough for the library.
  if (x < std::numeric_limits<float>::min()) return static_cast<float>(std::log10(static_cast<double>(x)));
  return Log10OfNormal(x, table);
}

}  // namespace

float FloatLog10(float x) {
  return Log10(x, Table());
}

void SinglePrecisionAbsorbance(std::span<double> ratios) {
  const MantissaTable& table = Table();
  for (double& value : ratios) {
    const double r = value;
    const auto ratio = static_cast<float>(r);
    if (!(r > 0.0) || !(ratio > 0.0f) || std::isinf(ratio)) {
      value = 0.0;
      continue;
    }
    value = -static_cast<double>(Log10(ratio, table));
  }
}
