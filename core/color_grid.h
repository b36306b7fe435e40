#pragma once

// Sampling a measured spectrum onto the colour grid (380..780 nm, 5 nm).
//
// The colour engine never interpolates a spectrum: each grid wavelength takes the value of the
// sample nearest to it. Pure functions; safe from any thread.

#include <optional>
#include <span>

#include "core/cie_tables.h"

// A spectrum on the colour grid, one value per grid wavelength.
using GridSpectrum = cie::GridTable;

// The wavelength of grid point i, in nm.
constexpr double GridWavelengthNm(int i) {
    return cie::kGridStartNm + cie::kGridStepNm * i;
}

// The index of the sample whose wavelength is nearest wavelengthNm, by bisection over
// wavelengthsNm, which may run ascending or descending. An exact match wins at once; between
// two neighbours the nearer one wins, the higher index on a tie. -1 for an empty array.
[[nodiscard]] int NearestSampleIndex(std::span<const double> wavelengthsNm, double wavelengthNm);

// The spectrum's value at every grid wavelength, each from its nearest sample. Nothing when the
// spectrum is empty or its two arrays differ in length.
[[nodiscard]] std::optional<GridSpectrum> SampleOnGrid(std::span<const double> wavelengthsNm,
                                                       std::span<const double> values);
