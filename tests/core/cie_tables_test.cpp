/*
 * Checks the built-in CIE tables against the CSV files in the source tree's res/cie folder and
 * against a few fixed values. ReadCsv turns a file into a map from whole-nanometre wavelength to
 * that row's other columns. Each test compares a table entry with the CSV value at the wavelength
 * of its grid index. The temperature table is checked for its range, its step size and its
 * whole-kelvin rows, and it is rebuilt from Planck's law with the 5 nm observer so its u, v match
 * to 1e-12.
 */
#include "core/cie_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/color_grid.h"

namespace {

// The LUMVIA_SOURCE_DIR environment variable wins when it is set. Otherwise three parent_path
// steps go from this source file to tests/core, then tests, then the source root, so the data is
// found whatever the working directory.
std::filesystem::path CieFolder() {
    if (const char* root = std::getenv("LUMVIA_SOURCE_DIR")) {
        return std::filesystem::path(root) / "res" / "cie";
    }
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "res" / "cie";
}

// A CSV table of the data folder: wavelength -> values. Empty when the file cannot be read
// or holds a field that is not a number.
std::map<int, std::vector<double>> ReadCsv(const std::string& file) {
    std::map<int, std::vector<double>> rows;
    // If the file cannot be opened, the first getline fails and the loop never runs, so the map
    // comes back empty; the tests report that as an unreadable file.
    std::ifstream in(CieFolder() / file);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<double> fields;
        std::size_t start = 0;
        // Fields are split on commas and read with from_chars, which must consume each whole
        // field. An empty field, a blank line, a space or a trailing carriage return stops parsing
        // short of last and empties the whole table. The <= lets the field after the final comma
        // be read.
        while (start <= line.size()) {
            const std::size_t comma = std::min(line.find(',', start), line.size());
            double value = 0.0;
            const char* first = line.data() + start;
            const char* last = line.data() + comma;
            const auto result = std::from_chars(first, last, value);
            if (result.ec != std::errc() || result.ptr != last) {
                return {};
            }
            fields.push_back(value);
            start = comma + 1;
        }
        // The first field, truncated to int, is the key, so a repeated wavelength keeps the later
        // row. fields always has at least one entry because the inner loop runs at least once.
        rows[static_cast<int>(fields.at(0))] = std::vector<double>(fields.begin() + 1, fields.end());
    }
    return rows;
}

TEST(CieTables, GridTablesEqualTheCsvFiles) {
    struct Case {
        const char* file;
        int column;
        double (*value)(int gridIndex);
    };
    const Case cases[] = {
        {"cie1931_2deg_cmf_5nm.csv", 0, [](int i) { return cie::kObserver2Deg[i].xBar; }},
        {"cie1931_2deg_cmf_5nm.csv", 1, [](int i) { return cie::kObserver2Deg[i].yBar; }},
        {"cie1931_2deg_cmf_5nm.csv", 2, [](int i) { return cie::kObserver2Deg[i].zBar; }},
        {"cie1964_10deg_cmf_5nm.csv", 0, [](int i) { return cie::kObserver10Deg[i].xBar; }},
        {"cie1964_10deg_cmf_5nm.csv", 1, [](int i) { return cie::kObserver10Deg[i].yBar; }},
        {"cie1964_10deg_cmf_5nm.csv", 2, [](int i) { return cie::kObserver10Deg[i].zBar; }},
        {"cie_daylight_components_5nm.csv", 0, [](int i) { return cie::kDaylightS0[i]; }},
        {"cie_daylight_components_5nm.csv", 1, [](int i) { return cie::kDaylightS1[i]; }},
        {"cie_daylight_components_5nm.csv", 2, [](int i) { return cie::kDaylightS2[i]; }},
        {"cie133_tcs_5nm.csv", 0, [](int i) { return cie::kTestColorSamples[0][i]; }},
        {"cie133_tcs_5nm.csv", 7, [](int i) { return cie::kTestColorSamples[7][i]; }},
        {"cie133_tcs_5nm.csv", 13, [](int i) { return cie::kTestColorSamples[13][i]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " column " + std::to_string(c.column));
        const auto csv = ReadCsv(c.file);
        ASSERT_FALSE(csv.empty()) << "cannot read " << (CieFolder() / c.file);
        // EXPECT_EQ is exact: each table constant must be the very double that from_chars reads
        // from the CSV text.
        for (int i = 0; i < cie::kGridCount; ++i) {
            const int nm = static_cast<int>(GridWavelengthNm(i));
            ASSERT_TRUE(csv.count(nm)) << nm;
            EXPECT_EQ(c.value(i), csv.at(nm).at(static_cast<std::size_t>(c.column))) << nm << " nm";
        }
    }
}

TEST(CieTables, SpectralLocusComesFromTheOneNanometreObserver) {
    const auto csv = ReadCsv("cie1931_2deg_cmf_1nm.csv");
    ASSERT_FALSE(csv.empty());
    for (const int nm : {380, 471, 504, 555, 700, 780}) {
        SCOPED_TRACE(nm);
        const auto& v = csv.at(nm);
        const double sum = v[0] + v[1] + v[2];
        // The locus holds one point per nanometre from kLocusStartNm, and each x, y is the 1 nm
        // colour-matching triple divided by its sum.
        const auto& p = cie::kSpectralLocus[static_cast<std::size_t>(nm - cie::kLocusStartNm)];
        EXPECT_DOUBLE_EQ(p.x, v[0] / sum);
        EXPECT_DOUBLE_EQ(p.y, v[1] / sum);
    }
}

TEST(CieTables, PublishedChecksHold) {
    // Indices assume a grid from 380 nm in 5 nm steps, so 555 nm is index (555 - 380) / 5 = 35 and
    // 560 nm is index 36.
    EXPECT_EQ(cie::kObserver2Deg[(555 - 380) / 5].yBar, 1.0);
    EXPECT_EQ(cie::kDaylightS0[(560 - 380) / 5], 100.0);
    EXPECT_EQ(cie::kDaylightS1[(560 - 380) / 5], 0.0);
    EXPECT_EQ(cie::kDaylightS2[(560 - 380) / 5], 0.0);
    for (const auto& sample : cie::kTestColorSamples) {
        for (const double r : sample) {
            EXPECT_GT(r, 0.0);
            EXPECT_LT(r, 1.0);
        }
    }
}

TEST(CieTables, TemperatureTableCoversTheRangeInStepsOfAtMostOnePercent) {
    ASSERT_EQ(cie::kCctTable.size(), static_cast<std::size_t>(cie::kCctRowCount));
    EXPECT_EQ(cie::kCctTable.front().temperatureK, 1000.0);
    EXPECT_EQ(cie::kCctTable.back().temperatureK, 25000.0);
    for (std::size_t i = 1; i < cie::kCctTable.size(); ++i) {
        const double previous = cie::kCctTable[i - 1].temperatureK;
        const double t = cie::kCctTable[i].temperatureK;
        EXPECT_GT(t, previous) << "row " << i;
        // Each step is at most 1 % of the row before it: after 1000 K the next row can be at most
        // 1010 K.
        EXPECT_LE(t - previous, 0.01 * previous) << "row " << i;
        EXPECT_EQ(t, static_cast<double>(static_cast<int>(t))) << "row " << i;  // whole kelvins
    }
}

// Every row is the Planckian radiator of its temperature (c2 = 1.4388e-2 m K), summed over the
// colour grid with the 5 nm table of the 2° observer, as the colour engine sums a spectrum; the
// hot rows too, which do not follow the daylight locus.
TEST(CieTables, TemperatureTableIsThePlanckianLocus) {
    const auto csv = ReadCsv("cie1931_2deg_cmf_5nm.csv");
    ASSERT_FALSE(csv.empty());
    for (const auto& row : cie::kCctTable) {
        SCOPED_TRACE(row.temperatureK);
        double x = 0.0, y = 0.0, z = 0.0;
        for (int i = 0; i < cie::kGridCount; ++i) {
            const int nm = static_cast<int>(GridWavelengthNm(i));
            const double m = nm * 1e-9;
            // This is Planck's law without its constant factors, which cancel in a chromaticity.
            // expm1 keeps precision when c2/(λT) is small, as for hot rows at long wavelengths.
            const double s = 1.0 / (std::pow(m, 5) * std::expm1(1.4388e-2 / (m * row.temperatureK)));
            x += s * csv.at(nm)[0];
            y += s * csv.at(nm)[1];
            z += s * csv.at(nm)[2];
        }
        // These are CIE 1960 u = 4X/(X+15Y+3Z) and v = 6Y/(X+15Y+3Z), the coordinates the table
        // rows hold.
        const double d = x + 15.0 * y + 3.0 * z;
        EXPECT_NEAR(row.u, 4.0 * x / d, 1e-12);
        EXPECT_NEAR(row.v, 6.0 * y / d, 1e-12);
    }
    // The published Planckian chromaticities, made with the 1 nm table over 360..830 nm.
    const cie::CctRow published[] = {{1000.0, 0.448049, 0.354621}, {2000.0, 0.3051, 0.359058}};
    for (const auto& p : published) {
        SCOPED_TRACE(p.temperatureK);
        // The check is only to 1e-4 because the published values come from a finer and wider
        // wavelength sum than the 5 nm grid.
        const auto row = std::find_if(cie::kCctTable.begin(), cie::kCctTable.end(),
                                      [&](const cie::CctRow& r) { return r.temperatureK == p.temperatureK; });
        ASSERT_NE(row, cie::kCctTable.end());
        EXPECT_NEAR(row->u, p.u, 1e-4);
        EXPECT_NEAR(row->v, p.v, 1e-4);
    }
}

}  // namespace
