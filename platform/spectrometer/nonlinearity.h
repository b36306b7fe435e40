#pragma once

#include <array>

// The detector's response above kNonlinearThreshold counts is compressed. The device reports six
// coefficients c0..c5 with which the program restores the true counts:
// true = y + (c0 + c1 y + c2 y^2 + c3 y^3 + c4 y^4 + c5 y^5) for every reading y >= threshold.
// The device's compression is defined as the exact inverse of that correction.
inline constexpr double kNonlinearThreshold = 40000.0;

[[nodiscard]] const std::array<double, 6>& NonlinearCoefficients();

// The correction term c0 + c1 y + ... + c5 y^5, evaluated as the program evaluates it.
[[nodiscard]] double NonlinearCorrection(double reading);

// The reading y >= threshold whose corrected value is trueCounts; trueCounts itself below it.
[[nodiscard]] double CompressCounts(double trueCounts);
