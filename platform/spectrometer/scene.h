#pragma once

#include <optional>
#include <string_view>

// What the simulated devices look at. Every scene is a spectral irradiance in uW/(cm^2 nm) at
// the entrance of the spectrometer; the lamp, white-board, absorber, reflector and overexposed
// scenes are the lamp's light, unchanged or after a sample. Pure functions of the parameters.
enum class SceneKind { Dark, Lamp, WhiteBoard, Absorber, Reflector, Emitter, Lines, Raman, Overexposed };

struct SceneParams {
    SceneKind kind = SceneKind::Lamp;
    double intensity = 1.0;                // multiplier of every scene
    double lampTemperatureK = 2800.0;
    double absorberConcentration = 1.0;    // at the moment the absorber was set
    double absorberRampPerS = 0.0;         // change of the concentration per second
    double ramanLaserNm = 532.0;
};

[[nodiscard]] std::optional<SceneKind> FindScene(std::string_view name);

// The standard lamp at unit intensity: a blackbody of the given temperature scaled to
// kLampPeakIrradiance at its Wien peak. The shipped standard-lamp file holds it at 2800 K.
inline constexpr double kLampPeakIrradiance = 100.0;
[[nodiscard]] double LampIrradiance(double temperatureK, double wavelengthNm);

// The white board's reflectivity (fraction), as in the shipped white-board file.
[[nodiscard]] double WhiteBoardReflectivity(double wavelengthNm);
// The reflector sample's reflectivity (fraction).
[[nodiscard]] double SampleReflectivity(double wavelengthNm);
// The absorber's absorbance (base 10) at concentration 1.
[[nodiscard]] double AbsorbancePerConcentration(double wavelengthNm);

// The scene's irradiance without the absorber's attenuation; narrow lines have the given width
// (FWHM, nm), which is the instrument's resolution.
[[nodiscard]] double SceneBaseIrradiance(const SceneParams& params, double wavelengthNm, double lineFwhmNm);
// The full irradiance at the given absorber concentration (used only by the absorber scene).
[[nodiscard]] double SceneIrradiance(const SceneParams& params, double wavelengthNm, double lineFwhmNm,
                                     double concentration);
// The absorber's concentration after the given time since it was set (never negative).
[[nodiscard]] double AbsorberConcentrationAt(const SceneParams& params, double secondsSinceSet);
