/*
 * Tests CColorCalculator: its white points per observer, its setters' refusals, dominant
 * wavelength and purity against the spectral locus, and correlated colour temperature against the
 * CCT table. It also covers the MacAdam ellipse chosen for SDCM, the reference illuminant built
 * for a temperature, and how the colour rendering index fails. Most expected values come from the
 * CIE tables: a test moves a point along a locus line or table segment and checks that the result
 * follows. SetObserver, SetIlluminant and ReferenceIlluminant change the calculator's state, which
 * later calls such as WhiteX, DominantWavelength and ReferenceSpectrum read.
 */
#include "core/color_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "color_test_spectra.h"

namespace {

// These are illuminant indices as SetIlluminant and WhitePoints take them.
constexpr int kA = 0;
constexpr int kC = 1;
constexpr int kD65 = 4;

// The index of the temperature table's row at t.
std::size_t RowIndex(double t) {
    for (std::size_t i = 0; i < cie::kCctTable.size(); ++i) {
        if (cie::kCctTable[i].temperatureK == t) {
            return i;
        }
    }
    // A miss records a failure and returns 1, an index with a row on each side, so callers that
    // read the neighbours at i - 1 and i + 1 stay in range.
    ADD_FAILURE() << "no row at " << t << " K";
    return 1;
}

TEST(ColorCalculator, WhitePointTableByObserver) {
    struct Row {
        double x2, z2, x10, z10;
    };
    const Row table[] = {
        {109.85, 35.58, 111.15, 35.2},   {98.07, 118.23, 97.28, 116.14},
        {96.42, 82.49, 96.72, 81.41},    {95.68, 92.14, 95.79, 90.93},
        {95.04, 108.89, 94.81, 107.32},  {94.96, 122.61, 94.41, 120.63},
    };
    CColorCalculator calc;
    for (const int observer : {2, 10}) {
        ASSERT_TRUE(calc.SetObserver(observer));
        for (int i = 0; i < CColorCalculator::kIlluminantCount; ++i) {
            SCOPED_TRACE(testing::Message() << "observer " << observer << ", illuminant " << i);
            const auto& w = calc.WhitePoints()[static_cast<std::size_t>(i)];
            // Y is fixed at 100 for every white point. X and Z must equal the table exactly for
            // the selected observer.
            EXPECT_EQ(w.m_dX, observer == 2 ? table[i].x2 : table[i].x10);
            EXPECT_EQ(w.m_dY, 100.0);
            EXPECT_EQ(w.m_dZ, observer == 2 ? table[i].z2 : table[i].z10);
        }
    }
}

TEST(ColorCalculator, StartsWithObserver2AndIlluminantA) {
    const CColorCalculator calc;
    EXPECT_EQ(calc.Observer(), 2);
    EXPECT_EQ(calc.Illuminant(), kA);
    // The white chromaticity is x = X/(X+Y+Z) for illuminant A with the 2° observer: 109.85 /
    // (109.85 + 100 + 35.58) = 109.85 / 245.43 ≈ 0.4476, and y = 100 / 245.43 ≈ 0.4074.
    EXPECT_NEAR(calc.WhiteX(), 0.4476, 5e-5);
    EXPECT_NEAR(calc.WhiteY(), 0.4074, 5e-5);
}

TEST(ColorCalculator, RefusesUnknownObserversAndIlluminants) {
    CColorCalculator calc;
    ASSERT_TRUE(calc.SetIlluminant(kD65));
    const double whiteX = calc.WhiteX();
    // Each refused setter returns false and leaves the observer, the illuminant and the white
    // point as they were.
    EXPECT_FALSE(calc.SetObserver(5));
    EXPECT_FALSE(calc.SetIlluminant(-1));
    EXPECT_FALSE(calc.SetIlluminant(6));
    EXPECT_EQ(calc.Observer(), 2);
    EXPECT_EQ(calc.Illuminant(), kD65);
    EXPECT_EQ(calc.WhiteX(), whiteX);
}

TEST(ColorCalculator, SpectralColoursHaveTheirWavelengthAndPurityOne) {
    CColorCalculator calc;
    for (const int illuminant : {kA, kD65}) {
        ASSERT_TRUE(calc.SetIlluminant(illuminant));
        for (const int nm : {450, 480, 500, 520, 550, 580, 600, 650, 680}) {
            SCOPED_TRACE(testing::Message() << "illuminant " << illuminant << ", " << nm << " nm");
            const auto& p = cie::kSpectralLocus[static_cast<std::size_t>(nm - cie::kLocusStartNm)];
            // A point on the locus is its own dominant wavelength, within 0.05 nm, with purity 1,
            // whichever white point the line starts from.
            const auto d = calc.DominantWavelength(p.x, p.y);
            ASSERT_TRUE(d.has_value());
            EXPECT_FALSE(d->m_bComplementary);
            EXPECT_NEAR(d->m_dWavelength, nm, 0.05);
            EXPECT_NEAR(d->m_dPurity, 1.0, 1e-9);
        }
    }
}

TEST(ColorCalculator, PurityIsTheShareOfTheWayToTheLocus) {
    CColorCalculator calc;
    ASSERT_TRUE(calc.SetIlluminant(kD65));
    const auto white = calc.DominantWavelength(calc.WhiteX(), calc.WhiteY());
    ASSERT_TRUE(white.has_value());
    EXPECT_EQ(white->m_dPurity, 0.0);

    const auto& p = cie::kSpectralLocus[520 - cie::kLocusStartNm];
    // The colour lies a quarter of the way from the D65 white point to the 520 nm locus point, so
    // it keeps 520 nm and has purity 0.25.
    const double x = calc.WhiteX() + 0.25 * (p.x - calc.WhiteX());
    const double y = calc.WhiteY() + 0.25 * (p.y - calc.WhiteY());
    const auto d = calc.DominantWavelength(x, y);
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(d->m_dWavelength, 520.0, 0.05);
    EXPECT_NEAR(d->m_dPurity, 0.25, 1e-6);
}

// Purples below the white point, on either side of it: the wavelength is the complementary one
// on the far side of the white point, and the purity is measured against the purple line.
TEST(ColorCalculator, PurplesGetTheComplementaryWavelength) {
    CColorCalculator calc;
    ASSERT_TRUE(calc.SetIlluminant(kD65));
    const auto& blue = cie::kSpectralLocus.front();
    const auto& red = cie::kSpectralLocus.back();
    struct Case {
        const char* name;
        double alongPurpleLine;  // 0 at 380 nm, 1 at 780 nm
        double share;            // of the way from the white point to the purple line
    };
    const Case cases[] = {
        {"left of the white point", 0.1, 0.5},
        {"right of the white point", 0.8, 0.5},
        {"on the purple line", 0.5, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // q is a point on the straight purple line between the 380 nm and 780 nm ends of the
        // locus. The colour then lies the given share of the way from the white point toward q, so
        // that share is the expected purity.
        const double qx = blue.x + c.alongPurpleLine * (red.x - blue.x);
        const double qy = blue.y + c.alongPurpleLine * (red.y - blue.y);
        const double x = calc.WhiteX() + c.share * (qx - calc.WhiteX());
        const double y = calc.WhiteY() + c.share * (qy - calc.WhiteY());
        const auto d = calc.DominantWavelength(x, y);
        ASSERT_TRUE(d.has_value());
        EXPECT_TRUE(d->m_bComplementary);
        EXPECT_NEAR(d->m_dPurity, c.share, 1e-9);
        // The locus point at the complementary wavelength lies on the line through the white
        // point and the colour, beyond the white point.
        const double position = d->m_dWavelength - cie::kLocusStartNm;
        // The locus is interpolated linearly at the fractional wavelength, one table entry per
        // nanometre.
        const auto i0 = static_cast<std::size_t>(position);
        const double f = position - static_cast<double>(i0);
        const auto& p0 = cie::kSpectralLocus[i0];
        const auto& p1 = cie::kSpectralLocus[i0 + 1];
        const double lx = p0.x + f * (p1.x - p0.x) - calc.WhiteX();
        const double ly = p0.y + f * (p1.y - p0.y) - calc.WhiteY();
        const double cx = x - calc.WhiteX();
        const double cy = y - calc.WhiteY();
        // The cross product over both lengths is the sine of the angle between the two directions,
        // near 0 when they are parallel. The negative dot product puts the locus point on the
        // opposite side of the white point from the colour.
        EXPECT_NEAR((lx * cy - ly * cx) / (std::hypot(lx, ly) * std::hypot(cx, cy)), 0.0, 2e-3);
        EXPECT_LT(lx * cx + ly * cy, 0.0);
    }
}

TEST(ColorCalculator, NoDominantWavelengthForANonFiniteColour) {
    const CColorCalculator calc;
    // A NaN coordinate gives an empty optional instead of a wavelength.
    EXPECT_FALSE(calc.DominantWavelength(std::numeric_limits<double>::quiet_NaN(), 0.3).has_value());
}

TEST(ColorCalculator, CctOfEveryTableRowIsItsTemperature) {
    const CColorCalculator calc;
    for (const auto& row : cie::kCctTable) {
        // Each row's own u, v gives back its temperature to a relative 1e-9, so the table is read
        // exactly at its nodes.
        EXPECT_NEAR(calc.CorrelatedColorTemperature(row.u, row.v), row.temperatureK,
                    1e-9 * row.temperatureK);
    }
}

TEST(ColorCalculator, CctInterpolatesBetweenTheBracketingRows) {
    const CColorCalculator calc;
    // Midway between two rows, and a little off the locus on either side: on either side of
    // the nearer row the temperature falls between the rows that bracket the projection.
    const std::size_t at3000 = RowIndex(3000.0);
    const auto& a = cie::kCctTable[at3000];
    const auto& b = cie::kCctTable[at3000 + 1];
    // (nu, nv) is the segment a→b turned by 90°, so moving along it leaves the projection at the
    // segment's midpoint. off = ±0.5 puts the point half a segment length off the locus on either
    // side.
    const double nu = -(b.v - a.v);
    const double nv = b.u - a.u;
    for (const double off : {-0.5, 0.0, 0.5}) {
        SCOPED_TRACE(off);
        const double t = calc.CorrelatedColorTemperature(0.5 * (a.u + b.u) + off * nu,
                                                         0.5 * (a.v + b.v) + off * nv);
        // Halfway in reciprocal temperature.
        EXPECT_NEAR(t, 2.0 / (1.0 / a.temperatureK + 1.0 / b.temperatureK), 1e-6);
    }
    // A tenth of the way toward the next row must land above a but within the first fifth of the
    // gap. A tenth of the way toward the row before must land just as far below.
    const double nearA = calc.CorrelatedColorTemperature(a.u + 0.1 * (b.u - a.u), a.v + 0.1 * (b.v - a.v));
    EXPECT_GT(nearA, a.temperatureK);
    EXPECT_LT(nearA, a.temperatureK + 0.2 * (b.temperatureK - a.temperatureK));
    const auto& z = cie::kCctTable[at3000 - 1];
    const double belowA = calc.CorrelatedColorTemperature(a.u + 0.1 * (z.u - a.u), a.v + 0.1 * (z.v - a.v));
    EXPECT_LT(belowA, a.temperatureK);
    EXPECT_GT(belowA, a.temperatureK - 0.2 * (a.temperatureK - z.temperatureK));
}

TEST(ColorCalculator, CctOutsideTheTable) {
    const CColorCalculator calc;
    const auto& first = cie::kCctTable.front();
    const auto& second = cie::kCctTable[1];
    // One step beyond the first row clamps to exactly 1000 K. Half a step beyond the last row
    // extrapolates linearly to the last temperature plus half the last gap, and NaN gives 0.
    EXPECT_EQ(calc.CorrelatedColorTemperature(first.u + (first.u - second.u),
                                              first.v + (first.v - second.v)), 1000.0);
    const auto& last = cie::kCctTable.back();
    const auto& before = cie::kCctTable[cie::kCctRowCount - 2];
    EXPECT_NEAR(calc.CorrelatedColorTemperature(last.u + 0.5 * (last.u - before.u),
                                                last.v + 0.5 * (last.v - before.v)),
                last.temperatureK + 0.5 * (last.temperatureK - before.temperatureK), 1e-6);
    EXPECT_EQ(calc.CorrelatedColorTemperature(std::numeric_limits<double>::quiet_NaN(), 0.3), 0.0);
}

TEST(ColorCalculator, SdcmChoosesTheEllipseByReferenceTemperature) {
    const CColorCalculator calc;
    struct Case {
        double referenceK;
        int ellipse;
    };
    const Case cases[] = {{2800.0, 5}, {6000.0, 0}, {4520.0, 1}, {8000.0, 0}, {4519.0, 2}, {1000.0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.referenceK);
        // 4520 K and 4519 K bracket the switch between ellipses 1 and 2. 1000 K and 2800 K both
        // select ellipse 5, and 6000 K and 8000 K both select ellipse 0.
        EXPECT_EQ(calc.MacAdamEllipseIndex(c.referenceK), c.ellipse);
        const auto& e = calc.Ellipses()[static_cast<std::size_t>(c.ellipse)];
        EXPECT_EQ(calc.Sdcm(e.m_dx, e.m_dy, c.referenceK), 0.0);
        // SDCM is sqrt(g11 dx² + 2 g12 dx dy + g22 dy²) from the ellipse centre. dx = 0.01 alone
        // gives 0.01 √g11, and dx = dy = 0.01 gives 0.01 √(g11 + 2 g12 + g22).
        EXPECT_NEAR(calc.Sdcm(e.m_dx + 0.01, e.m_dy, c.referenceK), 0.01 * std::sqrt(e.m_dG11), 1e-9);
        EXPECT_NEAR(calc.Sdcm(e.m_dx + 0.01, e.m_dy + 0.01, c.referenceK),
                    0.01 * std::sqrt(e.m_dG11 + 2.0 * e.m_dG12 + e.m_dG22), 1e-9);
    }
    EXPECT_EQ(calc.Ellipses()[0].m_dCct, 6400.0);
    EXPECT_EQ(calc.Ellipses()[5].m_dCct, 2720.0);
}

TEST(ColorCalculator, ReferenceIlluminantByTemperature) {
    CColorCalculator calc;
    constexpr std::size_t k560 = (560 - 380) / 5;
    struct Case {
        double temperatureK;
        bool built;
        bool daylight;  // daylight is 100 at 560 nm (S1 and S2 are 0 there)
    };
    // Below 5000 K the reference is a blackbody and from 5000 K to 25000 K it is daylight. 0,
    // negative, NaN and anything above 25000 K are refused.
    const Case cases[] = {
        {1000.0, true, false}, {4999.0, true, false}, {5000.0, true, true}, {7000.0, true, true},
        {7001.0, true, true},  {25000.0, true, true},  {25001.0, false, false}, {0.0, false, false},
        {-3000.0, false, false}, {std::numeric_limits<double>::quiet_NaN(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.temperatureK);
        // A 6500 K reference is built before each case, so a refused temperature can be seen to
        // clear it to zeros.
        ASSERT_TRUE(calc.ReferenceIlluminant(6500.0));
        EXPECT_EQ(calc.ReferenceIlluminant(c.temperatureK), c.built);
        const double at560 = calc.ReferenceSpectrum()[k560];
        if (!c.built) {
            for (const double v : calc.ReferenceSpectrum()) {
                EXPECT_EQ(v, 0.0);  // nothing of the earlier reference stays
            }
        } else if (c.daylight) {
            EXPECT_DOUBLE_EQ(at560, 100.0);
        } else {
            // The blackbody, in its own units: its shape is Planck's.
            const double ratio = calc.ReferenceSpectrum()[0] / at560;
            // The blackbody is in arbitrary units, so only its ratio between grid index 0 (380 nm)
            // and 560 nm is compared with Planck's.
            EXPECT_NEAR(ratio, color_test::Planck(380.0, c.temperatureK) /
                                   color_test::Planck(560.0, c.temperatureK), 1e-5 * ratio);
        }
    }
}

// The reference illuminant of every row's temperature, summed on the 5 nm grid: below 5000 K the
// blackbody has the row's chromaticity to within 2e-4; from 5000 K CIE daylight, which lies off
// the Planckian locus, has a correlated colour temperature within 0.3 % of the row's.
TEST(ColorCalculator, ReferenceIlluminantsMatchTheTemperatureTable) {
    CColorCalculator calc;
    for (const auto& row : cie::kCctTable) {
        SCOPED_TRACE(row.temperatureK);
        ASSERT_TRUE(calc.ReferenceIlluminant(row.temperatureK));
        const auto t = calc.GridTristimulus(calc.ReferenceSpectrum(), -1.0);
        ASSERT_TRUE(t.has_value());
        // u, v are taken from the reference's tristimulus values, in the same form the CCT table
        // stores.
        const double d = t->m_dX + 15.0 * t->m_dY + 3.0 * t->m_dZ;
        const double u = 4.0 * t->m_dX / d;
        const double v = 6.0 * t->m_dY / d;
        if (row.temperatureK < 5000.0) {
            EXPECT_NEAR(u, row.u, 2e-4);
            EXPECT_NEAR(v, row.v, 2e-4);
        } else {
            EXPECT_NEAR(calc.CorrelatedColorTemperature(u, v), row.temperatureK, 0.003 * row.temperatureK);
        }
    }
}

// The correlated colour temperatures of the white points (CIE 15: A 2856 K, C 6774 K, D65 6504 K).
// The white points are given to two decimals and the locus is summed on the 5 nm grid, which
// together move them by up to about 2 K.
TEST(ColorCalculator, CctOfTheWhitePoints) {
    struct Case {
        int illuminant;
        double cctK;
    };
    const Case cases[] = {{kA, 2856.0}, {kC, 6774.0}, {kD65, 6504.0}};
    const CColorCalculator calc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.illuminant);
        const auto& w = calc.WhitePoints()[static_cast<std::size_t>(c.illuminant)];
        // The same u, v conversion is applied to the tabulated white point XYZ, and the result
        // must fall within 2.5 K.
        const double d = w.m_dX + 15.0 * w.m_dY + 3.0 * w.m_dZ;
        EXPECT_NEAR(calc.CorrelatedColorTemperature(4.0 * w.m_dX / d, 6.0 * w.m_dY / d), c.cctK, 2.5);
    }
}

TEST(ColorCalculator, ColorRenderingIndexFailsWithoutReferenceOrSpectrum) {
    CColorCalculator calc;
    const auto w = color_test::GridWavelengths();
    const auto v = color_test::DaylightOnGrid(0.31271);
    CColorCalculator::RenderingIndices r{};
    double ra = -1.0;
    // A daylight spectrum against a reference at its own temperature scores close to 100, which
    // shows the inputs work before the failure cases run.
    ASSERT_TRUE(calc.ColorRenderingIndex(v, w, 6504.0, r, ra));
    EXPECT_GT(ra, 99.5);

    struct Case {
        const char* name;
        std::vector<double> values;
        std::vector<double> wavelengths;
        double cctK;
    };
    const Case cases[] = {
        {"above the daylight reference", v, w, 30000.0},
        {"no temperature", v, w, 0.0},
        {"empty spectrum", {}, {}, 6504.0},
        {"no light", std::vector<double>(w.size(), 0.0), w, 6504.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ra = -1.0;
        // ra and every index are preset to -1, so reading 0 shows that a failure writes zeros to
        // all outputs. The first case's 30000 K is beyond the 25000 K limit of the reference.
        r.fill(-1.0);
        EXPECT_FALSE(calc.ColorRenderingIndex(c.values, c.wavelengths, c.cctK, r, ra));
        EXPECT_EQ(ra, 0.0);
        for (const double ri : r) {
            EXPECT_EQ(ri, 0.0);
        }
    }
}

}  // namespace
