/*
 * Checks the helpers that map a measured spectrum onto the colour grid. NearestSampleIndex returns
 * the index of the sample closest to a wanted wavelength, in ascending or descending arrays.
 * Wavelengths outside the range clamp to the nearer end, and an empty array gives -1. SampleOnGrid
 * returns one value per grid wavelength, and no value at all for empty or mismatched arrays.
 */
#include "core/color_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ColorGrid, NearestSampleIndexFindsTheNearestSample) {
    const std::vector<double> up = {400.0, 410.0, 420.0, 430.0, 440.0};
    const std::vector<double> down = {440.0, 430.0, 420.0, 410.0, 400.0};
    struct Case {
        const char* name;
        const std::vector<double>* wavelengths;
        double wanted;
        int expected;
    };
    // Ties: 415 nm is 5 nm from both 410 and 420. The result is index 2 when ascending and index 3
    // when descending, the higher index either way.
    const Case cases[] = {
        {"exact, ascending", &up, 420.0, 2},
        {"exact at the end", &up, 440.0, 4},
        {"nearer lower neighbour", &up, 413.0, 1},
        {"nearer upper neighbour", &up, 417.0, 2},
        {"tie takes the higher index", &up, 415.0, 2},
        {"below the range", &up, 100.0, 0},
        {"above the range", &up, 900.0, 4},
        {"exact, descending", &down, 430.0, 1},
        {"nearer neighbour, descending", &down, 413.0, 3},
        {"tie, descending, higher index", &down, 415.0, 3},
        {"below the range, descending", &down, 100.0, 4},
        {"above the range, descending", &down, 900.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NearestSampleIndex(*c.wavelengths, c.wanted), c.expected);
    }
    EXPECT_EQ(NearestSampleIndex({}, 500.0), -1);
    const std::vector<double> one = {612.0};
    EXPECT_EQ(NearestSampleIndex(one, 380.0), 0);
}

TEST(ColorGrid, SampleOnGridTakesOnlyTheNearestSamples) {
    // A 1 nm spectrum whose value is its wavelength: each grid point gets exactly its own
    // wavelength, so nothing between grid points counts.
    std::vector<double> wavelengths;
    for (int nm = 300; nm <= 900; ++nm) {
        wavelengths.push_back(nm);
    }
    // Passing the wavelengths as the values makes each grid value show which sample was picked.
    const auto grid = SampleOnGrid(wavelengths, wavelengths);
    ASSERT_TRUE(grid.has_value());
    for (int i = 0; i < cie::kGridCount; ++i) {
        EXPECT_EQ((*grid)[static_cast<std::size_t>(i)], GridWavelengthNm(i));
    }
}

TEST(ColorGrid, SampleOnGridRefusesEmptyAndMismatchedArrays) {
    const std::vector<double> w = {500.0, 600.0};
    const std::vector<double> v = {1.0};
    EXPECT_FALSE(SampleOnGrid({}, {}).has_value());
    // Two wavelengths but only one value.
    EXPECT_FALSE(SampleOnGrid(w, v).has_value());
}

}  // namespace
