#include "core/single_precision_absorbance.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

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
constexpr std::uint32_t kSmallestNormalBits = 0x00800000u;
constexpr std::int32_t kInfinityBits = 0x7f800000;
// A subnormal float times 2^24 is a normal one, exactly.
constexpr std::uint32_t kSubnormalShift = 24;
constexpr float kSubnormalScale = 16777216.0f;

// ln c for c in [0.5, 2], as 2 atanh((c - 1) / (c + 1)) summed in long double, so that the table
// can be made by the compiler.
constexpr double Ln(double c) {
  const long double s = (static_cast<long double>(c) - 1.0L) / (static_cast<long double>(c) + 1.0L);
  const long double s2 = s * s;
  long double power = s;
  long double sum = 0.0L;
  for (int k = 1; k < 80; k += 2) {
    sum += power / k;
    power *= s2;
  }
  return static_cast<double>(2.0L * sum);
}

// For each of the 256 steps of the z range (2^15 bit patterns each): a point c inside the step,
// as 1 / c and ln c, so that |r| = |z / c - 1| stays below 1/256. The two steps beside z = 1 use
// c = 1 exactly, so that near 1 the series works on z - 1 without cancellation.
struct MantissaTable {
  std::array<double, kTableSize> inverse{};
  std::array<double, kTableSize> logarithm{};
};

constexpr MantissaTable MakeTable() {
  MantissaTable table;
  for (int i = 0; i < kTableSize; ++i) {
    const std::uint32_t first = kRangeStart + (static_cast<std::uint32_t>(i) << kStepShift);
    const double lo = std::bit_cast<float>(first);
    const double hi = std::bit_cast<float>(first + (1u << kStepShift));
    const double c = (lo == 1.0 || hi == 1.0) ? 1.0 : 0.5 * (lo + hi);
    table.inverse[static_cast<std::size_t>(i)] = 1.0 / c;
    table.logarithm[static_cast<std::size_t>(i)] = Ln(c);
  }
  return table;
}

// A constant the compiler knows cannot change: the loop below may read it while it writes the
// values, and still be vectorised.
constexpr MantissaTable kTable = MakeTable();

// -log10 of the float rounding of r, rounded to float, as a double; 0 when that float is not
// positive and finite. ln x = e ln 2 + ln c + ln(1 + r), the last by its series to r^5 / 5, all
// in double precision; the series' error stays below 3e-13 of the result next to z = 1 and below
// 3e-15 elsewhere, far below a float's 6e-8.
//
// Written without branches, and with the choices made by masks on the bit patterns, so that the
// compiler turns the loop into vector code at -O2: a condition on a float (or a select between
// two computed values) would keep the loop scalar, since the comparison may trap.
inline double NegativeLog10(double r) {
  const float ratio = static_cast<float>(r);
  const auto raw = std::bit_cast<std::int32_t>(ratio);
  // Positive and finite: zero, negative values, infinities and NaN have other bit patterns.
  const std::uint32_t keep = ((raw > 0) & (raw < kInfinityBits)) ? ~0u : 0u;
  // All ones for a subnormal ratio (the value for a non-positive one does not matter).
  const auto subnormal =
      static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(raw) - kSmallestNormalBits) >> 31);
  const std::uint32_t bits =
      (std::bit_cast<std::uint32_t>(ratio * kSubnormalScale) & subnormal) | (static_cast<std::uint32_t>(raw) & ~subnormal);

  const std::uint32_t offset = bits - kRangeStart;
  const std::uint32_t i = (offset >> kStepShift) % kTableSize;
  const int exponent = (static_cast<std::int32_t>(offset) >> kMantissaBits) - static_cast<int>(subnormal & kSubnormalShift);
  const double z = std::bit_cast<float>(bits - (offset & kExponentMask));
  const double q = z * kTable.inverse[i] - 1.0;
  const double q2 = q * q;
  // The terms in pairs, so that the steps do not wait on each other.
  const double series = q + q2 * (-0.5 + q * (1.0 / 3.0)) + (q2 * q2) * (-0.25 + q * 0.2);
  const auto log10 = static_cast<float>((exponent * kLn2 + kTable.logarithm[i] + series) * kInverseLn10);
  return static_cast<double>(std::bit_cast<float>(std::bit_cast<std::uint32_t>(-log10) & keep));
}

// The compiler's vector code takes whole groups of 8 values (two 16-byte or one 32-byte group of
// floats); at -O2 it vectorises only a loop without leftover iterations.
constexpr std::size_t kVectorGroup = 8;

}  // namespace

float FloatLog10(float x) {
  return -static_cast<float>(NegativeLog10(x));
}

// On x86-64 a second copy for processors with AVX2 is chosen at load time: the same operations
// (no fused multiply-add), so the results are the same to the bit, on twice the width. The
// choice runs while the program is being loaded, before ThreadSanitizer's runtime is up, where
// its instrumented chooser would crash: a build with ThreadSanitizer keeps the one copy. Clang 14
// names the chooser apart from the symbol its callers link against, so clang builds (the
// fuzzers') keep the one copy too.
#if defined(__SANITIZE_THREAD__)
#define LUMVIA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LUMVIA_THREAD_SANITIZER 1
#endif
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(LUMVIA_THREAD_SANITIZER)
__attribute__((target_clones("avx2", "default")))
#endif
void SinglePrecisionAbsorbance(std::span<double> ratios) {
  double* values = ratios.data();
  const std::size_t n = ratios.size();
  const std::size_t grouped = n - n % kVectorGroup;
  for (std::size_t i = 0; i < grouped; ++i) values[i] = NegativeLog10(values[i]);
  for (std::size_t i = grouped; i < n; ++i) values[i] = NegativeLog10(values[i]);
}
