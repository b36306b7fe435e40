/*
 * Evaluates and fits the cubic wavelength calibration. FromEnds builds the coefficients from the
 * two end wavelengths plus the curvature terms, and At and SlopeAt evaluate the curve and its
 * derivative in Horner form. IsValidFor checks that the curve rises strictly over every pixel,
 * which NearestPixel's bisection relies on.
 */
#include "platform/spectrometer/wavelength_polynomial.h"

#include <cmath>

WavelengthPolynomial WavelengthPolynomial::FromEnds(int pixels, double startNm, double endNm,
                                                    double quadraticNm, double cubicNm)
{
    const double n = pixels;
    WavelengthPolynomial poly;
    poly.c[2] = quadraticNm / (n * n);
    poly.c[3] = cubicNm / (n * n * n);
    // Solve C0 and C1 from the two ends.
    const double curvedEnd = poly.c[2] * n * n + poly.c[3] * n * n * n;
    const double curvedStart = poly.c[2] + poly.c[3];
    // For example, with 101 pixels, 400 to 600 nm and no curvature, C1 = 200 / 100 = 2 and C0 =
    // 400 - 2 = 398, so At(1) = 400 and At(101) = 600.
    poly.c[1] = ((endNm - curvedEnd) - (startNm - curvedStart)) / (n - 1.0);
    poly.c[0] = startNm - curvedStart - poly.c[1];
    return poly;
}

double WavelengthPolynomial::At(double pixel) const
{
    return c[0] + pixel * (c[1] + pixel * (c[2] + pixel * c[3]));
}

double WavelengthPolynomial::SlopeAt(double pixel) const
{
    return c[1] + pixel * (2.0 * c[2] + pixel * 3.0 * c[3]);
}

bool WavelengthPolynomial::IsValidFor(int pixels) const
{
    for (const double value : c)
        if (!std::isfinite(value))
            return false;
    double previous = At(1);
    if (!std::isfinite(previous))
        return false;
    for (int p = 2; p <= pixels; ++p) {
        const double current = At(p);
        // A flat step fails here just as a falling one does.
        if (!std::isfinite(current) || !(current > previous))
            return false;
        previous = current;
    }
    return true;
}

int WavelengthPolynomial::NearestPixel(double wavelengthNm, int pixels) const
{
    if (pixels < 1)
        return 0;
    if (!(wavelengthNm > At(1)))
        return 1;
    if (!(wavelengthNm < At(pixels)))
        return pixels;
    // Bisection for the last pixel at or below the wavelength, then the nearer of it and the next.
    int lo = 1;
    int hi = pixels;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (At(mid) <= wavelengthNm)
            lo = mid;
        else
            hi = mid;
    }
    // A tie goes to the lower pixel.
    return (wavelengthNm - At(lo)) <= (At(hi) - wavelengthNm) ? lo : hi;
}
