/*
 * Turns one spectrum into a filled ColorResult by a fixed chain of steps. The samples are put on
 * the colour grid, and the calculator's normalised tristimulus values are turned back into raw
 * sums. From those come the chromaticity and the u, v coordinates, then the calculator's dominant
 * wavelength, CCT, colour rendering and SDCM. L*a*b*, Hunter, u'v', yellowness and the red ratio
 * are worked out locally. Every early exit and the final finiteness check go through Fail, so a
 * caller sees one handler call and a default result.
 */
#include "core/color_engine.h"

#include <cmath>
#include <cstddef>

namespace {

// The reported tristimulus values are the raw sums divided by this and multiplied by 100.
constexpr double kTristimulusScale = 10587.65;
constexpr double kPercent = 100.0;
// The red ratio counts the grid wavelengths from this one up.
constexpr double kRedFromNm = 600.0;

// A single NaN or infinity in any scalar field or in any special rendering index rejects the whole
// result.
bool AllFinite(const ColorResult& r) {
    const double values[] = {
        r.m_dx, r.m_dy, r.m_dz, r.m_dX, r.m_dY, r.m_dZ, r.m_du, r.m_dv, r.m_duPrime, r.m_dvPrime,
        r.m_dwPrime, r.m_dDominantWavelength, r.m_dPurity, r.m_dCct, r.m_dRa, r.m_dHunterL,
        r.m_dHunterA, r.m_dHunterB, r.m_dLStar, r.m_dAStar, r.m_dBStar, r.m_dChroma, r.m_dHue,
        r.m_dYellowness, r.m_dRedRatio, r.m_dSdcm,
    };
    for (const double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    for (const double v : r.m_adR) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The handler is optional; the returned default-constructed result is the same for every error
// code.
ColorResult CColorEngine::Fail(ColorError error) const {
    if (m_onError) {
        m_onError(error);
    }
    return ColorResult{};
}

ColorResult CColorEngine::Compute(std::span<const double> values, std::span<const double> wavelengthsNm) {
    if (values.size() != wavelengthsNm.size()) {
        return Fail(ColorError::SizeMismatch);
    }
    // The lengths already match here, so a missing grid can only mean an empty spectrum.
    const auto grid = SampleOnGrid(wavelengthsNm, values);
    if (!grid) {
        return Fail(ColorError::NoSample);
    }
    const CColorCalculator& calc = m_calculator;
    // A k of -1 asks for normalisation to Y = 100, and dividing by the returned k undoes it. For
    // example, a raw Y sum of 5293.825 gives 5293.825 / 10587.65 * 100 = 50.
    const auto normalised = calc.GridTristimulus(*grid, -1.0);
    if (!normalised) {
        return Fail(ColorError::NoSignal);
    }

    ColorResult r;
    // Raw sums (the normalised values divided by k), reported per 10587.65 in percent.
    const double k = normalised->m_dK;
    const double x = normalised->m_dX / k / kTristimulusScale * kPercent;
    const double y = normalised->m_dY / k / kTristimulusScale * kPercent;
    const double z = normalised->m_dZ / k / kTristimulusScale * kPercent;
    const double sum = x + y + z;
    const double uvDenominator = x + 15.0 * y + 3.0 * z;
    // The negated comparisons also reject NaN sums.
    if (!(sum > 0.0) || !(uvDenominator > 0.0)) {
        return Fail(ColorError::NoSignal);
    }
    r.m_dX = x;
    r.m_dY = y;
    r.m_dZ = z;
    r.m_dx = x / sum;
    r.m_dy = y / sum;
    r.m_dz = z / sum;
    r.m_du = 4.0 * x / uvDenominator;
    r.m_dv = 6.0 * y / uvDenominator;

    // When no locus point fits, these three fields keep the values r was constructed with.
    if (const auto dominant = calc.DominantWavelength(r.m_dx, r.m_dy)) {
        r.m_dDominantWavelength = dominant->m_dWavelength;
        r.m_dPurity = dominant->m_dPurity;
        r.m_bComplementary = dominant->m_bComplementary;
    }

    // The temperature must come first, because the rendering reference is built for it.
    r.m_dCct = calc.CorrelatedColorTemperature(r.m_du, r.m_dv);
    // This call uses the mutable calculator because ColorRenderingIndex rebuilds its reference
    // spectrum, and it takes the original samples rather than the grid. Its failure only clears
    // m_bCriValid and does not fail Compute.
    r.m_bCriValid = m_calculator.ColorRenderingIndex(values, wavelengthsNm, r.m_dCct, r.m_adR, r.m_dRa);

    // CIE L*a*b* against the current white point, with plain cube roots.
    const WhitePoint& white = calc.White();
    const double fx = std::cbrt(x / white.m_dX);
    const double fy = std::cbrt(y / white.m_dY);
    const double fz = std::cbrt(z / white.m_dZ);
    r.m_dLStar = 116.0 * fy - 16.0;
    r.m_dAStar = 500.0 * (fx - fy);
    r.m_dBStar = 200.0 * (fy - fz);

    const double rootY = std::sqrt(y);
    r.m_dHunterL = 10.0 * rootY;
    r.m_dHunterA = 17.5 * (1.02 * x - y) / rootY;
    r.m_dHunterB = 7.0 * (y - 0.847 * z) / rootY;

    r.m_dChroma = std::hypot(r.m_dAStar, r.m_dBStar);
    r.m_dHue = r.m_dAStar == 0.0 ? 0.0 : std::atan(r.m_dBStar / r.m_dAStar);

    r.m_duPrime = r.m_du;
    r.m_dvPrime = 1.5 * r.m_dv;
    r.m_dwPrime = 1.0 - r.m_duPrime - r.m_dvPrime;

    r.m_dYellowness = y == 0.0 ? 0.0 : 100.0 * (1.28 * x - 1.06 * z) / y;

    // Share of the luminance sum from the grid wavelengths of 600 nm and above.
    const auto& cmf = calc.ColorMatching();
    double red = 0.0;
    double all = 0.0;
    // The kGridStepNm weight cancels in the ratio, and a zero total yields a ratio of 0 below.
    for (int i = 0; i < cie::kGridCount; ++i) {
        const auto g = static_cast<std::size_t>(i);
        const double part = (*grid)[g] * cmf[g].yBar * cie::kGridStepNm;
        all += part;
        if (GridWavelengthNm(i) >= kRedFromNm) {
            red += part;
        }
    }
    r.m_dRedRatio = all != 0.0 ? red / all : 0.0;

    r.m_dSdcm = calc.Sdcm(r.m_dx, r.m_dy, m_dSdcmReferenceCct);

    if (!AllFinite(r)) {
        return Fail(ColorError::NoSignal);
    }
    r.m_bValid = true;
    return r;
}
