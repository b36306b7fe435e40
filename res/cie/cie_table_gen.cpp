// Build-time generator of the colour engine's constant tables (core/cie_tables.h).
//
//   cie_table_gen <csv folder> <output .cpp>
//
// Reads the CIE CSV files of res/cie/, checks their shape, takes the rows of the colour grid
// (380..780 nm, 5 nm) and derives the 1 nm spectral locus and the temperature table of the
// CCT search (the Planckian locus from 1000 K to 25000 K). Any malformed file stops the build
// with a message naming the file and line.
// Numbers are read and written with std::from_chars / std::to_chars, which ignore the locale;
// values copied from the files are written as the shortest text that reads back to the same double.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr int kGridStartNm = 380;
constexpr int kGridEndNm = 780;
constexpr int kGridStepNm = 5;
constexpr size_t kTestSamples = 14;

struct Table {
    std::string name;
    int stepNm = 0;
    std::map<int, std::vector<double>> rows;  // wavelength -> values
};

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "cie_table_gen: " << message << '\n';
    std::exit(1);
}

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> SplitCommas(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// Reads one CSV table: a header line, then "wavelength,value,..." rows in ascending wavelength
// with one constant step, covering at least firstNm..lastNm.
Table ReadTable(const std::string& folder, const std::string& file, size_t valueColumns,
                int stepNm, int firstNm, int lastNm) {
    const std::string path = folder + "/" + file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("cannot open " + path);
    }
    Table table;
    table.name = file;
    table.stepNm = stepNm;
    std::string line;
    int lineNo = 0;
    std::optional<int> previousNm;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (lineNo == 1) {
            if (line.rfind("wavelength_nm,", 0) != 0) {
                Fail(path + ":1: the header line must start with wavelength_nm");
            }
            if (SplitCommas(line).size() != valueColumns + 1) {
                Fail(path + ":1: the header has the wrong number of columns");
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        const auto fields = SplitCommas(line);
        const std::string where = path + ":" + std::to_string(lineNo) + ": ";
        if (fields.size() != valueColumns + 1) {
            Fail(where + "wrong number of columns");
        }
        const auto nm = ParseInt(fields[0]);
        if (!nm) {
            Fail(where + "the wavelength is not an integer");
        }
        if (previousNm && *nm != *previousNm + stepNm) {
            Fail(where + "the wavelengths do not advance by " + std::to_string(stepNm) + " nm");
        }
        previousNm = nm;
        std::vector<double> values;
        for (size_t i = 1; i < fields.size(); ++i) {
            const auto value = ParseDouble(fields[i]);
            if (!value) {
                Fail(where + "column " + std::to_string(i + 1) + " is not a number");
            }
            values.push_back(*value);
        }
        table.rows[*nm] = std::move(values);
    }
    if (!table.rows.count(firstNm) || !table.rows.count(lastNm)) {
        Fail(path + ": the table must cover " + std::to_string(firstNm) + " to " +
             std::to_string(lastNm) + " nm");
    }
    return table;
}

std::string Shortest(double value) {
    std::array<char, 64> buffer{};
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc()) {
        Fail("cannot format a number");
    }
    std::string text(buffer.data(), ptr);
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

// One column of a table on the colour grid.
std::vector<double> GridColumn(const Table& table, size_t column) {
    std::vector<double> values;
    for (int nm = kGridStartNm; nm <= kGridEndNm; nm += kGridStepNm) {
        const auto it = table.rows.find(nm);
        if (it == table.rows.end()) {
            Fail(table.name + ": no row at " + std::to_string(nm) + " nm");
        }
        values.push_back(it->second[column]);
    }
    return values;
}

// The values of one grid table, eight to a line, inside braces.
void WriteGridValues(std::ostream& out, const std::vector<double>& values, const char* indent) {
    out << "{{\n";
    for (size_t i = 0; i < values.size(); ++i) {
        out << (i % 8 == 0 ? indent : " ") << Shortest(values[i]) << ',';
        if (i % 8 == 7 || i + 1 == values.size()) {
            out << '\n';
        }
    }
}

void WriteGridTable(std::ostream& out, const std::string& name, const std::vector<double>& values) {
    out << "const GridTable " << name << " = ";
    WriteGridValues(out, values, "    ");
    out << "}};\n\n";
}

void WriteObserver(std::ostream& out, const std::string& name, const Table& table) {
    out << "const std::array<ColorMatching, kGridCount> " << name << " = {{\n";
    for (int nm = kGridStartNm; nm <= kGridEndNm; nm += kGridStepNm) {
        const auto& v = table.rows.at(nm);
        out << "    {" << Shortest(v[0]) << ", " << Shortest(v[1]) << ", " << Shortest(v[2])
            << "},  // " << nm << " nm\n";
    }
    out << "}};\n\n";
}

// The temperatures of the CCT table rows, ascending from 1000 K to 25000 K. Neighbouring rows are
// at most 1 % of their temperature apart: the search interpolates along the chord between two
// rows, and at that spacing a Planckian radiator reads back within 0.1 K over the whole range.
std::vector<int> CctTemperatures() {
    struct Band {
        int untilK;
        int stepK;
    };
    constexpr Band kBands[] = {{2000, 10}, {5000, 20}, {10000, 50}, {20000, 100}, {25000, 200}};
    std::vector<int> t{1000};
    for (const Band& band : kBands) {
        while (t.back() < band.untilK) t.push_back(t.back() + band.stepK);
    }
    return t;
}

struct Uv {
    double u;
    double v;
};

Uv UvFromXyz(double x, double y, double z) {
    const double d = x + 15.0 * y + 3.0 * z;
    return {4.0 * x / d, 6.0 * y / d};
}

// CIE 1960 (u, v) of the Planckian radiator at T, summed as the colour engine sums a spectrum:
// over the colour grid with the 5 nm table of the 2° observer. A Planckian source measured on
// that grid then lies exactly on the rows (the full 1 nm table over 360..830 nm would place the
// locus up to 80 K away from such a source at 25000 K).
Uv PlanckianUv(const Table& cmf5nm, double temperatureK) {
    constexpr double kC2 = 1.4388e-2;  // second radiation constant, m·K (CIE 15)
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    for (int nm = kGridStartNm; nm <= kGridEndNm; nm += kGridStepNm) {
        const auto& v = cmf5nm.rows.at(nm);
        const double lambdaM = nm * 1e-9;
        const double s = 1.0 / (std::pow(lambdaM, 5) * std::expm1(kC2 / (lambdaM * temperatureK)));
        x += s * v[0];
        y += s * v[1];
        z += s * v[2];
    }
    return UvFromXyz(x, y, z);
}

constexpr std::size_t kCctRows = 476;

// Every row lies on the Planckian locus. The values keep their full precision: rounded to six
// decimals they would move the CCT of a hot radiator by almost 1 K.
void WriteCctTable(std::ostream& out, const Table& cmf5nm) {
    const std::vector<int> temps = CctTemperatures();
    if (temps.size() != kCctRows) {
        Fail("the temperature table must have " + std::to_string(kCctRows) + " rows");
    }
    out << "const std::array<CctRow, kCctRowCount> kCctTable = {{\n";
    for (const int t : temps) {
        const Uv uv = PlanckianUv(cmf5nm, t);
        out << "    {" << t << ".0, " << Shortest(uv.u) << ", " << Shortest(uv.v) << "},\n";
    }
    out << "}};\n\n";
}

void WriteLocus(std::ostream& out, const Table& cmf1nm) {
    out << "const std::array<Chromaticity, kLocusCount> kSpectralLocus = {{\n";
    for (int nm = kGridStartNm; nm <= kGridEndNm; ++nm) {
        const auto it = cmf1nm.rows.find(nm);
        if (it == cmf1nm.rows.end()) {
            Fail(cmf1nm.name + ": no row at " + std::to_string(nm) + " nm");
        }
        const auto& v = it->second;
        const double sum = v[0] + v[1] + v[2];
        if (!(sum > 0.0)) {
            Fail(cmf1nm.name + ": zero colour-matching sum at " + std::to_string(nm) + " nm");
        }
        out << "    {" << Shortest(v[0] / sum) << ", " << Shortest(v[1] / sum) << "},  // " << nm
            << " nm\n";
    }
    out << "}};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        Fail("usage: cie_table_gen <csv folder> <output .cpp>");
    }
    const std::string folder = argv[1];
    const std::string outputPath = argv[2];

    const Table cmf2 = ReadTable(folder, "cie1931_2deg_cmf_5nm.csv", 3, 5, kGridStartNm, kGridEndNm);
    const Table cmf10 = ReadTable(folder, "cie1964_10deg_cmf_5nm.csv", 3, 5, kGridStartNm, kGridEndNm);
    const Table cmf2Fine = ReadTable(folder, "cie1931_2deg_cmf_1nm.csv", 3, 1, kGridStartNm, kGridEndNm);
    const Table daylight = ReadTable(folder, "cie_daylight_components_5nm.csv", 3, 5, kGridStartNm, kGridEndNm);
    const Table samples = ReadTable(folder, "cie133_tcs_5nm.csv", kTestSamples, 5, kGridStartNm, kGridEndNm);

    std::ostringstream out;
    out << "// Generated by cie_table_gen from res/cie/*.csv. Do not edit.\n\n"
        << "#include \"core/cie_tables.h\"\n\n"
        << "namespace cie {\n\n";
    WriteObserver(out, "kObserver2Deg", cmf2);
    WriteObserver(out, "kObserver10Deg", cmf10);
    WriteLocus(out, cmf2Fine);
    WriteGridTable(out, "kDaylightS0", GridColumn(daylight, 0));
    WriteGridTable(out, "kDaylightS1", GridColumn(daylight, 1));
    WriteGridTable(out, "kDaylightS2", GridColumn(daylight, 2));
    out << "const std::array<GridTable, kTestSampleCount> kTestColorSamples = {{\n";
    for (size_t i = 0; i < kTestSamples; ++i) {
        out << "    GridTable";
        WriteGridValues(out, GridColumn(samples, i), "        ");
        out << "    }},  // TCS" << (i < 9 ? "0" : "") << i + 1 << '\n';
    }
    out << "}};\n\n";
    WriteCctTable(out, cmf2);
    out << "}  // namespace cie\n";

    std::ofstream file(outputPath, std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (!file) {
        Fail("cannot write " + outputPath);
    }
    return 0;
}
