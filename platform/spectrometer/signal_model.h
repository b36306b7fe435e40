#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/spectrometer/device_profile.h"
#include "platform/spectrometer/scene.h"

// What one read asks of the signal model.
struct ScanRequest {
    double exposureUs = 0.0;
    int boxcar = 1;
    bool noise = true;
    uint64_t seed = 0;
    uint64_t deviceId = 0;
    uint64_t scanIndex = 0;
    double absorberConcentration = 0.0;  // used by the absorber scene
};

// The counts one device collects from one scene. Per pixel: scene irradiance x instrument
// response x pixel bandwidth x exposure x gain (exactly linear in the exposure), plus the dark
// signal (offset, fixed pattern, dark current, two hot pixels); then shot and read noise, the
// detector's compression of high counts, rounding, clamping to the ADC's full scale, the boxcar
// and the legacy intensity divisor. The per-pixel terms are computed once per scene, their values
// at one exposure once per exposure; generating a scan is one pass. What reads see never changes
// after construction (the exposure's terms are swapped in whole), so reads on several threads may
// share it.
class CSignalModel final {
public:
    CSignalModel(const DeviceProfile& profile, const SceneParams& scene);

    // queries
    [[nodiscard]] int Pixels() const { return static_cast<int>(m_signalPerUs.size()); }
    // Fills out (Pixels() values) with one scan.
    void Generate(const ScanRequest& request, std::span<double> out) const;

private:
    // A scan's mean counts and noise deviation per pixel at one exposure, outside the absorber
    // scene (whose transmission changes from scan to scan).
    struct ExposureTerms {
        double exposureUs = 0.0;
        std::vector<double> mean;   // offset + signal + dark current
        std::vector<double> sigma;  // the shot and read noise's standard deviation
    };

    [[nodiscard]] std::shared_ptr<const ExposureTerms> TermsAt(double exposureUs) const;

    const DeviceProfile& m_profile;
    SceneKind m_kind;
    std::vector<double> m_signalPerUs;  // noise-free scene counts per us of exposure
    std::vector<double> m_absorbance;   // absorber scene: absorbance per unit concentration
    std::vector<double> m_offset;       // dark offset with its fixed pattern
    std::vector<double> m_darkPerUs;    // dark current per us, hot pixels included
    double m_saturationCounts;          // true counts whose reading reaches the full scale
    // The terms of the last exposure read (a device reads at one exposure until it is changed).
    mutable std::atomic<std::shared_ptr<const ExposureTerms>> m_terms;
};

// The detector's relative spectral response (1 at its peak near 650 nm).
[[nodiscard]] double InstrumentResponse(double wavelengthNm);

// The pixels (1-based) with a high dark current.
[[nodiscard]] std::vector<int> HotPixels(int pixels);
