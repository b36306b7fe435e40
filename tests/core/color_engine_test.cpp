/*
 * Checks the colour engine end to end by building a spectrum from its defining formula, passing
 * values and wavelengths to CColorEngine::Compute, and comparing the ColorResult with known
 * chromaticities, temperatures and rendering indices or with what the engine's calculator computes
 * directly. The fixture's error handler collects every ColorError, so good input must leave the
 * list empty and bad input must add exactly one entry. Some tests change the engine's calculator
 * (illuminant, observer) or its SDCM temperature before calling Compute. Each test gets a fresh
 * fixture, so a setting never reaches another test.
 */
#include "core/color_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "color_test_spectra.h"

namespace {

// Indices as SetIlluminant takes them. Tests that never call SetIlluminant still get Lab against
// the A white point, so A is the engine's starting illuminant.
constexpr int kIlluminantA = 0;
constexpr int kIlluminantD65 = 4;

// Every number of a result, for the checks that none is NaN.
std::vector<double> AllNumbers(const ColorResult& r) {
    // The order fixes the index printed by the bitwise comparison further down: the 26 scalars
    // come first, so index 26 is the first rendering index.
    std::vector<double> v = {
        r.m_dx, r.m_dy, r.m_dz, r.m_dX, r.m_dY, r.m_dZ, r.m_du, r.m_dv, r.m_duPrime, r.m_dvPrime,
        r.m_dwPrime, r.m_dDominantWavelength, r.m_dPurity, r.m_dCct, r.m_dRa, r.m_dHunterL,
        r.m_dHunterA, r.m_dHunterB, r.m_dLStar, r.m_dAStar, r.m_dBStar, r.m_dChroma, r.m_dHue,
        r.m_dYellowness, r.m_dRedRatio, r.m_dSdcm,
    };
    v.insert(v.end(), r.m_adR.begin(), r.m_adR.end());
    return v;
}

class ColorEngineTest : public testing::Test {
protected:
    ColorEngineTest() {
        // The handler captures this. That is valid because m_engine is a member and is destroyed
        // with the fixture.
        m_engine.SetErrorHandler([this](ColorError e) { m_errors.push_back(e); });
    }

    CColorEngine m_engine;
    std::vector<ColorError> m_errors;
    // Has one wavelength per grid point, matching the length of every *OnGrid spectrum it is
    // passed with.
    const std::vector<double> m_grid = color_test::GridWavelengths();
};

TEST_F(ColorEngineTest, IlluminantA) {
    const ColorResult r = m_engine.Compute(color_test::IlluminantAOnGrid(), m_grid);
    ASSERT_TRUE(r.m_bValid);
    EXPECT_NEAR(r.m_dx, 0.4476, 5e-5);
    EXPECT_NEAR(r.m_dy, 0.4074, 5e-5);
    EXPECT_NEAR(r.m_dCct, 2856.0, 2.0);
    EXPECT_TRUE(r.m_bCriValid);
    // The reference for a 2856 K source is a blackbody, which matches A closely, so Ra is almost
    // 100.
    EXPECT_GT(r.m_dRa, 99.5);
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(ColorEngineTest, D65FromTheDaylightComponents) {
    // Switching to D65 also moves the Lab white point to D65, so a daylight spectrum of that
    // chromaticity is its own white.
    ASSERT_TRUE(m_engine.Calculator().SetIlluminant(kIlluminantD65));
    const ColorResult r = m_engine.Compute(color_test::DaylightOnGrid(0.31271), m_grid);
    ASSERT_TRUE(r.m_bValid);
    EXPECT_NEAR(r.m_dx, 0.3127, 5e-5);
    EXPECT_NEAR(r.m_dy, 0.3290, 5e-5);
    EXPECT_NEAR(r.m_dCct, 6504.0, 3.0);
    EXPECT_TRUE(r.m_bCriValid);
    EXPECT_GE(r.m_dRa, 99.5);
    // Every special index is checked, not just the average Ra.
    for (const double ri : r.m_adR) {
        EXPECT_GT(ri, 98.0);
    }
    // Its own white point: no colour, purity 0.
    EXPECT_NEAR(r.m_dAStar, 0.0, 0.5);
    EXPECT_NEAR(r.m_dPurity, 0.0, 1e-3);
}

// A Planckian radiator measured on the 5 nm grid reads back its own temperature, on either side
// of 5000 K too, and its rendering indices are those against the reference of that temperature:
// the blackbody below 5000 K (so every index is 100), CIE daylight from 5000 K.
TEST_F(ColorEngineTest, PlanckianRadiatorsReadBackTheirTemperature) {
    std::vector<double> temperatures = {1000.0, 1234.0, 2000.0, 2856.0, 3517.0, 4950.0, 4975.0, 4990.0,
                                        4999.0, 4999.9, 5000.0, 5000.1, 5010.0, 5025.0, 5050.0, 6504.0,
                                        8000.0, 10000.0, 14321.0, 20104.0, 24999.0, 25000.0};
    // Adds temperatures in 0.37 % geometric steps, about 870 of them between 1000 K and 25000 K.
    for (double t = 1000.0; t < 25000.0; t *= 1.0037) {
        temperatures.push_back(t);
    }
    for (const double t : temperatures) {
        SCOPED_TRACE(t);
        // Built with the locus constant kLocusC2, so the temperature the engine reads back should
        // lie within 0.5 K.
        const std::vector<double> planck = color_test::PlanckOnGrid(t);
        const ColorResult r = m_engine.Compute(planck, m_grid);
        ASSERT_TRUE(r.m_bValid);
        EXPECT_NEAR(r.m_dCct, t, 0.5);

        // A separate calculator evaluates the indices at the exact temperature t, which gives an
        // independent expectation for the engine's own result.
        CColorCalculator atTrueTemperature;
        CColorCalculator::RenderingIndices expected{};
        double expectedRa = 0.0;
        ASSERT_TRUE(atTrueTemperature.ColorRenderingIndex(planck, m_grid, t, expected, expectedRa));
        ASSERT_TRUE(r.m_bCriValid);
        EXPECT_NEAR(r.m_dRa, expectedRa, 0.01);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(r.m_adR[i], expected[i], 0.01) << "R" << i + 1;
        }
        // Below 5000 K the reference is the blackbody itself, so Ra tops 99.9. From 5000 K the
        // daylight reference differs from a Planckian source, so Ra stays lower.
        EXPECT_EQ(r.m_dRa > 99.9, t < 5000.0);
    }
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(ColorEngineTest, EqualEnergyIsNearlyAchromatic) {
    // A flat spectrum: 1.0 at every grid wavelength.
    const ColorResult r = m_engine.Compute(std::vector<double>(m_grid.size(), 1.0), m_grid);
    ASSERT_TRUE(r.m_bValid);
    EXPECT_NEAR(r.m_dx, 1.0 / 3.0, 5e-4);
    EXPECT_NEAR(r.m_dy, 1.0 / 3.0, 5e-4);
    // These three checks use a tolerance of 1e-12, so z, v' and w' must come exactly from x, y, u
    // and v.
    EXPECT_NEAR(r.m_dz, 1.0 - r.m_dx - r.m_dy, 1e-12);
    EXPECT_NEAR(r.m_dwPrime, 1.0 - r.m_du - 1.5 * r.m_dv, 1e-12);
    EXPECT_NEAR(r.m_dvPrime, 1.5 * r.m_dv, 1e-12);
}

TEST_F(ColorEngineTest, ReferenceIlluminantAsTestSourceRendersPerfectly) {
    for (const double t : {3000.0, 6500.0, 10000.0}) {
        SCOPED_TRACE(t);
        CColorCalculator reference;
        // ReferenceIlluminant fills the calculator's reference spectrum for t: a blackbody at 3000
        // K and daylight at 6500 K and 10000 K.
        ASSERT_TRUE(reference.ReferenceIlluminant(t));
        const auto& s = reference.ReferenceSpectrum();
        // The reference spectrum is passed with m_grid, so it must hold one value per grid
        // wavelength.
        const ColorResult r = m_engine.Compute(std::vector<double>(s.begin(), s.end()), m_grid);
        ASSERT_TRUE(r.m_bValid);
        ASSERT_TRUE(r.m_bCriValid);
        // A 0.5 % tolerance: 15 K at 3000 K and 50 K at 10000 K.
        EXPECT_NEAR(r.m_dCct, t, 0.005 * t);
        EXPECT_NEAR(r.m_dRa, 100.0, 0.05);
        for (const double ri : r.m_adR) {
            EXPECT_NEAR(ri, 100.0, 0.2);
        }
    }
}

TEST_F(ColorEngineTest, MonochromaticLightIsASpectralColour) {
    std::vector<double> w;
    std::vector<double> v;
    // 701 samples at 1 nm; only 550 nm is non-zero.
    for (int nm = 300; nm <= 1000; ++nm) {
        w.push_back(nm);
        v.push_back(nm == 550 ? 1000.0 : 0.0);
    }
    // A spectral stimulus has the same dominant wavelength and a purity of 1 under either white
    // point.
    for (const int illuminant : {kIlluminantA, kIlluminantD65}) {
        SCOPED_TRACE(illuminant);
        ASSERT_TRUE(m_engine.Calculator().SetIlluminant(illuminant));
        const ColorResult r = m_engine.Compute(v, w);
        ASSERT_TRUE(r.m_bValid);
        EXPECT_FALSE(r.m_bComplementary);
        EXPECT_NEAR(r.m_dDominantWavelength, 550.0, 0.05);
        EXPECT_NEAR(r.m_dPurity, 1.0, 1e-4);
        // Purity must not exceed 1, not even through rounding.
        EXPECT_LE(r.m_dPurity, 1.0);
    }
}

TEST_F(ColorEngineTest, FailuresGiveAnEmptyResultAndOneError) {
    struct Case {
        const char* name;
        std::vector<double> values;
        std::vector<double> wavelengths;
        ColorError error;
    };
    const std::vector<double> zeros(m_grid.size(), 0.0);
    std::vector<double> withNan(m_grid.size(), 1.0);
    // A single NaN among positive values is enough to report NoSignal.
    withNan[40] = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"empty", {}, {}, ColorError::NoSample},
        {"all zero", zeros, m_grid, ColorError::NoSignal},
        {"negative", std::vector<double>(m_grid.size(), -1.0), m_grid, ColorError::NoSignal},
        {"not a number", withNan, m_grid, ColorError::NoSignal},
        {"arrays of different length", {1.0, 2.0}, m_grid, ColorError::SizeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count below belongs to this one Compute.
        m_errors.clear();
        const ColorResult r = m_engine.Compute(c.values, c.wavelengths);
        EXPECT_FALSE(r.m_bValid);
        EXPECT_FALSE(r.m_bCriValid);
        EXPECT_FALSE(r.m_bComplementary);
        // A failed result zeroes every number, rendering indices included.
        for (const double value : AllNumbers(r)) {
            EXPECT_EQ(value, 0.0);
        }
        ASSERT_EQ(m_errors.size(), 1u);
        EXPECT_EQ(m_errors[0], c.error);
    }
}

// A source hotter than the daylight reference: every colour quantity, but no rendering index,
// and nothing left over from the computation before.
TEST_F(ColorEngineTest, NoRenderingIndexAboveTheDaylightReference) {
    // First a result with valid indices, so that the next result must not inherit them.
    ASSERT_TRUE(m_engine.Compute(color_test::IlluminantAOnGrid(), m_grid).m_bCriValid);
    std::vector<double> hot;
    for (const double nm : m_grid) {
        // 100000 K, far above the hottest reference temperature.
        hot.push_back(color_test::Planck(nm, 100000.0));
    }
    const ColorResult r = m_engine.Compute(hot, m_grid);
    ASSERT_TRUE(r.m_bValid);
    EXPECT_GT(r.m_dCct, CColorCalculator::kMaxReferenceCctK);
    EXPECT_FALSE(r.m_bCriValid);
    EXPECT_EQ(r.m_dRa, 0.0);
    for (const double ri : r.m_adR) {
        EXPECT_EQ(ri, 0.0);
    }
    // Losing the rendering index is not an error: every other number stays finite and no
    // ColorError is raised.
    for (const double value : AllNumbers(r)) {
        EXPECT_TRUE(std::isfinite(value));
    }
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(ColorEngineTest, SampleOrderAndOffGridSamplesDoNotMatter) {
    // A 1 nm lamp spectrum with noise between the grid wavelengths, ascending and descending.
    std::vector<double> w;
    std::vector<double> v;
    for (int nm = 350; nm <= 800; ++nm) {
        w.push_back(nm);
        // Grid wavelengths (multiples of 5) get illuminant A. Other samples get a large value, for
        // example 351 nm: 351·37 = 12987, 12987 mod 11 = 7, giving 7e6. The value would swamp the
        // result if it were used.
        v.push_back(nm % 5 == 0 ? color_test::IlluminantA(nm) : 1e6 * ((nm * 37) % 11));
    }
    const ColorResult onGrid = m_engine.Compute(color_test::IlluminantAOnGrid(), m_grid);
    const ColorResult up = m_engine.Compute(v, w);
    std::reverse(w.begin(), w.end());
    std::reverse(v.begin(), v.end());
    const ColorResult down = m_engine.Compute(v, w);
    ASSERT_TRUE(onGrid.m_bValid && up.m_bValid && down.m_bValid);
    const auto a = AllNumbers(onGrid);
    const auto b = AllNumbers(up);
    const auto c = AllNumbers(down);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact equality: the off-grid samples and the sample order must not change a single bit.
        EXPECT_EQ(a[i], b[i]) << "number " << i;
        EXPECT_EQ(a[i], c[i]) << "number " << i;
    }
}

// Illuminant A scaled so that the reported Y is 100, against the A white point: Lab is white,
// and Hunter Lab and the yellowness index follow from X, Y, Z.
TEST_F(ColorEngineTest, LabHunterAndYellownessOfIlluminantA) {
    auto a = color_test::IlluminantAOnGrid();
    const ColorResult unscaled = m_engine.Compute(a, m_grid);
    ASSERT_TRUE(unscaled.m_bValid);
    for (double& value : a) {
        // Y scales linearly with the spectrum, so this scaling makes the next result report Y =
        // 100.
        value *= 100.0 / unscaled.m_dY;
    }
    const ColorResult r = m_engine.Compute(a, m_grid);
    ASSERT_TRUE(r.m_bValid);
    EXPECT_NEAR(r.m_dY, 100.0, 1e-9);
    EXPECT_NEAR(r.m_dX, 109.849, 2e-3);
    EXPECT_NEAR(r.m_dZ, 35.5825, 2e-3);
    EXPECT_NEAR(r.m_dLStar, 100.0, 1e-9);
    EXPECT_NEAR(r.m_dAStar, 0.0, 0.01);
    EXPECT_NEAR(r.m_dBStar, 0.0, 0.01);
    EXPECT_NEAR(r.m_dChroma, std::hypot(r.m_dAStar, r.m_dBStar), 1e-12);
    EXPECT_NEAR(r.m_dHunterL, 100.0, 1e-9);
    // With Y = 100, √Y is 10. Worked through, Hunter a ≈ 21.08, Hunter b ≈ 48.90 and yellowness ≈
    // 102.89.
    EXPECT_NEAR(r.m_dHunterA, 17.5 * (1.02 * 109.849 - 100.0) / 10.0, 5e-3);
    EXPECT_NEAR(r.m_dHunterB, 7.0 * (100.0 - 0.847 * 35.5825) / 10.0, 5e-3);
    EXPECT_NEAR(r.m_dYellowness, 1.28 * 109.849 - 1.06 * 35.5825, 5e-3);
}

TEST_F(ColorEngineTest, TenDegreeObserverUsesItsOwnTables) {
    ASSERT_TRUE(m_engine.Calculator().SetObserver(10));
    // For the A spectrum this returns Y = 100. The 10° X and Z differ from the 2° values 109.849
    // and 35.5825 checked above, which shows the other tables are in use.
    const auto t = m_engine.Calculator().Tristimulus(m_grid, color_test::IlluminantAOnGrid(), -1.0);
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(t->m_dX, 111.15, 0.02);
    EXPECT_NEAR(t->m_dY, 100.0, 1e-9);
    EXPECT_NEAR(t->m_dZ, 35.2, 0.02);
    const ColorResult r = m_engine.Compute(color_test::IlluminantAOnGrid(), m_grid);
    ASSERT_TRUE(r.m_bValid);
    EXPECT_NEAR(r.m_dAStar, 0.0, 0.05);  // against the 10° A white point
}

TEST_F(ColorEngineTest, RedRatioIsTheShareFrom600Nanometres) {
    struct Case {
        double fromNm;
        double toNm;
        double expected;
    };
    // On the 5 nm grid, 595 nm is the last point below 600 nm, so the second band contributes
    // nothing red.
    const Case cases[] = {{600.0, 780.0, 1.0}, {380.0, 595.0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromNm);
        std::vector<double> v;
        for (const double nm : m_grid) {
            v.push_back(nm >= c.fromNm && nm <= c.toNm ? 1.0 : 0.0);
        }
        const ColorResult r = m_engine.Compute(v, m_grid);
        ASSERT_TRUE(r.m_bValid);
        EXPECT_DOUBLE_EQ(r.m_dRedRatio, c.expected);
    }
}

TEST_F(ColorEngineTest, SdcmUsesTheReferenceTemperature) {
    // The SDCM reference temperature starts at 8000 K.
    EXPECT_EQ(m_engine.SdcmReferenceCct(), 8000.0);
    m_engine.SetSdcmReferenceCct(2800.0);
    const ColorResult r = m_engine.Compute(color_test::IlluminantAOnGrid(), m_grid);
    ASSERT_TRUE(r.m_bValid);
    // The engine's SDCM must equal the calculator's value for the result's x and y at the
    // temperature just set.
    EXPECT_DOUBLE_EQ(r.m_dSdcm, m_engine.Calculator().Sdcm(r.m_dx, r.m_dy, 2800.0));
    // A is close to the 2720 K ellipse: a few steps.
    EXPECT_GT(r.m_dSdcm, 0.0);
    EXPECT_LT(r.m_dSdcm, 40.0);
}

}  // namespace
