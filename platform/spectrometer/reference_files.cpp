/*
 * Builds the text of the two reference files and writes it to disk. The text is a fixed header
 * taken from the default profile, followed by points on a 5 nm grid computed by the scene
 * functions. ReferenceFileText joins Header, Points and "[END]", and WriteReferenceFile writes
 * that text byte for byte.
 */
#include "platform/spectrometer/reference_files.h"

#include <fstream>

#include "platform/spectrometer/device_profile.h"
#include "platform/spectrometer/scene.h"
#include "platform/spectrometer/sim_text.h"

namespace {

// The table covers the default detector (200 to 1100 nm) with a margin, so that the program's
// spline never has to continue the table's end cubics over the detector.
constexpr int kFirstNm = 190;
// With 190 to 1110 nm in 5 nm steps the data part has (1110 - 190) / 5 + 1 = 185 lines.
constexpr int kLastNm = 1110;
constexpr int kStepNm = 5;
constexpr int kDecimals = 3;
constexpr const char* kLineEnd = "\r\n";

// The header carries the data type, the default profile's model with a fixed serial, and its
// calibration date at midnight, then the extra lines. It ends with "[DATA]".
std::string Header(const char* dataType, const std::string& extraLines)
{
    const DeviceProfile& profile = DefaultProfile();
    std::string text;
    text += "[HEADER]";
    text += kLineEnd;
    text += std::string("DataType \t = ") + dataType + kLineEnd;
    text += "Device \t\t = " + profile.model + ", SIMU00009999" + kLineEnd;
    text += "Date \t\t = " + profile.calibrationDate + " 00:00:00" + kLineEnd;
    text += extraLines;
    text += "[DATA]";
    text += kLineEnd;
    return text;
}

template <typename ValueAt>
std::string Points(ValueAt valueAt)
{
    std::string text;
    for (int nm = kFirstNm; nm <= kLastNm; nm += kStepNm) {
        text += FormatFixed(nm, kDecimals);
        text += '\t';
        text += FormatFixed(valueAt(static_cast<double>(nm)), kDecimals);
        text += kLineEnd;
    }
    return text;
}

}  // namespace

std::optional<std::string> ReferenceFileText(std::string_view kind)
{
    // The parameters are default-constructed rather than taken from the library's current
    // settings, which keeps the text fixed for each kind.
    const SceneParams defaults;
    if (EqualsNoCase(kind, "lamp")) {
        const std::string extra = std::string("ColorTemp \t = ") + FormatFixed(defaults.lampTemperatureK, 1) + kLineEnd +
                                  "Unit \t\t = uW/(cm2 nm)" + kLineEnd + "Source \t\t = simulator lamp scene" + kLineEnd;
        return Header("Standard lamp file", extra) +
               Points([&](double nm) { return LampIrradiance(defaults.lampTemperatureK, nm); }) + "[END]";
    }
    if (EqualsNoCase(kind, "whiteboard")) {
        const std::string extra = std::string("Unit \t\t = reflectivity fraction") + kLineEnd +
                                  "Source \t\t = simulator white board" + kLineEnd;
        return Header("White board file", extra) + Points([](double nm) { return WhiteBoardReflectivity(nm); }) +
               "[END]";
    }
    return std::nullopt;
}

bool WriteReferenceFile(std::string_view kind, const std::string& path)
{
    const std::optional<std::string> text = ReferenceFileText(kind);
    if (!text)
        return false;
    // Binary mode writes the CR LF line ends unchanged on every platform, and trunc replaces any
    // older file.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(text->data(), static_cast<std::streamsize>(text->size()));
    // Closing before the check makes a failure while flushing on close show up in the result.
    file.close();
    return !file.fail();
}
