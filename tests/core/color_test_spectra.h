#pragma once

// Test spectra of the colour tests, built from their defining formulas on the colour grid.

#include <cmath>
#include <vector>

#include "core/cie_tables.h"
#include "core/color_grid.h"

namespace color_test {

inline std::vector<double> GridWavelengths() {
    std::vector<double> w;
    for (int i = 0; i < cie::kGridCount; ++i) {
        w.push_back(GridWavelengthNm(i));
    }
    return w;
}

// CIE illuminant A from its defining formula (relative, 100 at 560 nm).
inline double IlluminantA(double nm) {
    const double c = 1.435e7 / 2848.0;
    return 100.0 * std::pow(560.0 / nm, 5) * std::expm1(c / 560.0) / std::expm1(c / nm);
}

inline std::vector<double> IlluminantAOnGrid() {
    std::vector<double> v;
    for (int i = 0; i < cie::kGridCount; ++i) {
        v.push_back(IlluminantA(GridWavelengthNm(i)));
    }
    return v;
}

// CIE daylight of chromaticity x_D, from S0, S1 and S2.
inline std::vector<double> DaylightOnGrid(double xD) {
    const double yD = -3.0 * xD * xD + 2.87 * xD - 0.275;
    const double m = 0.0241 + 0.2562 * xD - 0.7341 * yD;
    const double m1 = (-1.3515 - 1.7703 * xD + 5.9114 * yD) / m;
    const double m2 = (0.0300 - 31.4424 * xD + 30.0717 * yD) / m;
    std::vector<double> v;
    for (int i = 0; i < cie::kGridCount; ++i) {
        v.push_back(cie::kDaylightS0[i] + m1 * cie::kDaylightS1[i] + m2 * cie::kDaylightS2[i]);
    }
    return v;
}

// The second radiation constant of the Planckian locus (CIE 15), m·K, and the one the colour
// rendering index builds its blackbody reference with.
inline constexpr double kLocusC2 = 1.4388e-2;
inline constexpr double kReferenceC2 = 1.438833e-2;

// The Planckian radiator at T (relative).
inline double Planck(double nm, double temperatureK, double c2 = kReferenceC2) {
    const double m = nm * 1e-9;
    return 1e-20 / (std::pow(m, 5) * std::expm1(c2 / (m * temperatureK)));
}

inline std::vector<double> PlanckOnGrid(double temperatureK, double c2 = kLocusC2) {
    std::vector<double> v;
    for (int i = 0; i < cie::kGridCount; ++i) {
        v.push_back(Planck(GridWavelengthNm(i), temperatureK, c2));
    }
    return v;
}

}  // namespace color_test
