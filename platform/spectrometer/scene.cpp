/*
 * Defines the simulated scenes as functions of wavelength and looks up a scene kind from its name.
 * The spectral shapes are a Planck lamp normalised to a fixed peak, board and sample
 * reflectivities, Gaussian calibration lines, Raman bands and a two-part LED. SceneBaseIrradiance
 * picks a shape by kind and scales it by the intensity. SceneIrradiance adds Beer-Lambert
 * attenuation for the absorber only. The caller passes in a concentration, which
 * AbsorberConcentrationAt derives from the set value and its ramp.
 */
#include "platform/spectrometer/scene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/spectrometer/blackbody.h"
#include "platform/spectrometer/sim_text.h"

namespace {

struct NamedScene {
    SceneKind kind;
    const char* name;
};

constexpr std::array<NamedScene, 9> kScenes{{
    {SceneKind::Dark, "dark"},
    {SceneKind::Lamp, "lamp"},
    {SceneKind::WhiteBoard, "whiteboard"},
    {SceneKind::Absorber, "absorber"},
    {SceneKind::Reflector, "reflector"},
    {SceneKind::Emitter, "emitter"},
    {SceneKind::Lines, "lines"},
    {SceneKind::Raman, "raman"},
    {SceneKind::Overexposed, "overexposed"},
}};

constexpr double kFwhmPerSigma = 2.3548200450309493;  // 2 sqrt(2 ln 2)

double Gauss(double x, double centre, double sigma)
{
    const double z = (x - centre) / sigma;
    return std::exp(-0.5 * z * z);
}

// A step that rises from 0 to 1 around centre; it is exactly 0.5 at the centre.
double Logistic(double x, double centre, double width) { return 1.0 / (1.0 + std::exp(-(x - centre) / width)); }

// A mercury-argon calibration lamp: wavelength (nm) and peak irradiance.
struct Line {
    double wavelengthNm;
    double peak;
};
constexpr std::array<Line, 8> kCalibrationLines{{
    {404.66, 4.0},
    {435.83, 12.0},
    {546.07, 20.0},
    {576.96, 3.0},
    {579.07, 3.5},
    {696.54, 1.5},
    {763.51, 6.0},
    {811.53, 4.0},
}};

// Cyclohexane's Raman bands: shift (1/cm) and peak irradiance.
struct RamanBand {
    double shiftPerCm;
    double peak;
};
constexpr std::array<RamanBand, 10> kRamanBands{{
    {384.1, 0.15},
    {426.3, 0.3},
    {801.3, 3.0},
    {1028.3, 0.75},
    {1157.6, 0.3},
    {1266.4, 0.55},
    {1444.4, 0.9},
    {2852.9, 1.65},
    {2923.8, 1.8},
    {2938.3, 1.5},
}};
constexpr double kLaserPeak = 40.0;         // the laser line leaking through the filter
constexpr double kFluorescencePeak = 0.2;   // broad background under the Raman bands

// The white LED: blue die and yellow phosphor.
constexpr double kLedBluePeak = 20.0;
constexpr double kLedPhosphorPeak = 8.0;

// The overexposed scene is the lamp this many times brighter.
constexpr double kOverexposure = 15.0;

// Each line keeps its peak height at its centre; only the width follows the device's line FWHM,
// e.g. an FWHM of 1.5 nm gives a sigma of about 0.637 nm.
double LinesIrradiance(double wavelengthNm, double fwhmNm)
{
    const double sigma = fwhmNm / kFwhmPerSigma;
    double sum = 0.0;
    for (const Line& line : kCalibrationLines)
        sum += line.peak * Gauss(wavelengthNm, line.wavelengthNm, sigma);
    return sum;
}

double RamanIrradiance(double wavelengthNm, double laserNm, double fwhmNm)
{
    // 1e7 divided by a wavelength in nm gives the wavenumber in 1/cm, and the same division
    // converts back.
    constexpr double kNmPerCmInverse = 1.0e7;
    const double sigma = fwhmNm / kFwhmPerSigma;
    double sum = kLaserPeak * Gauss(wavelengthNm, laserNm, sigma);
    const double laserWavenumber = kNmPerCmInverse / laserNm;
    for (const RamanBand& band : kRamanBands) {
        // Each Stokes band lies at a longer wavelength than the laser. For example, with a 785 nm
        // laser the wavenumber is 12738.85 1/cm, and the 801.3 shift puts its band at 1e7 /
        // 11937.55, about 837.7 nm.
        const double bandNm = kNmPerCmInverse / (laserWavenumber - band.shiftPerCm);
        sum += band.peak * Gauss(wavelengthNm, bandNm, sigma);
    }
    // The fluorescence is added only on the long-wavelength side of the laser, as a Gaussian
    // centred 150 nm above it with a sigma of 120 nm.
    if (wavelengthNm > laserNm)
        sum += kFluorescencePeak * Gauss(wavelengthNm, laserNm + 150.0, 120.0);
    return sum;
}

double EmitterIrradiance(double wavelengthNm)
{
    return kLedBluePeak * Gauss(wavelengthNm, 450.0, 9.5) + kLedPhosphorPeak * Gauss(wavelengthNm, 565.0, 55.0);
}

}  // namespace

std::optional<SceneKind> FindScene(std::string_view name)
{
    // The name is trimmed and compared without regard to case, so " Lamp " finds the lamp scene.
    const std::string_view wanted = Trim(name);
    for (const NamedScene& scene : kScenes)
        if (EqualsNoCase(scene.name, wanted))
            return scene.kind;
    return std::nullopt;
}

double LampIrradiance(double temperatureK, double wavelengthNm)
{
    // Dividing by the Planck value at the wavelength WienPeakNm gives makes the lamp equal
    // kLampPeakIrradiance there at any temperature. At every other wavelength it is that value
    // times a ratio of the curve.
    const double peak = PlanckRadiance(temperatureK, WienPeakNm(temperatureK));
    return kLampPeakIrradiance * PlanckRadiance(temperatureK, wavelengthNm) / peak;
}

// The board's reflectivity is 0.92 at 200 nm and rises to about 0.9895 by 500 nm.
double WhiteBoardReflectivity(double wavelengthNm)
{
    // A sintered PTFE board: flat near 99 %, falling off in the deep ultraviolet.
    return 0.99 - 0.07 * std::exp(-(wavelengthNm - 200.0) / 60.0);
}

// The sample's reflectivity is about 0.45 at 545 nm, where the logistic term is still near 0.
// Above about 760 nm it approaches 0.90, as the Gaussian vanishes and the logistic reaches 1.
double SampleReflectivity(double wavelengthNm)
{
    // A green sample with a red edge, like a leaf.
    return 0.05 + 0.40 * Gauss(wavelengthNm, 545.0, 40.0) + 0.45 * Logistic(wavelengthNm, 705.0, 12.0);
}

double AbsorbancePerConcentration(double wavelengthNm)
{
    // These are the absorbances at concentration 1, from bands at 430, 520 and 630 nm.
    return 0.8 * Gauss(wavelengthNm, 430.0, 12.0) + 0.45 * Gauss(wavelengthNm, 520.0, 25.0) +
           1.1 * Gauss(wavelengthNm, 630.0, 18.0);
}

double SceneBaseIrradiance(const SceneParams& params, double wavelengthNm, double lineFwhmNm)
{
    const double lamp = LampIrradiance(params.lampTemperatureK, wavelengthNm);
    double value = 0.0;
    // The lamp value is computed for every kind but used only by the lamp-based ones. The absorber
    // gets the plain lamp here, and SceneIrradiance adds its attenuation.
    switch (params.kind) {
    case SceneKind::Dark: value = 0.0; break;
    case SceneKind::Lamp: value = lamp; break;
    case SceneKind::WhiteBoard: value = lamp * WhiteBoardReflectivity(wavelengthNm); break;
    case SceneKind::Absorber: value = lamp; break;
    case SceneKind::Reflector: value = lamp * SampleReflectivity(wavelengthNm); break;
    case SceneKind::Emitter: value = EmitterIrradiance(wavelengthNm); break;
    case SceneKind::Lines: value = LinesIrradiance(wavelengthNm, lineFwhmNm); break;
    case SceneKind::Raman: value = RamanIrradiance(wavelengthNm, params.ramanLaserNm, lineFwhmNm); break;
    case SceneKind::Overexposed: value = kOverexposure * lamp; break;
    }
    // The intensity multiplier scales every kind; the dark scene stays 0.
    return params.intensity * value;
}

double SceneIrradiance(const SceneParams& params, double wavelengthNm, double lineFwhmNm, double concentration)
{
    const double base = SceneBaseIrradiance(params, wavelengthNm, lineFwhmNm);
    if (params.kind != SceneKind::Absorber)
        return base;
    // The transmission is 10^(-c A). For example, concentration 1 at 630 nm, where A is 1.1,
    // passes about 0.079 of the light.
    return base * std::pow(10.0, -concentration * AbsorbancePerConcentration(wavelengthNm));
}

double AbsorberConcentrationAt(const SceneParams& params, double secondsSinceSet)
{
    // The concentration changes linearly from the set value and is clamped at 0. For example, 1.0
    // with a ramp of -0.1 per s gives 0.5 after 5 s and 0 from 10 s on.
    return std::max(0.0, params.absorberConcentration + params.absorberRampPerS * secondsSinceSet);
}
