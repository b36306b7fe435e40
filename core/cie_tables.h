#pragma once

// The CIE colorimetric tables of the colour engine, as constants.
//
// The definitions are generated at build time from the CSV files in res/cie/ (the single
// source of the data; res/cie/README.md says where each table comes from). The generator
// also derives the 1 nm spectral locus and the temperature table of the CCT search.
// Read-only after static initialisation; safe from any thread.

#include <array>

namespace cie {

// The colour grid: 380 to 780 nm in 5 nm steps.
inline constexpr int kGridStartNm = 380;
inline constexpr int kGridEndNm = 780;
inline constexpr int kGridStepNm = 5;
inline constexpr int kGridCount = (kGridEndNm - kGridStartNm) / kGridStepNm + 1;
static_assert(kGridCount == 81);

// The spectral locus: 380 to 780 nm in 1 nm steps.
inline constexpr int kLocusStartNm = 380;
inline constexpr int kLocusEndNm = 780;
inline constexpr int kLocusCount = kLocusEndNm - kLocusStartNm + 1;
static_assert(kLocusCount == 401);

// The CIE 13.3 test colour samples TCS01..TCS14 (1..8 give Ra).
inline constexpr int kTestSampleCount = 14;

// Rows of the temperature table of the CCT search (1000 K to 25000 K, each row at most 1 % of its
// temperature from the next).
inline constexpr int kCctRowCount = 476;

// One row of a colour-matching-function table.
struct ColorMatching {
    double xBar;
    double yBar;
    double zBar;
};

// A CIE 1931 (x, y) chromaticity.
struct Chromaticity {
    double x;
    double y;
};

// One row of the temperature table: a temperature and its CIE 1960 (u, v).
struct CctRow {
    double temperatureK;
    double u;
    double v;
};

using GridTable = std::array<double, kGridCount>;

// CIE 1931 2° observer, official 5 nm table, on the colour grid.
extern const std::array<ColorMatching, kGridCount> kObserver2Deg;
// CIE 1964 10° observer, official 5 nm table, on the colour grid.
extern const std::array<ColorMatching, kGridCount> kObserver10Deg;
// Chromaticity of the spectral locus at every 1 nm from 380 to 780 nm, from the 1 nm table of
// the 2° observer. It serves both observers.
extern const std::array<Chromaticity, kLocusCount> kSpectralLocus;
// Components S0, S1, S2 of the relative spectral distribution of daylight, on the colour grid.
extern const GridTable kDaylightS0;
extern const GridTable kDaylightS1;
extern const GridTable kDaylightS2;
// Spectral radiance factors of the test colour samples, on the colour grid (fractions).
extern const std::array<GridTable, kTestSampleCount> kTestColorSamples;
// The temperature table, T ascending: the Planckian locus (c2 = 1.4388e-2 m·K) as the colour
// engine sees a Planckian radiator, summed over the colour grid with the 2° observer. It serves
// both observers.
extern const std::array<CctRow, kCctRowCount> kCctTable;

}  // namespace cie
