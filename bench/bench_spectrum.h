#pragma once

#include <cmath>
#include <random>
#include <vector>

// A noisy spectrum-like curve of `points` samples over 200..1100 nm with a few peaks, from a fixed
// seed, so every drawing benchmark draws the same curve.
inline void MakeBenchSpectrum(int points, std::vector<double>& wavelengths, std::vector<double>& counts)
{
    std::mt19937 generator(20240611u);
    std::normal_distribution<double> noise(0.0, 40.0);
    for (int i = 0; i < points; ++i) {
        const double nm = 200.0 + 900.0 * i / (points - 1);
        const double peaks = 30000.0 * std::exp(-std::pow((nm - 546.0) / 4.0, 2.0)) +
                             12000.0 * std::exp(-std::pow((nm - 436.0) / 6.0, 2.0)) +
                             8000.0 * std::exp(-std::pow((nm - 700.0) / 60.0, 2.0));
        wavelengths.push_back(nm);
        counts.push_back(1500.0 + peaks + noise(generator));
    }
}
