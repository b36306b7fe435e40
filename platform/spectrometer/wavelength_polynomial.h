#pragma once

#include <array>

// The wavelength calibration of a detector: lambda(p) = C0 + C1 p + C2 p^2 + C3 p^3 in nm, for
// pixel numbers p counted from 1. A plain value type.
struct WavelengthPolynomial {
    std::array<double, 4> c{};

    // The polynomial whose ends are lambda(1) = startNm and lambda(pixels) = endNm, with the given
    // quadratic and cubic terms expressed over the normalised pixel x = p / pixels (in nm).
    [[nodiscard]] static WavelengthPolynomial FromEnds(int pixels, double startNm, double endNm,
                                                       double quadraticNm, double cubicNm);

    [[nodiscard]] double At(double pixel) const;
    // d lambda / d p: the width of a pixel in nm.
    [[nodiscard]] double SlopeAt(double pixel) const;
    // Every coefficient finite and lambda(p) strictly increasing over 1..pixels.
    [[nodiscard]] bool IsValidFor(int pixels) const;
    // The pixel number in 1..pixels whose wavelength is nearest (ends clamped); needs IsValidFor.
    [[nodiscard]] int NearestPixel(double wavelengthNm, int pixels) const;
};
