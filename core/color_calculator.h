#pragma once

// CColorCalculator: the colorimetric arithmetic behind CColorEngine.
//
// It carries the observer (2° or 10°), the illuminant (A, C, D50, D55, D65, D75) with its white
// point, the slopes from the white point to the 1 nm spectral locus and the split indices that
// divide the locus for the dominant-wavelength search, and the reference spectrum of the colour
// rendering index. Owned by CColorEngine; not thread-safe (one calculator per thread).

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "core/cie_tables.h"
#include "core/color_grid.h"

// Tristimulus values of a white point (Y = 100).
struct WhitePoint {
    double m_dX;
    double m_dY;
    double m_dZ;
};

// One MacAdam ellipse: its centre (CCT in K, x, y) and its metric coefficients.
struct MacAdamEllipse {
    double m_dCct;
    double m_dx;
    double m_dy;
    double m_dG11;
    double m_dG12;
    double m_dG22;
};

// Tristimulus sums multiplied by the factor k, and k itself.
struct TristimulusValues {
    double m_dX;
    double m_dY;
    double m_dZ;
    double m_dK;
};

// Dominant (or complementary) wavelength and excitation purity of a chromaticity.
struct DominantWavelengthResult {
    double m_dWavelength;   // nm
    double m_dPurity;       // 0 at the white point, 1 on the spectral locus or the purple line
    bool m_bComplementary;  // the colour is a purple: m_dWavelength is the complementary one
};

class CColorCalculator final {
public:
    static constexpr int kIlluminantCount = 6;  // 0 A, 1 C, 2 D50, 3 D55, 4 D65, 5 D75
    static constexpr int kEllipseCount = 6;
    // The daylight reference of the colour rendering index is built up to this temperature.
    static constexpr double kMaxReferenceCctK = 25000.0;

    using RenderingIndices = std::array<double, cie::kTestSampleCount>;

    // Observer 2, illuminant A, with its white point and locus data.
    CColorCalculator();

    // settings
    // Selects the observer (2 or 10) and rebuilds the white point data; refuses other values.
    [[nodiscard]] bool SetObserver(int observer);
    // Selects the illuminant (0..5) and rebuilds the white point, the slope table and the split
    // indices; refuses other values.
    [[nodiscard]] bool SetIlluminant(int index);

    // queries of the settings
    int Observer() const { return m_nObserver; }
    int Illuminant() const { return m_nIlluminant; }
    // The six white points of the current observer, by illuminant index.
    const std::array<WhitePoint, kIlluminantCount>& WhitePoints() const { return m_adWhite; }
    const WhitePoint& White() const { return m_adWhite[static_cast<std::size_t>(m_nIlluminant)]; }
    double WhiteX() const { return m_dWhiteX; }
    double WhiteY() const { return m_dWhiteY; }
    const std::array<MacAdamEllipse, kEllipseCount>& Ellipses() const { return m_vecEllipses; }
    // The colour-matching functions of the current observer on the colour grid.
    const std::array<cie::ColorMatching, cie::kGridCount>& ColorMatching() const;

    // computations
    // Tristimulus sums of a spectrum, each grid wavelength taking its nearest sample, with the
    // 5 nm weight. A negative k becomes 100 / Y (so Y = 100). Nothing for an empty spectrum,
    // arrays of different lengths, a Y that cannot be normalised, or a sum that is not finite.
    [[nodiscard]] std::optional<TristimulusValues> Tristimulus(std::span<const double> wavelengthsNm,
                                                               std::span<const double> values,
                                                               double k) const;
    // The same for a spectrum already on the colour grid.
    [[nodiscard]] std::optional<TristimulusValues> GridTristimulus(const GridSpectrum& spectrum,
                                                                   double k) const;
    // Correlated colour temperature in K of a CIE 1960 (u, v), from the temperature table:
    // the point is projected onto the table rows that bracket it and the temperature is
    // interpolated between them in reciprocal temperature. Never below the first row; beyond
    // the last row it is extrapolated along the last segment. 0 for a non-finite point.
    [[nodiscard]] double CorrelatedColorTemperature(double u, double v) const;
    // Dominant wavelength and purity of (x, y) against the current white point, or the
    // complementary wavelength for a purple. Nothing when no locus point fits.
    [[nodiscard]] std::optional<DominantWavelengthResult> DominantWavelength(double x, double y) const;
    // Index of the MacAdam ellipse chosen by a reference temperature.
    [[nodiscard]] int MacAdamEllipseIndex(double referenceCctK) const;
    // Distance of (x, y) from the centre of the chosen ellipse, in steps.
    [[nodiscard]] double Sdcm(double x, double y, double referenceCctK) const;

    // colour rendering
    // Builds the reference spectrum for a temperature: the blackbody below 5000 K, CIE daylight
    // from 5000 K to 25000 K. Any other temperature clears it and fails.
    [[nodiscard]] bool ReferenceIlluminant(double cctK);
    const GridSpectrum& ReferenceSpectrum() const { return m_adReference; }
    // Special indices R1..R14 and general index Ra of a light source by the test-colour method,
    // against the reference for cctK. On failure (no reference, empty spectrum, no valid
    // adaptation) every index is 0.
    [[nodiscard]] bool ColorRenderingIndex(std::span<const double> values,
                                           std::span<const double> wavelengthsNm, double cctK,
                                           RenderingIndices& r, double& ra);

private:
    void RebuildWhiteData();
    double SlopeFromWhite(double x, double y) const;
    double Purity(double x, double y, double wavelengthNm, bool complementary) const;

    std::array<double, cie::kLocusCount> m_vecSlope{};
    GridSpectrum m_adReference{};
    int m_nIlluminant = 0;
    std::array<WhitePoint, kIlluminantCount> m_adWhite{};
    std::array<MacAdamEllipse, kEllipseCount> m_vecEllipses{};
    int m_nObserver = 2;
    double m_dWhiteX = 0.0;
    double m_dWhiteY = 0.0;
    int m_nSplitWhite = 0;
    int m_nSplitRed = 0;
    int m_nSplitBlue = 0;
};
