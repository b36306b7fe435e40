/*
 * Maps an arbitrary sampled spectrum onto the fixed colour grid by nearest-sample lookup, with no
 * interpolation. SampleOnGrid calls NearestSampleIndex once per grid wavelength.
 */
#include "core/color_grid.h"

#include <cmath>
#include <cstddef>

int NearestSampleIndex(std::span<const double> wavelengthsNm, double wavelengthNm) {
    if (wavelengthsNm.empty()) {
        return -1;
    }
    std::size_t lo = 0;
    std::size_t hi = wavelengthsNm.size() - 1;
    // The direction is judged from the two end samples only.
    const bool ascending = wavelengthsNm[hi] >= wavelengthsNm[lo];
    // The wanted wavelength stays between lo and hi, and the loop stops when they are adjacent.
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const double w = wavelengthsNm[mid];
        if (w == wavelengthNm) {
            return static_cast<int>(mid);
        }
        // Move the lower bound when the wanted wavelength lies beyond mid in index order.
        if ((w < wavelengthNm) == ascending) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    if (wavelengthsNm[lo] == wavelengthNm) {
        return static_cast<int>(lo);
    }
    // For ascending 400, 405, 410 and a wanted 402, lo ends at 0 and hi at 1. The distances are 2
    // and 3, so index 0 is returned.
    const double dLo = std::fabs(wavelengthsNm[lo] - wavelengthNm);
    const double dHi = std::fabs(wavelengthsNm[hi] - wavelengthNm);
    return static_cast<int>(dLo < dHi ? lo : hi);
}

std::optional<GridSpectrum> SampleOnGrid(std::span<const double> wavelengthsNm,
                                         std::span<const double> values) {
    if (wavelengthsNm.empty() || wavelengthsNm.size() != values.size()) {
        return std::nullopt;
    }
    GridSpectrum grid{};
    for (int i = 0; i < cie::kGridCount; ++i) {
        const int nearest = NearestSampleIndex(wavelengthsNm, GridWavelengthNm(i));
        // nearest is never -1 here, since an empty array was refused above.
        grid[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(nearest)];
    }
    return grid;
}
