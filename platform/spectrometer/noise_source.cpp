#include "platform/spectrometer/noise_source.h"

#include <cmath>
#include <numbers>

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

uint64_t CNoiseSource::NextBits()
{
    // xoshiro256**
    const uint64_t result = RotateLeft(m_state[1] * 5, 7) * 9;
    const uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 45);
    return result;
}

double CNoiseSource::NextUnit()
{
    constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;
    return (static_cast<double>(NextBits() >> 11) + 1.0) * kTwoToMinus53;
}

double CNoiseSource::NextGaussian()
{
    if (m_bHasSpare) {
        m_bHasSpare = false;
        return m_spare;
    }
    // Box-Muller: two independent normals from two uniforms.
    const double radius = std::sqrt(-2.0 * std::log(NextUnit()));
    const double angle = 2.0 * std::numbers::pi * NextUnit();
    m_spare = radius * std::sin(angle);
    m_bHasSpare = true;
    return radius * std::cos(angle);
}
