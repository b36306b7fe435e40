/*
 * Computes blackbody radiance by the program's Planck formula and the blackbody peak by its Wien
 * rule.
 */
#include "platform/spectrometer/blackbody.h"

#include <cmath>

double PlanckRadiance(double temperatureK, double wavelengthNm)
{
    constexpr double kNmPerCm = 10'000'000.0;
    constexpr double kFirstConstant = 3.741844e-12;
    constexpr double kSecondConstant = 1.438833;
    constexpr double kBase = 2.71828;
    // The wavelength in cm, so 500 nm gives 5e-5.
    const double l = wavelengthNm / kNmPerCm;
    return (kFirstConstant / std::pow(l, 5.0)) / (std::pow(kBase, kSecondConstant / (l * temperatureK)) - 1.0);
}

// For example, 5800 K gives 2898 / 5800 * 1000, about 499.7 nm.
double WienPeakNm(double temperatureK) { return 2898.0 / temperatureK * 1000.0; }
