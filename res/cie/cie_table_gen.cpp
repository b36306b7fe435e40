// Build-time generator of the colour engine's constant tables (core/cie_tables.h).
//
//   cie_table_gen <csv folder> <output .cpp>
//
// Reads the CIE CSV files of res/cie/, checks their shape, takes the rows of the colour grid
// (380..780 nm, 5 nm) and derives the 1 nm spectral locus and the temperature table of the
// CCT search (Planckian rows below 5000 K, daylight-locus rows from 5000 K, six decimals). Any malformed file stops the build with a message naming the file and line.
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

std::string Fixed(double value, int decimals) {
    std::array<char, 64> buffer{};
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc()) {
        Fail("cannot format a number");
    }
    return std::string(buffer.data(), ptr);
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

// The temperatures of the CCT table rows.
std::vector<int> CctTemperatures() {
    std::vector<int> t;
    for (int k = 1000; k <= 5000; k += 50) t.push_back(k);
    for (int k = 5100; k <= 6100; k += 100) t.push_back(k);
    for (int k : {6250, 6600, 6750}) t.push_back(k);
    for (int k = 7000; k <= 8500; k += 250) t.push_back(k);
    for (int k = 9000; k <= 11000; k += 500) t.push_back(k);
    for (int k = 12000; k <= 15000; k += 1000) t.push_back(k);
    for (int k : {17000, 20000, 25000}) t.push_back(k);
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

// CIE 1960 (u, v) of the Planckian radiator at T, with the full 1 nm table of the 2° observer.
Uv PlanckianUv(const Table& cmf1nm, double temperatureK) {
    constexpr double kC2 = 1.4388e-2;  // second radiation constant, m·K (CIE 15)
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    for (const auto& [nm, v] : cmf1nm.rows) {
        const double lambdaM = nm * 1e-9;
        const double s = 1.0 / (std::pow(lambdaM, 5) * std::expm1(kC2 / (lambdaM * temperatureK)));
        x += s * v[0];
        y += s * v[1];
        z += s * v[2];
    }
    return UvFromXyz(x, y, z);
}

// CIE 1960 (u, v) of the CIE daylight locus at T (formula for 4000..7000 K, and for
// 7000..25000 K above 7000 K).
Uv DaylightUv(double t) {
    const double xD = t <= 7000.0
        ? 2967800.0 / (t * t) - 4.607e9 / (t * t * t) + 99.11 / t + 0.244063
        : 1901800.0 / (t * t) - 2.0064e9 / (t * t * t) + 247.48 / t + 0.23704;
    const double yD = 2.87 * xD - 3.0 * xD * xD - 0.275;
    return UvFromXyz(xD, yD, 1.0 - xD - yD);
}

// Rows with fixed values, used exactly as given in place of the derived ones.
struct StatedRow {
    int temperatureK;
    const char* u;
    const char* v;
};
constexpr StatedRow kStatedRows[] = {
    {1000, "0.448049", "0.354621"},
    {2000, "0.3051", "0.359058"},
    {5000, "0.2092", "0.3254"},
    {10000, "0.1876", "0.2945"},
    {25000, "0.1798", "0.2749"},
};
// A stated row may differ from the derived one by rounding and by the data it was made from;
// more than this means the row schedule or the derivation is wrong.
constexpr double kStatedRowTolerance = 2e-4;

constexpr std::size_t kCctRows = 114;
constexpr int kDaylightFromK = 5000;
// Derived rows keep six decimals: rounded to four, the rows alone would move the CCT of a
// daylight source by several kelvin.
constexpr int kCctDecimals = 6;

void WriteCctTable(std::ostream& out, const Table& cmf1nm) {
    const std::vector<int> temps = CctTemperatures();
    if (temps.size() != kCctRows) {
        Fail("the temperature table must have 114 rows");
    }
    out << "const std::array<CctRow, kCctRowCount> kCctTable = {{\n";
    for (const int t : temps) {
        const Uv uv = t < kDaylightFromK ? PlanckianUv(cmf1nm, t) : DaylightUv(t);
        std::string u = Fixed(uv.u, kCctDecimals);
        std::string v = Fixed(uv.v, kCctDecimals);
        for (const auto& stated : kStatedRows) {
            if (stated.temperatureK != t) {
                continue;
            }
            if (std::fabs(*ParseDouble(stated.u) - uv.u) > kStatedRowTolerance ||
                std::fabs(*ParseDouble(stated.v) - uv.v) > kStatedRowTolerance) {
                Fail("the stated row at " + std::to_string(t) + " K is far from the derived one");
            }
            u = stated.u;
            v = stated.v;
        }
        out << "    {" << t << ".0, " << u << ", " << v << "},\n";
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
    WriteCctTable(out, cmf2Fine);
    out << "}  // namespace cie\n";

    std::ofstream file(outputPath, std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (!file) {
        Fail("cannot write " + outputPath);
    }
    return 0;
}
