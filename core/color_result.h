#pragma once

// Every colour quantity of one spectrum, as CColorEngine::Compute fills it.
// A failed computation leaves every number 0 and m_bValid false; no field is ever NaN.

#include <array>

#include "core/cie_tables.h"

struct ColorResult {
    bool m_bValid = false;               // the computation succeeded
    double m_dx = 0.0;                   // CIE 1931 chromaticity x
    double m_dy = 0.0;                   // CIE 1931 chromaticity y
    double m_dz = 0.0;                   // CIE 1931 chromaticity z
    double m_dX = 0.0;                   // tristimulus X, raw sum / 10587.65 × 100
    double m_dY = 0.0;                   // tristimulus Y, scaled alike
    double m_dZ = 0.0;                   // tristimulus Z, scaled alike
    double m_du = 0.0;                   // CIE 1960 u
    double m_dv = 0.0;                   // CIE 1960 v
    double m_duPrime = 0.0;              // u' = u
    double m_dvPrime = 0.0;              // v' = 1.5 v
    double m_dwPrime = 0.0;              // w' = 1 - u' - v'
    double m_dDominantWavelength = 0.0;  // nm; the complementary wavelength when m_bComplementary
    double m_dPurity = 0.0;              // excitation purity, 0..1
    double m_dCct = 0.0;                 // correlated colour temperature, K
    double m_dRa = 0.0;                  // general colour rendering index (0 when not m_bCriValid)
    std::array<double, cie::kTestSampleCount> m_adR{};  // special indices R1..R14
    double m_dHunterL = 0.0;
    double m_dHunterA = 0.0;
    double m_dHunterB = 0.0;
    double m_dLStar = 0.0;               // CIE L*
    double m_dAStar = 0.0;               // CIE a*
    double m_dBStar = 0.0;               // CIE b*
    double m_dChroma = 0.0;              // C*
    double m_dHue = 0.0;                 // hue angle, radians
    double m_dYellowness = 0.0;          // yellowness index
    double m_dRedRatio = 0.0;            // share of the luminance sum from 600 nm up
    double m_dSdcm = 0.0;                // distance to the chosen MacAdam ellipse, in steps
    bool m_bComplementary = false;       // m_dDominantWavelength is a complementary wavelength
    bool m_bCriValid = false;            // m_dRa and m_adR hold a colour rendering result
};
