#include "platform/spectrometer/signal_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/spectrometer/noise_source.h"
#include "platform/spectrometer/nonlinearity.h"

namespace {

// Counts of a 16-bit converter; other converters scale them (DeviceProfile::AdcScale).
constexpr double kDarkOffsetCounts = 1000.0;
constexpr double kPatternSineCounts = 3.0;
constexpr double kPatternRandomCounts = 2.0;
constexpr double kPatternPeriodPixels = 97.0;
constexpr double kDarkCurrentPerUs = 400.0 / 1.0e6;   // 400 counts per second
constexpr double kHotPixelPerUs = 60000.0 / 1.0e6;    // 60000 counts per second
constexpr double kReadNoiseCounts = 6.0;
constexpr std::array<double, 2> kHotPixelPositions{0.2378, 0.6396};  // fractions of the detector

// The default lamp on the default device peaks at this many counts above dark at kReferenceUs.
constexpr double kReferencePeakCounts = 30000.0;
constexpr double kReferenceUs = 4000.0;

constexpr double kResponsePeakNm = 650.0;
constexpr double kResponseBlueWidthNm = 170.0;
constexpr double kResponseRedWidthNm = 260.0;

// A fixed number in [-1, 1] per pixel: the detector's pattern noise.
double PixelPattern(int pixel)
{
    const uint64_t z = MixBits(static_cast<uint64_t>(pixel) * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL);
    return static_cast<double>(z >> 11) / 4503599627370496.0 - 1.0;  // 2^52
}

// Counts per us per (irradiance x response x nm), fixed by the reference lamp on the default device.
double SignalGain()
{
    static const double gain = [] {
        const DeviceProfile& profile = DefaultProfile();
        const SceneParams lamp;
        double peak = 0.0;
        for (int p = 1; p <= profile.Pixels(); ++p) {
            const double nm = profile.factoryCalibration.At(p);
            const double product = SceneBaseIrradiance(lamp, nm, profile.resolutionNm) * InstrumentResponse(nm) *
                                   profile.factoryCalibration.SlopeAt(p);
            peak = std::max(peak, product);
        }
        return kReferencePeakCounts / kReferenceUs / peak;
    }();
    return gain;
}

// Pixels whose normal numbers are drawn in one call.
constexpr int kNoiseBlockPixels = 256;

// Counts rounded half away from zero (as std::round) and clamped to [0, fullScale], for a full
// scale below 2^31: clamped first, a count fits an int, whose truncation gives the whole part
// exactly, and comparing the fraction with 1/2 rounds as std::round does (a count between -1/2
// and 0 becomes +0, not -0). Two counts at a time with SSE2, without a branch: the fraction is as
// likely above 1/2 as below, and a branch on it would be mispredicted half the time.
// Whether any of the values is at least `limit`: one comparison per value, without a branch.
bool AnyAtLeast(const double* values, int count, double limit)
{
    bool any = false;
    for (int i = 0; i < count; ++i)
        any |= values[i] >= limit;
    return any;
}

void RoundAndClampCounts(double* values, int count, double fullScale)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128d zero = _mm_setzero_pd();
    const __m128d full = _mm_set1_pd(fullScale);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d one = _mm_set1_pd(1.0);
    for (; i + 2 <= count; i += 2) {
        const __m128d clamped = _mm_min_pd(_mm_max_pd(_mm_loadu_pd(values + i), zero), full);
        const __m128d whole = _mm_cvtepi32_pd(_mm_cvttpd_epi32(clamped));
        const __m128d up = _mm_and_pd(_mm_cmpge_pd(_mm_sub_pd(clamped, whole), half), one);
        _mm_storeu_pd(values + i, _mm_add_pd(whole, up));
    }
#endif
    for (; i < count; ++i) {
        const double positive = values[i] > 0.0 ? values[i] : 0.0;
        const double clamped = positive < fullScale ? positive : fullScale;
        const double whole = static_cast<double>(static_cast<int32_t>(clamped));
        values[i] = clamped - whole >= 0.5 ? whole + 1.0 : whole;
    }
}

void ApplyBoxcar(std::span<double> values, int width)
{
    const int n = static_cast<int>(values.size());
    if (width <= 1 || n == 0)
        return;
    const int left = (width - 1) / 2;
    const int right = width - 1 - left;
    std::vector<double> prefix(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 0; i < n; ++i)
        prefix[i + 1] = prefix[i] + values[i];
    // A centred moving average; at the ends the window shrinks to the pixels that exist.
    for (int i = 0; i < n; ++i) {
        const int from = std::max(0, i - left);
        const int to = std::min(n - 1, i + right);
        values[i] = (prefix[to + 1] - prefix[from]) / (to - from + 1);
    }
}

}  // namespace

double InstrumentResponse(double wavelengthNm)
{
    const double width = wavelengthNm < kResponsePeakNm ? kResponseBlueWidthNm : kResponseRedWidthNm;
    const double z = (wavelengthNm - kResponsePeakNm) / width;
    return std::exp(-0.5 * z * z);
}

std::vector<int> HotPixels(int pixels)
{
    std::vector<int> hot;
    for (const double position : kHotPixelPositions)
        hot.push_back(static_cast<int>(std::lround(position * pixels)));
    return hot;
}

CSignalModel::CSignalModel(const DeviceProfile& profile, const SceneParams& scene)
    : m_profile(profile),
      m_kind(scene.kind),
      m_saturationCounts(profile.hasNonlinearity ? profile.FullScale() + NonlinearCorrection(profile.FullScale())
                                                 : profile.FullScale())
{
    const int n = profile.Pixels();
    const double scale = profile.AdcScale();
    const double gain = SignalGain() * scale;
    m_signalPerUs.resize(n);
    m_offset.resize(n);
    m_darkPerUs.resize(n, kDarkCurrentPerUs * scale);
    if (m_kind == SceneKind::Absorber)
        m_absorbance.resize(n);
    for (int i = 0; i < n; ++i) {
        const int pixel = i + 1;
        // The light falls on the detector by its true optics, the factory calibration.
        const double nm = profile.factoryCalibration.At(pixel);
        const double bandwidthNm = profile.factoryCalibration.SlopeAt(pixel);
        m_signalPerUs[i] =
            SceneBaseIrradiance(scene, nm, profile.resolutionNm) * InstrumentResponse(nm) * bandwidthNm * gain;
        if (m_kind == SceneKind::Absorber)
            m_absorbance[i] = AbsorbancePerConcentration(nm);
        const double pattern = kPatternSineCounts * std::sin(2.0 * std::numbers::pi * pixel / kPatternPeriodPixels) +
                               kPatternRandomCounts * PixelPattern(pixel);
        m_offset[i] = (kDarkOffsetCounts + pattern) * scale;
    }
    for (const int pixel : HotPixels(n))
        if (pixel >= 1 && pixel <= n)
            m_darkPerUs[pixel - 1] = kHotPixelPerUs * scale;
}

std::shared_ptr<const CSignalModel::ExposureTerms> CSignalModel::TermsAt(double exposureUs) const
{
    std::shared_ptr<const ExposureTerms> terms = m_terms.load(std::memory_order_acquire);
    if (terms && terms->exposureUs == exposureUs)
        return terms;
    const int n = Pixels();
    const double scale = m_profile.AdcScale();
    const double readVariance = kReadNoiseCounts * kReadNoiseCounts * scale * scale;
    auto made = std::make_shared<ExposureTerms>();
    made->exposureUs = exposureUs;
    made->mean.resize(static_cast<std::size_t>(n));
    made->sigma.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double signal = m_signalPerUs[i] * exposureUs;
        const double darkCurrent = m_darkPerUs[i] * exposureUs;
        made->mean[i] = m_offset[i] + signal + darkCurrent;
        // Shot noise: one electron per count of a 16-bit converter.
        made->sigma[i] = std::sqrt(readVariance + scale * (signal + darkCurrent));
    }
    terms = std::move(made);
    m_terms.store(terms, std::memory_order_release);
    return terms;
}

void CSignalModel::Generate(const ScanRequest& request, std::span<double> out) const
{
    const int n = std::min(Pixels(), static_cast<int>(out.size()));
    const double scale = m_profile.AdcScale();
    const double readVariance = kReadNoiseCounts * kReadNoiseCounts * scale * scale;
    const double fullScale = m_profile.FullScale();
    const double exposureUs = request.exposureUs;
    const bool absorber = m_kind == SceneKind::Absorber;
    // Outside the absorber scene a scan at the last exposure is its mean plus its deviation times
    // a normal number per pixel, with the same sums as below (so the same counts).
    const std::shared_ptr<const ExposureTerms> terms = absorber ? nullptr : TermsAt(exposureUs);
    CNoiseSource noise(request.seed, request.deviceId, request.scanIndex);
    // A block at a time, in pixel order: the normal numbers, then each step over the whole block
    // as a plain loop over arrays (vectorised by the compiler), the rare compressed counts apart.
    std::array<double, kNoiseBlockPixels> normals{};
    std::array<double, kNoiseBlockPixels> signal{};
    for (int block = 0; block < n; block += kNoiseBlockPixels) {
        const int count = std::min(n - block, kNoiseBlockPixels);
        double* const values = out.data() + block;
        if (terms) {
            const double* const mean = terms->mean.data() + block;
            if (request.noise) {
                const double* const sigma = terms->sigma.data() + block;
                noise.FillGaussian(std::span<double>(normals).first(static_cast<std::size_t>(count)));
                for (int i = 0; i < count; ++i)
                    values[i] = mean[i] + sigma[i] * normals[i];
            } else {
                std::copy_n(mean, count, values);
            }
        } else {
            const double* const signalPerUs = m_signalPerUs.data() + block;
            const double* const darkPerUs = m_darkPerUs.data() + block;
            const double* const offset = m_offset.data() + block;
            for (int i = 0; i < count; ++i)
                signal[i] = signalPerUs[i] * exposureUs;
            for (int i = 0; i < count; ++i)
                signal[i] *= std::pow(10.0, -request.absorberConcentration * m_absorbance[block + i]);
            if (request.noise) {
                noise.FillGaussian(std::span<double>(normals).first(static_cast<std::size_t>(count)));
                for (int i = 0; i < count; ++i) {
                    const double darkCurrent = darkPerUs[i] * exposureUs;
                    // Shot noise: one electron per count of a 16-bit converter.
                    const double variance = readVariance + scale * (signal[i] + darkCurrent);
                    values[i] = offset[i] + signal[i] + darkCurrent + std::sqrt(variance) * normals[i];
                }
            } else {
                for (int i = 0; i < count; ++i)
                    values[i] = offset[i] + signal[i] + darkPerUs[i] * exposureUs;
            }
        }
        // Counts beyond saturation need no compression: they end at the full scale anyway.
        // Counts below the threshold are not compressed (no call for them), and a block without
        // any count that either step changes is left as it is after one look over it.
        if (m_profile.hasNonlinearity && AnyAtLeast(values, count, std::min(m_saturationCounts, kNonlinearThreshold)))
            for (int i = 0; i < count; ++i) {
                if (values[i] >= m_saturationCounts)
                    values[i] = fullScale;
                else if (values[i] >= kNonlinearThreshold)
                    values[i] = CompressCounts(values[i]);
            }
        RoundAndClampCounts(values, count, fullScale);
    }
    ApplyBoxcar(out.first(static_cast<std::size_t>(std::max(n, 0))), request.boxcar);
    if (m_profile.intensityDivisor > 1)
        for (double& value : out)
            value /= m_profile.intensityDivisor;
}
