/*
 * Derives colour figures from a spectrum on the CIE 5 nm grid. These are tristimulus values for
 * the chosen observer, correlated colour temperature from the Planckian table, dominant or
 * complementary wavelength and purity against the chosen illuminant's white point, the distance in
 * MacAdam steps from an ellipse chosen by temperature, and the CIE 13.3 colour rendering indices.
 * The observer and the illuminant pick the white point. RebuildWhiteData then recomputes the white
 * chromaticity, the slope from white to each 1 nm locus point and three split indices on the
 * locus; it runs in the constructor and after each accepted setter, and DominantWavelength and
 * Purity read what it leaves. ReferenceIlluminant stores the reference spectrum in m_adReference,
 * which ColorRenderingIndex builds first and then reads for every test sample.
 */
#include "core/color_calculator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/blackbody.h"

namespace {

// White points (Y = 100) by illuminant index, for the 2° and the 10° observer.
constexpr std::array<WhitePoint, CColorCalculator::kIlluminantCount> kWhite2Deg = {{
    {109.85, 100.0, 35.58},   // A
    {98.07, 100.0, 118.23},   // C
    {96.42, 100.0, 82.49},    // D50
    {95.68, 100.0, 92.14},    // D55
    {95.04, 100.0, 108.89},   // D65
    {94.96, 100.0, 122.61},   // D75
}};
// Same illuminant order as the 2° table: RebuildWhiteData swaps the whole table, and the
// illuminant index stays as it is.
constexpr std::array<WhitePoint, CColorCalculator::kIlluminantCount> kWhite10Deg = {{
    {111.15, 100.0, 35.2},
    {97.28, 100.0, 116.14},
    {96.72, 100.0, 81.41},
    {95.79, 100.0, 90.93},
    {94.81, 100.0, 107.32},
    {94.41, 100.0, 120.63},
}};

// MacAdam ellipses, by descending centre temperature.
constexpr std::array<MacAdamEllipse, CColorCalculator::kEllipseCount> kEllipses = {{
    {6400.0, 0.313, 0.337, 860000.0, -400000.0, 450000.0},
    {5000.0, 0.346, 0.359, 560000.0, -250000.0, 280000.0},
    {4040.0, 0.38, 0.38, 395000.0, -215000.0, 260000.0},
    {3450.0, 0.409, 0.394, 380000.0, -200000.0, 250000.0},
    {2940.0, 0.44, 0.403, 390000.0, -195000.0, 275000.0},
    {2720.0, 0.463, 0.42, 440000.0, -186000.0, 270000.0},
}};

// These are the only observer values SetObserver accepts. ColorMatching and RebuildWhiteData test
// for 2 and take anything else as the 10° observer.
constexpr int kObserver2 = 2;
constexpr int kObserver10 = 10;
constexpr double kGridWeightNm = cie::kGridStepNm;  // each grid sample stands for 5 nm
constexpr double kNormalisedY = 100.0;
constexpr double kMinSlopeDx = 1e-7;      // a dx from 0 to this counts as this
constexpr double kTiny = 1e-7;            // below this a denominator counts as zero
// Index 400, the 780 nm point of the 1 nm locus.
constexpr int kLastLocusIndex = cie::kLocusCount - 1;

// Reference illuminants below this temperature are blackbodies; from this temperature up they are
// CIE daylight.
constexpr double kDaylightFromK = 5000.0;
// Up to and including this temperature the first daylight xD polynomial applies, and above it the
// second.
constexpr double kDaylightSecondRangeK = 7000.0;

// CIE 13.3: exponent of W* and the factor from colour difference to index.
constexpr double kWStarExponent = 0.3333;
constexpr double kIndexPerDeltaE = 4.6;
// Ra is the mean of the first eight special indices, TCS01 to TCS08.
constexpr int kGeneralIndexSamples = 8;

struct Uv {
    double u;
    double v;
};

// CIE 1960 u, v from X, Y, Z. Example: X = Y = Z = 100 gives d = 1900, u ≈ 0.2105 and v ≈ 0.3158.
// A denominator that is not finite, or smaller in size than the least normal double, yields
// nothing.
std::optional<Uv> UvOf(double x, double y, double z) {
    const double d = x + 15.0 * y + 3.0 * z;
    if (!std::isfinite(d) || std::fabs(d) < std::numeric_limits<double>::min()) {
        return std::nullopt;
    }
    return Uv{4.0 * x / d, 6.0 * y / d};
}

// The c and d coordinates of the CIE 13.3 chromatic adaptation; nothing when v is about 0.
struct Cd {
    double c;
    double d;
};

// Both coordinates are divided by v, which is why a v near 0 is refused.
std::optional<Cd> CdOf(const Uv& uv) {
    if (std::fabs(uv.v) < kTiny) {
        return std::nullopt;
    }
    return Cd{(4.0 - uv.u - 10.0 * uv.v) / uv.v, (1.708 * uv.v + 0.404 - 1.481 * uv.u) / uv.v};
}

// True only strictly inside the interval, in either order of a and b; s equal to an end gives
// false.
bool IsStrictlyBetween(double s, double a, double b) {
    return (a < s && s < b) || (b < s && s < a);
}

double Squared(double value) {
    return value * value;
}

}  // namespace

// The ellipse table is copied into the member, and the white data is built here so that the slopes
// and splits are filled before any query reads them.
CColorCalculator::CColorCalculator() : m_vecEllipses(kEllipses) {
    RebuildWhiteData();
}

// A rejected value leaves the observer and the white data as they were.
bool CColorCalculator::SetObserver(int observer) {
    if (observer != kObserver2 && observer != kObserver10) {
        return false;
    }
    m_nObserver = observer;
    RebuildWhiteData();
    return true;
}

// Accepts 0 to kIlluminantCount - 1. On rejection nothing changes; on success the white data is
// rebuilt for the new white point.
bool CColorCalculator::SetIlluminant(int index) {
    if (index < 0 || index >= kIlluminantCount) {
        return false;
    }
    m_nIlluminant = index;
    RebuildWhiteData();
    return true;
}

const std::array<cie::ColorMatching, cie::kGridCount>& CColorCalculator::ColorMatching() const {
    return m_nObserver == kObserver2 ? cie::kObserver2Deg : cie::kObserver10Deg;
}

void CColorCalculator::RebuildWhiteData() {
    m_adWhite = m_nObserver == kObserver2 ? kWhite2Deg : kWhite10Deg;
    const WhitePoint& w = White();
    // The white chromaticity is X / (X + Y + Z), and likewise for y. For D65 with the 2° observer,
    // 95.04 + 100 + 108.89 = 303.93 gives x ≈ 0.3127 and y ≈ 0.3290. It must be set before the
    // slopes, because SlopeFromWhite measures from it.
    const double sum = w.m_dX + w.m_dY + w.m_dZ;
    m_dWhiteX = w.m_dX / sum;
    m_dWhiteY = w.m_dY / sum;

    // One slope per 1 nm locus point, from 380 nm at index 0 to 780 nm at index 400.
    for (int j = 0; j < cie::kLocusCount; ++j) {
        const auto& p = cie::kSpectralLocus[static_cast<std::size_t>(j)];
        m_vecSlope[static_cast<std::size_t>(j)] = SlopeFromWhite(p.x, p.y);
    }

    // The locus point whose x is nearest the white point's: it splits the locus into the part
    // left of the white point (short wavelengths) and the part right of it.
    double best = 1.0;
    // Starting from best = 1.0 lets any locus point win, since locus x lies below 1; ties keep the
    // lower index.
    m_nSplitWhite = 0;
    for (int j = 0; j < cie::kLocusCount; ++j) {
        const double d = std::fabs(cie::kSpectralLocus[static_cast<std::size_t>(j)].x - m_dWhiteX);
        if (d < best) {
            best = d;
            m_nSplitWhite = j;
        }
    }

    // Where the line from the 780 nm point through the white point meets the short side.
    const double slopeRed = m_vecSlope[kLastLocusIndex];
    // The search starts from the white split's own slope and runs down to index 1, so index 0 is
    // never chosen. If no point does better, the split stays at the white split.
    m_nSplitRed = m_nSplitWhite;
    best = std::fabs(m_vecSlope[static_cast<std::size_t>(m_nSplitWhite)] - slopeRed);
    for (int j = m_nSplitWhite - 1; j >= 1; --j) {
        const double d = std::fabs(m_vecSlope[static_cast<std::size_t>(j)] - slopeRed);
        if (d < best) {
            best = d;
            m_nSplitRed = j;
        }
    }

    // Where the line from the 380 nm point through the white point meets the long side.
    const double slopeBlue = m_vecSlope[0];
    m_nSplitBlue = m_nSplitWhite;
    // Skipped when the white split is within two points of 780 nm. Otherwise the search runs up to
    // index 398, leaving out the last two points, and if no point does better the split stays at
    // the white split.
    if (m_nSplitWhite < kLastLocusIndex - 1) {
        best = std::fabs(m_vecSlope[static_cast<std::size_t>(m_nSplitWhite)] - slopeBlue);
        for (int j = m_nSplitWhite + 1; j <= kLastLocusIndex - 2; ++j) {
            const double d = std::fabs(m_vecSlope[static_cast<std::size_t>(j)] - slopeBlue);
            if (d < best) {
                best = d;
                m_nSplitBlue = j;
            }
        }
    }
}

// Slope of the line from the white point to (x, y). A dx from 0 up to kMinSlopeDx is raised to
// kMinSlopeDx, so a point straight above or below white gets a large finite slope instead of a
// division by 0.
double CColorCalculator::SlopeFromWhite(double x, double y) const {
    double dx = x - m_dWhiteX;
    if (dx >= 0.0 && dx <= kMinSlopeDx) {
        dx = kMinSlopeDx;
    }
    return (y - m_dWhiteY) / dx;
}

std::optional<TristimulusValues> CColorCalculator::Tristimulus(std::span<const double> wavelengthsNm,
                                                               std::span<const double> values,
                                                               double k) const {
    // Nothing when SampleOnGrid yields no grid spectrum; otherwise k passes straight to
    // GridTristimulus.
    const auto grid = SampleOnGrid(wavelengthsNm, values);
    if (!grid) {
        return std::nullopt;
    }
    return GridTristimulus(*grid, k);
}

std::optional<TristimulusValues> CColorCalculator::GridTristimulus(const GridSpectrum& spectrum,
                                                                   double k) const {
    const auto& cmf = ColorMatching();
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    for (std::size_t i = 0; i < spectrum.size(); ++i) {
        x += spectrum[i] * cmf[i].xBar * kGridWeightNm;
        y += spectrum[i] * cmf[i].yBar * kGridWeightNm;
        z += spectrum[i] * cmf[i].zBar * kGridWeightNm;
    }
    // A negative k asks for normalisation: k becomes 100 / Y, so a raw Y sum of 250 gives k = 0.4
    // and Y = 100. A k of 0 or more is applied as given.
    if (k < 0.0) {
        // Normalise to Y = 100; a spectrum without luminance cannot be normalised.
        if (!(y > 0.0) || !std::isfinite(y)) {
            return std::nullopt;
        }
        k = kNormalisedY / y;
    }
    // k is returned with the values so that a caller can scale other spectra, such as the test
    // samples under the same light, by the same factor.
    TristimulusValues t{x * k, y * k, z * k, k};
    if (!std::isfinite(t.m_dX) || !std::isfinite(t.m_dY) || !std::isfinite(t.m_dZ) ||
        !std::isfinite(t.m_dK)) {
        return std::nullopt;
    }
    return t;
}

double CColorCalculator::CorrelatedColorTemperature(double u, double v) const {
    // Input that is not finite gives 0 rather than nothing.
    if (!std::isfinite(u) || !std::isfinite(v)) {
        return 0.0;
    }
    const auto& table = cie::kCctTable;
    constexpr int kLast = cie::kCctRowCount - 1;

    // The nearest table row by squared distance in (u, v); among equal distances the first is
    // kept.
    int nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < cie::kCctRowCount; ++i) {
        const auto& row = table[static_cast<std::size_t>(i)];
        const double d = Squared(u - row.u) + Squared(v - row.v);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }

    // Signed position of the point's projection on the segment from row c to row c + 1,
    // 0 at row c and 1 at row c + 1.
    const auto projection = [&](int c) {
        const auto& p = table[static_cast<std::size_t>(c)];
        const auto& q = table[static_cast<std::size_t>(c + 1)];
        const double ex = q.u - p.u;
        const double ey = q.v - p.v;
        return ((u - p.u) * ex + (v - p.v) * ey) / (ex * ex + ey * ey);
    };
    // c is capped so that the segment c, c + 1 always exists. When the point projects before an
    // interior nearest row (t < 0), the segment below that row is used instead.
    int c = std::min(nearest, kLast - 1);
    double t = projection(c);
    if (nearest > 0 && nearest < kLast && t < 0.0) {
        c = nearest - 1;
        t = projection(c);
    }

    const double tc = table[static_cast<std::size_t>(c)].temperatureK;
    const double td = table[static_cast<std::size_t>(c + 1)].temperatureK;
    // Only past the hottest row is the result extrapolated, and then linearly in T. Below the
    // coldest row, t is clamped to 0 and the coldest temperature is returned.
    if (c == kLast - 1 && t > 1.0) {
        // Beyond the hottest row: extrapolate along the last segment.
        return tc + t * (td - tc);
    }
    // Example of the reciprocal interpolation: tc = 5000 K, td = 5050 K and t = 0.5 give 1 /
    // (0.5/5000 + 0.5/5050) ≈ 5024.9 K, slightly below the linear 5025 K.
    t = std::clamp(t, 0.0, 1.0);
    // The locus is close to evenly spaced in reciprocal temperature between rows.
    return 1.0 / ((1.0 - t) / tc + t / td);
}

std::optional<DominantWavelengthResult> CColorCalculator::DominantWavelength(double x, double y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return std::nullopt;
    }
    const double s = SlopeFromWhite(x, y);
    bool complementary = false;
    int first = 0;
    int last = 0;
    // Left of white (x ≤ white x), a point below white whose slope exceeds the 380 nm slope is
    // treated as complementary and searched between the white and blue splits; otherwise the short
    // side, from 0 to the white split, is searched. The right side mirrors this with the 780 nm
    // slope and the red split.
    if (x <= m_dWhiteX) {
        if (s > m_vecSlope[0] && y < m_dWhiteY) {
            complementary = true;
            first = m_nSplitWhite;
            last = m_nSplitBlue;
        } else {
            first = 0;
            last = m_nSplitWhite;
        }
    } else {
        if (s < m_vecSlope[kLastLocusIndex] && y < m_dWhiteY) {
            complementary = true;
            first = m_nSplitRed;
            last = m_nSplitWhite;
        } else {
            first = m_nSplitWhite;
            last = kLastLocusIndex;
        }
    }

    // The nearest locus slope within the chosen range. j stays -1 only when no slope there
    // compares below infinity, for example when all are NaN.
    int j = -1;
    double best = std::numeric_limits<double>::infinity();
    for (int i = first; i <= last; ++i) {
        const double d = std::fabs(m_vecSlope[static_cast<std::size_t>(i)] - s);
        if (d < best) {
            best = d;
            j = i;
        }
    }
    if (j < 0) {
        return std::nullopt;
    }

    const auto slope = [&](int i) { return m_vecSlope[static_cast<std::size_t>(i)]; };
    const double lambdaJ = cie::kLocusStartNm + j;
    double wavelength = lambdaJ;
    // The whole-nm index is refined by where s falls between neighbouring slopes. With slope(j) =
    // 2, slope(j+1) = 3 and s = 2.25 the result is 380 + j + 0.25; with slope(j-1) = 1, slope(j) =
    // 2 and s = 1.5 it is 380 + j - 0.5. Index 0 stays at 380 nm, and an s between neither pair
    // keeps the whole nm.
    if (j == 0) {
        wavelength = cie::kLocusStartNm;
    } else if (j < kLastLocusIndex && IsStrictlyBetween(s, slope(j), slope(j + 1))) {
        wavelength = lambdaJ + (s - slope(j)) / (slope(j + 1) - slope(j));
    } else if (IsStrictlyBetween(s, slope(j - 1), slope(j))) {
        wavelength = lambdaJ + (s - slope(j)) / (slope(j) - slope(j - 1));
    }
    return DominantWavelengthResult{wavelength, Purity(x, y, wavelength, complementary), complementary};
}

double CColorCalculator::Purity(double x, double y, double wavelengthNm, bool complementary) const {
    const double dx = x - m_dWhiteX;
    const double dy = y - m_dWhiteY;
    double purity = 0.0;
    if (complementary) {
        // A purple: measure against the purple line from the 380 nm to the 780 nm point.
        // The ray white + t (point - white) meets the line at t; the purity is 1 / t.
        const auto& b = cie::kSpectralLocus.front();
        const auto& r = cie::kSpectralLocus.back();
        const double ex = r.x - b.x;
        const double ey = r.y - b.y;
        const double denominator = dx * ey - dy * ex;
        // A ray parallel to the line gives a zero denominator, and a t of 0 or less means the line
        // lies behind the white point; in both cases the purity stays 0.
        if (denominator != 0.0) {
            const double t = ((b.x - m_dWhiteX) * ey - (b.y - m_dWhiteY) * ex) / denominator;
            if (t > 0.0) {
                purity = 1.0 / t;
            }
        }
    } else {
        // The locus point at the dominant wavelength, between its two 1 nm neighbours; the
        // larger of its x and y distances from the white point gives the better ratio.
        const double position = std::clamp(wavelengthNm - cie::kLocusStartNm, 0.0,
                                           static_cast<double>(kLastLocusIndex));
        // The position is clamped to 0–400 and i0 to 399, so i0 + 1 is always valid. 520.3 nm
        // gives position 140.3, i0 140 and f 0.3; 780 nm gives i0 399 and f 1, which is the last
        // point itself.
        const int i0 = std::min(static_cast<int>(position), kLastLocusIndex - 1);
        const double f = position - i0;
        const auto& p0 = cie::kSpectralLocus[static_cast<std::size_t>(i0)];
        const auto& p1 = cie::kSpectralLocus[static_cast<std::size_t>(i0 + 1)];
        const double lx = p0.x + f * (p1.x - p0.x) - m_dWhiteX;
        const double ly = p0.y + f * (p1.y - p0.y) - m_dWhiteY;
        // lx can be 0 here only when ly is 0 too, and then the purity is 0. In the other branch
        // |ly| > |lx| ≥ 0, which keeps ly nonzero.
        if (std::fabs(lx) >= std::fabs(ly)) {
            purity = lx != 0.0 ? dx / lx : 0.0;
        } else {
            purity = dy / ly;
        }
    }
    // A result that is not finite gives 0, and any other result is clamped to 0–1.
    if (!std::isfinite(purity)) {
        return 0.0;
    }
    return std::clamp(purity, 0.0, 1.0);
}

// Relies on the table's descending centre temperatures and returns the first ellipse whose
// midpoint with the next is at or below the reference. Example: 4500 K passes the 5700 and 4520
// midpoints and stops at 3745, giving index 2, the 4040 K ellipse. Below 2830 K the last ellipse
// is used.
int CColorCalculator::MacAdamEllipseIndex(double referenceCctK) const {
    for (int i = 0; i + 1 < kEllipseCount; ++i) {
        const double mean = 0.5 * (m_vecEllipses[static_cast<std::size_t>(i)].m_dCct +
                                   m_vecEllipses[static_cast<std::size_t>(i + 1)].m_dCct);
        if (referenceCctK >= mean) {
            return i;
        }
    }
    return kEllipseCount - 1;
}

double CColorCalculator::Sdcm(double x, double y, double referenceCctK) const {
    const auto& e = m_vecEllipses[static_cast<std::size_t>(MacAdamEllipseIndex(referenceCctK))];
    const double dx = e.m_dx - x;
    const double dy = e.m_dy - y;
    // The distance in MacAdam steps from the ellipse centre is the square root of g11 dx² + 2 g12
    // dx dy + g22 dy², so the sign of the difference does not matter.
    const double q = e.m_dG11 * dx * dx + 2.0 * e.m_dG12 * dx * dy + e.m_dG22 * dy * dy;
    // The metric is positive definite, so q < 0 only by rounding.
    return std::sqrt(std::max(q, 0.0));
}

bool CColorCalculator::ReferenceIlluminant(double cctK) {
    // The reference is cleared first, so any refusal leaves it all zeros.
    m_adReference.fill(0.0);
    // NaN fails the !(cctK > 0) test; kMaxReferenceCctK bounds the temperatures accepted from
    // above.
    if (!std::isfinite(cctK) || !(cctK > 0.0) || cctK > kMaxReferenceCctK) {
        return false;
    }
    GridSpectrum s{};
    // The blackbody's absolute scale does not matter, since ColorRenderingIndex normalises the
    // reference to Y = 100.
    if (cctK < kDaylightFromK) {
        for (int i = 0; i < cie::kGridCount; ++i)
            s[static_cast<std::size_t>(i)] = BlackbodyRadiance(cctK, GridWavelengthNm(i));
    } else {
        const double t = cctK;
        // CIE daylight: the chromaticity xD comes from T by one of two polynomials and yD from xD,
        // and then the weights M1 and M2 of the S1 and S2 components are added to S0.
        const double xD = t <= kDaylightSecondRangeK
            ? 2967800.0 / (t * t) - 4.607e9 / (t * t * t) + 99.11 / t + 0.244063
            : 1901800.0 / (t * t) - 2.0064e9 / (t * t * t) + 247.48 / t + 0.23704;
        const double yD = 2.87 * xD - 3.0 * xD * xD - 0.275;
        const double m = 0.0241 + 0.2562 * xD - 0.7341 * yD;
        const double m1 = (-1.3515 - 1.7703 * xD + 5.9114 * yD) / m;
        const double m2 = (0.03 - 31.4424 * xD + 30.0717 * yD) / m;
        for (std::size_t i = 0; i < s.size(); ++i) {
            s[i] = cie::kDaylightS0[i] + m1 * cie::kDaylightS1[i] + m2 * cie::kDaylightS2[i];
        }
    }
    // A very low temperature underflows to nothing; such a reference is no reference.
    bool anyLight = false;
    for (const double value : s) {
        if (!std::isfinite(value)) {
            return false;
        }
        anyLight = anyLight || value > 0.0;
    }
    if (!anyLight) {
        return false;
    }
    // Stored only after every value has passed.
    m_adReference = s;
    return true;
}

bool CColorCalculator::ColorRenderingIndex(std::span<const double> values,
                                           std::span<const double> wavelengthsNm, double cctK,
                                           RenderingIndices& r, double& ra) {
    // The outputs are zeroed first and written only after all fourteen samples succeed, so every
    // failure returns false with zeros.
    r.fill(0.0);
    ra = 0.0;
    // Builds m_adReference, which stays set after this call whether or not the rest succeeds.
    if (!ReferenceIlluminant(cctK)) {
        return false;
    }
    const auto test = SampleOnGrid(wavelengthsNm, values);
    if (!test) {
        return false;
    }

    // The reference and its samples, normalised so that the reference has Y = 100.
    const auto reference = GridTristimulus(m_adReference, -1.0);
    if (!reference) {
        return false;
    }
    // The reference white's u, v and c, d are the targets of the adaptation and the origin of
    // every sample's U* and V*.
    const auto uvR = UvOf(reference->m_dX, reference->m_dY, reference->m_dZ);
    if (!uvR) {
        return false;
    }
    const auto cdR = CdOf(*uvR);
    if (!cdR) {
        return false;
    }

    // The test source, normalised alike.
    const auto source = GridTristimulus(*test, -1.0);
    if (!source) {
        return false;
    }
    const auto uvK = UvOf(source->m_dX, source->m_dY, source->m_dZ);
    if (!uvK) {
        return false;
    }
    const auto cdK = CdOf(*uvK);
    // The adaptation divides by the source's c and d, which is why values near 0 are refused.
    if (!cdK || std::fabs(cdK->c) < kTiny || std::fabs(cdK->d) < kTiny) {
        return false;  // no chromatic adaptation possible
    }

    RenderingIndices indices{};
    double sumGeneral = 0.0;
    for (int i = 0; i < cie::kTestSampleCount; ++i) {
        const auto& reflectance = cie::kTestColorSamples[static_cast<std::size_t>(i)];
        GridSpectrum underReference{};
        GridSpectrum underSource{};
        // Each sample's reflectance is applied to both lights on the grid.
        for (std::size_t g = 0; g < underReference.size(); ++g) {
            underReference[g] = m_adReference[g] * reflectance[g];
            underSource[g] = (*test)[g] * reflectance[g];
        }
        // Each light's own k is reused, so a sample's Y is relative to its light's Y of 100.
        const auto sr = GridTristimulus(underReference, reference->m_dK);
        const auto sk = GridTristimulus(underSource, source->m_dK);
        if (!sr || !sk) {
            return false;
        }
        const auto uvRi = UvOf(sr->m_dX, sr->m_dY, sr->m_dZ);
        const auto uvKi = UvOf(sk->m_dX, sk->m_dY, sk->m_dZ);
        if (!uvRi || !uvKi) {
            return false;
        }
        const auto cdKi = CdOf(*uvKi);
        if (!cdKi) {
            return false;
        }

        // Von Kries adaptation of the sample's colour under the test source to the reference.
        const double a = cdR->c / cdK->c * cdKi->c;
        const double b = cdR->d / cdK->d * cdKi->d;
        // n is the denominator of the adapted u and v, so a sample whose n is near 0 is refused.
        const double n = 16.518 + 1.481 * a - b;
        if (std::fabs(n) < kTiny) {
            return false;
        }
        const double uAdapted = (10.872 + 0.404 * a - 4.0 * b) / n;
        const double vAdapted = 5.52 / n;

        // W* = 25 Y^0.3333 - 17, and U* and V* come from each sample's chromaticity minus the
        // reference white's. The adapted test sample is also measured from the reference white,
        // the point the adaptation maps the source white onto.
        const double wR = 25.0 * std::pow(sr->m_dY, kWStarExponent) - 17.0;
        const double uR = 13.0 * wR * (uvRi->u - uvR->u);
        const double vR = 13.0 * wR * (uvRi->v - uvR->v);
        const double wK = 25.0 * std::pow(sk->m_dY, kWStarExponent) - 17.0;
        const double uK = 13.0 * wK * (uAdapted - uvR->u);
        const double vK = 13.0 * wK * (vAdapted - uvR->v);
        const double deltaE = std::sqrt(Squared(wR - wK) + Squared(uR - uK) + Squared(vR - vK));
        // Example: ΔE = 2 gives an index of 100 - 4.6 × 2 = 90.8.
        const double index = 100.0 - kIndexPerDeltaE * deltaE;
        if (!std::isfinite(index)) {
            return false;
        }
        indices[static_cast<std::size_t>(i)] = index;
        if (i < kGeneralIndexSamples) {
            sumGeneral += index;
        }
    }
    r = indices;
    ra = sumGeneral / kGeneralIndexSamples;
    return true;
}
