// The shipped reference files: they are what the generator writes, and they belong to the
// scenes, so that calibrating on the lamp and then measuring the emitter gives the emitter's
// known irradiance.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "sim_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

// The shipped file: from the source tree when CTest says where it is, else the copy beside the
// test program.
std::filesystem::path ShippedFile(const char* name)
{
    if (const char* source = std::getenv("LUMVIA_SOURCE_DIR"))
        return std::filesystem::path(source) / "platform/spectrometer/data" / name;
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "sim" / name;
}

struct Table {
    std::vector<double> x;
    std::vector<double> y;

    // Linear interpolation inside the table.
    [[nodiscard]] double At(double nm) const
    {
        const auto it = std::upper_bound(x.begin(), x.end(), nm);
        if (it == x.begin() || it == x.end())
            return 0.0;
        const std::size_t i = static_cast<std::size_t>(it - x.begin());
        return y[i - 1] + (nm - x[i - 1]) * (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    }
};

// The point lines of a spectrum file: the lines after "[DATA]" with two tab-separated numbers.
Table ReadPoints(const std::filesystem::path& path)
{
    std::istringstream lines(ReadBytes(path));
    Table table;
    bool data = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "[DATA]") {
            data = true;
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (!data || tab == std::string::npos)
            continue;
        table.x.push_back(std::stod(line.substr(0, tab)));
        table.y.push_back(std::stod(line.substr(tab + 1)));
    }
    return table;
}

}  // namespace

class SpectrometerDataFiles : public SimTest {};

TEST_F(SpectrometerDataFiles, ShippedFilesAreWhatTheGeneratorWrites)
{
    const TempDir temp;
    for (const auto& [kind, name] : {std::pair{"lamp", "sim_lamp.lmp"}, std::pair{"whiteboard", "sim_whiteboard.wb"}}) {
        SCOPED_TRACE(name);
        const std::filesystem::path written = temp / name;
        ASSERT_EQ(SPSimWriteDataFile(kind, written.c_str()), 1);
        const std::string text = ReadBytes(written);
        EXPECT_EQ(ReadBytes(ShippedFile(name)), text)
            << "regenerate with: cmake --build build --target spectrometer_regenerate_data";
        EXPECT_EQ(text.rfind("[HEADER]\r\n", 0), 0u);
        EXPECT_NE(text.find("\r\n[DATA]\r\n"), std::string::npos);
        EXPECT_EQ(text.substr(text.size() - 7), "\r\n[END]") << "no line end after the end marker";
    }
    EXPECT_EQ(SPSimWriteDataFile("emitter", (temp / "x").c_str()), 0);
}

TEST_F(SpectrometerDataFiles, LampCalibrationThenEmitterGivesItsKnownIrradiance)
{
    const Table lamp = ReadPoints(ShippedFile("sim_lamp.lmp"));
    ASSERT_GT(lamp.x.size(), 100u);
    const SP_HANDLE h = Open();
    constexpr int kCalibrationUs = 4000;
    constexpr int kMeasurementUs = 20000;
    const std::vector<double> darkCal = SceneScan(h, "dark", kCalibrationUs);
    const std::vector<double> darkMeas = Scan(h, kMeasurementUs);
    const std::vector<double> reference = SceneScan(h, "lamp", kCalibrationUs);
    const std::vector<double> sample = SceneScan(h, "emitter", kMeasurementUs);

    // The program's absolute calibration: factor = lamp x bandwidth x t / (R - D), then
    // E = (S - D) x factor / (t x bandwidth).
    double emitterPeak = 0.0;
    ASSERT_EQ(SPSimSceneIrradiance("emitter", 450.0, &emitterPeak), 1);
    int compared = 0;
    for (int p = 2; p < 2048; ++p) {
        const double nm = SPPixelToWaveLength(h, p);
        const double bandwidth = 0.5 * (SPPixelToWaveLength(h, p + 1) - SPPixelToWaveLength(h, p - 1));
        const double net = reference[p - 1] - darkCal[p - 1];
        double known = 0.0;
        ASSERT_EQ(SPSimSceneIrradiance("emitter", nm, &known), 1);
        if (net < 300.0 || known < 0.1 * emitterPeak)
            continue;
        const double factor = lamp.At(nm) * bandwidth * (kCalibrationUs / 1e6) / net;
        const double measured =
            (sample[p - 1] - darkMeas[p - 1]) * factor / ((kMeasurementUs / 1e6) * bandwidth);
        EXPECT_NEAR(measured, known, 0.02 * known + 0.05) << nm << " nm";
        ++compared;
    }
    EXPECT_GT(compared, 500);
}

TEST_F(SpectrometerDataFiles, WhiteBoardFileIsTheWhiteBoardScenesReflectivity)
{
    const Table board = ReadPoints(ShippedFile("sim_whiteboard.wb"));
    const SP_HANDLE h = Open();
    const std::vector<double> dark = SceneScan(h, "dark", 8000);
    const std::vector<double> lamp = SceneScan(h, "lamp", 8000);
    const std::vector<double> white = SceneScan(h, "whiteboard", 8000);
    for (int p = 1; p <= 2048; p += 7) {
        const double net = lamp[p - 1] - dark[p - 1];
        if (net < 2000.0)
            continue;
        const double nm = SPPixelToWaveLength(h, p);
        EXPECT_NEAR((white[p - 1] - dark[p - 1]) / net, board.At(nm), 0.003) << nm << " nm";
    }
}
