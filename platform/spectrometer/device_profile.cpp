/*
 * Holds the fixed table of simulated device profiles. MakeDefault builds the base profile, and
 * MakeProfiles copies it into named variants that each change only a few fields. Profiles builds
 * the table once on first use. After that, FindProfile and DefaultProfile hand out pointers and
 * references into it that stay valid for the rest of the program.
 */
#include "platform/spectrometer/device_profile.h"

#include <vector>

#include "platform/spectrometer/sim_text.h"

namespace {

constexpr double kStartNm = 200.0;
constexpr double kEndNm = 1100.0;
// The grating's dispersion curve over the normalised pixel position (nm at the far end).
constexpr double kQuadraticNm = -62.91;
constexpr double kCubicNm = 17.18;

constexpr int kDefaultCcdFirst = 2060;
// With these figures the default detector has 2060 - 12 = 2048 pixels.
constexpr int kMaskedPixels = 12;
constexpr int kLargeCcdFirst = 3812;  // 3800 pixels: more than the program's arrays hold

DeviceProfile MakeDefault()
{
    DeviceProfile p;
    p.name = "default";
    p.model = "SIM-2048";
    p.firmware = "2.1.2021";
    p.resolution = "Resolution: 1.5 nm";
    p.slit = "Slit: 25 um";
    p.grating = "600 lines/mm, blaze 500 nm";
    p.lens = "L2 cylindrical detector lens";
    p.filter = "OF1 order-sorting filter 200-1100 nm";
    p.calibrationDate = "2021-03-15";
    p.ccdFirst = kDefaultCcdFirst;
    p.ccdSecond = kMaskedPixels;
    p.ccdThird = 0;
    p.protocol = 258;
    p.adcBits = 16;
    p.intensityDivisor = 1;
    p.minIntegrationUs = 10;
    p.maxIntegrationUs = 10'000'000;
    p.resolutionNm = 1.5;
    p.hasNonlinearity = true;
    // The polynomial is fitted to the pixel count, so it must come after the detector figures, and
    // a profile that changes ccdFirst has to rebuild it.
    p.factoryCalibration = WavelengthPolynomial::FromEnds(p.Pixels(), kStartNm, kEndNm, kQuadraticNm, kCubicNm);
    return p;
}

std::vector<DeviceProfile> MakeProfiles()
{
    std::vector<DeviceProfile> profiles;
    const DeviceProfile base = MakeDefault();
    // The default must stay first, because DefaultProfile returns front().
    profiles.push_back(base);

    // The returned reference is valid only until the next push_back, so each variant is finished
    // before the next one is made.
    auto variant = [&](const char* name) -> DeviceProfile& {
        profiles.push_back(base);
        profiles.back().name = name;
        return profiles.back();
    };

    // Old firmware: the program recognises it by protocol < 2 and the firmware date, and
    // multiplies back by 3, or by 5 for the QLM-4002/QLM-4602 models.
    DeviceProfile& legacy3 = variant("legacy3");
    legacy3.model = "SIM-2048L";
    legacy3.firmware = "7.3.2015";
    legacy3.protocol = 1;
    legacy3.intensityDivisor = 3;

    DeviceProfile& legacy5 = variant("legacy5");
    legacy5.model = "SIM-QLM-4602";
    legacy5.firmware = "7.3.2015";
    legacy5.protocol = 1;
    legacy5.intensityDivisor = 5;

    DeviceProfile& protocol257 = variant("protocol257");
    // Protocol 257 keeps the current firmware text but loses the optical texts and trigger pulses,
    // which need a protocol above 257.
    protocol257.protocol = 257;

    // A firmware text without dots: the program logs it and treats it as old (factor 3).
    DeviceProfile& badFirmware = variant("badfirmware");
    badFirmware.firmware = "V2021";
    badFirmware.protocol = 1;
    badFirmware.intensityDivisor = 3;

    DeviceProfile& adc12 = variant("adc12");
    adc12.model = "SIM-2048-12";
    // Counts scale by AdcScale, about 0.0625 for 12 bits and about 4.0 for 18 bits.
    adc12.adcBits = 12;
    adc12.hasNonlinearity = false;

    DeviceProfile& adc18 = variant("adc18");
    adc18.model = "SIM-2048-18";
    adc18.adcBits = 18;
    adc18.hasNonlinearity = false;

    variant("nononlinear").hasNonlinearity = false;
    variant("notimerange").reportsTimeRange = false;

    DeviceProfile& large = variant("pixels3800");
    large.model = "SIM-3800";
    // 3812 - 12 masked pixels gives 3800, more than the 3700 values SPReadDoubleCCD writes.
    large.ccdFirst = kLargeCcdFirst;
    // Rebuilt because the copy of base still holds the polynomial for 2048 pixels.
    large.factoryCalibration =
        WavelengthPolynomial::FromEnds(large.Pixels(), kStartNm, kEndNm, kQuadraticNm, kCubicNm);

    variant("infofail").failsSerialRead = true;
    variant("serialcrlf").serialSuffix = "\r\n";
    variant("readonlycal").calibrationReadOnly = true;
    return profiles;
}

const std::vector<DeviceProfile>& Profiles()
{
    // A function-local static is built once on first use, and its initialisation is thread-safe.
    static const std::vector<DeviceProfile> profiles = MakeProfiles();
    return profiles;
}

}  // namespace

double DeviceProfile::FullScale() const
{
    double full = 1.0;
    // Computes 2^adcBits - 1 by doubling, so 16 bits give 65535 and 12 bits give 4095.
    for (int bit = 0; bit < adcBits; ++bit)
        full *= 2.0;
    return full - 1.0;
}

double DeviceProfile::AdcScale() const
{
    constexpr double kSixteenBitFullScale = 65535.0;
    // 16 bits give 1.0, 12 bits give 4095 / 65535, about 0.0625, and 18 bits give 262143 / 65535,
    // about 4.0.
    return FullScale() / kSixteenBitFullScale;
}

const DeviceProfile* FindProfile(std::string_view name)
{
    // Surrounding whitespace is ignored and the first case-insensitive match wins; an unknown name
    // gives nullptr.
    const std::string_view wanted = Trim(name);
    for (const DeviceProfile& profile : Profiles())
        if (EqualsNoCase(profile.name, wanted))
            return &profile;
    return nullptr;
}

const DeviceProfile& DefaultProfile() { return Profiles().front(); }
