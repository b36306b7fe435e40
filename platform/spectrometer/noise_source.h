#pragma once

#include <array>
#include <cstdint>
#include <span>

// The SplitMix64 finalizer: spreads the bits of a 64-bit word over the whole word.
[[nodiscard]] uint64_t MixBits(uint64_t z);

// A seeded source of standard normal numbers for one scan. The stream depends only on the seed,
// the device and the scan number, so a scan's noise is the same whatever thread reads it and
// whatever other devices do. Not shared between threads.
class CNoiseSource final {
public:
    CNoiseSource(uint64_t seed, uint64_t deviceId, uint64_t scanIndex);

    // commands
    [[nodiscard]] double NextGaussian();
    // The next out.size() numbers of NextGaussian, in order, in one call.
    void FillGaussian(std::span<double> out);

private:
    [[nodiscard]] double DrawGaussian(std::array<uint64_t, 4>& state);
    [[nodiscard]] uint64_t NextBits();
    [[nodiscard]] double NextUnit();  // uniform in (0, 1]
    // A draw of `strip` at `u` that lies outside the strip's inner part: true with the number
    // when the point lies under the density (or in the tail), false when it is rejected.
    [[gnu::noinline]] bool FromEdgeOrTail(int strip, double u, double& value);

    std::array<uint64_t, 4> m_state{};
};
