#include "platform/spectrometer/noise_source.h"

#include <cmath>

uint64_t MixBits(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

namespace {

uint64_t SplitMix(uint64_t& x) { return MixBits(x += 0x9E3779B97F4A7C15ULL); }

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

CNoiseSource::CNoiseSource(uint64_t seed, uint64_t deviceId, uint64_t scanIndex)
{
    uint64_t mix = seed;
    mix = SplitMix(mix) ^ deviceId;
    mix = SplitMix(mix) ^ scanIndex;
    for (uint64_t& word : m_state)
        word = SplitMix(mix);
}

namespace {

// xoshiro256** on a state of four words.
[[gnu::always_inline]] inline uint64_t NextBitsOf(std::array<uint64_t, 4>& state)
{
    const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

}  // namespace

uint64_t CNoiseSource::NextBits() { return NextBitsOf(m_state); }

double CNoiseSource::NextUnit()
{
    constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;
    return (static_cast<double>(NextBits() >> 11) + 1.0) * kTwoToMinus53;
}

namespace {

// The ziggurat of the standard normal density f(x) = exp(-x^2 / 2): 128 strips of equal area V,
// the lowest a rectangle of height f(R) that takes the tail beyond R as well.
constexpr int kStrips = 128;
constexpr double kTailStart = 3.442619855899;         // R
constexpr double kStripArea = 9.91256303526217e-3;    // V

struct ZigguratTables {
    // Right edges: x[0] = V / f(R) (the lowest strip as one rectangle), x[1] = R, falling to
    // x[kStrips] = 0 at the top.
    std::array<double, kStrips + 1> x{};
    // x[i + 1] / x[i]: the part of strip i that lies wholly under the density.
    std::array<double, kStrips> inner{};
    // f(x[i]): the density at each right edge, 1 at the top.
    std::array<double, kStrips + 1> f{};
};

ZigguratTables MakeTables()
{
    ZigguratTables t;
    double f = std::exp(-0.5 * kTailStart * kTailStart);
    t.x[0] = kStripArea / f;
    t.x[1] = kTailStart;
    for (int i = 2; i < kStrips; ++i) {
        t.x[i] = std::sqrt(-2.0 * std::log(kStripArea / t.x[i - 1] + f));
        f = std::exp(-0.5 * t.x[i] * t.x[i]);
    }
    t.x[kStrips] = 0.0;
    for (int i = 0; i < kStrips; ++i)
        t.inner[i] = t.x[i + 1] / t.x[i];
    for (int i = 0; i <= kStrips; ++i)
        t.f[i] = std::exp(-0.5 * t.x[i] * t.x[i]);
    return t;
}

// Made when the library is loaded, before any scan, so that a draw needs no check of it.
const ZigguratTables kTables = MakeTables();

}  // namespace

// Marsaglia and Tsang's ziggurat: one random word picks a strip (its low 7 bits) and a point
// across it (its high 53 bits); nearly always the point lies under the density and is the number.
// The rest is rejection sampling, so the distribution is exactly the normal one. The generator's
// state is a copy of the source's own (in registers, not memory, while numbers are drawn in a
// row), handed back to it only around the rare edge or tail draw.
[[gnu::always_inline]] inline double CNoiseSource::DrawGaussian(std::array<uint64_t, 4>& state)
{
    constexpr double kTwoToMinus52 = 1.0 / 4503599627370496.0;
    for (;;) {
        const uint64_t bits = NextBitsOf(state);
        const int strip = static_cast<int>(bits & (kStrips - 1));
        const double u = static_cast<double>(bits >> 11) * kTwoToMinus52 - 1.0;  // uniform in [-1, 1)
        if (std::fabs(u) < kTables.inner[strip])
            return u * kTables.x[strip];
        m_state = state;
        double value = 0.0;
        const bool isDrawn = FromEdgeOrTail(strip, u, value);
        state = m_state;
        if (isDrawn)
            return value;
    }
}

double CNoiseSource::NextGaussian()
{
    std::array<uint64_t, 4> state = m_state;
    const double value = DrawGaussian(state);
    m_state = state;
    return value;
}

void CNoiseSource::FillGaussian(std::span<double> out)
{
    std::array<uint64_t, 4> state = m_state;
    for (double& value : out)
        value = DrawGaussian(state);
    m_state = state;
}

bool CNoiseSource::FromEdgeOrTail(int strip, double u, double& value)
{
    if (strip == 0) {
        // Beyond R: Marsaglia's tail method.
        double x = 0.0;
        double y = 0.0;
        do {
            x = std::log(NextUnit()) / kTailStart;
            y = std::log(NextUnit());
        } while (-2.0 * y < x * x);
        value = u < 0.0 ? x - kTailStart : kTailStart - x;
        return true;
    }
    // The wedge between the strip's edge and the density: a point drawn evenly between the
    // strip's lower and upper density is under the density at x.
    const ZigguratTables& t = kTables;
    const double x = u * t.x[strip];
    value = x;
    return t.f[strip + 1] + NextUnit() * (t.f[strip] - t.f[strip + 1]) < std::exp(-0.5 * x * x);
}
