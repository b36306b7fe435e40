// The simulated device's counts: dark level, lamp level, linearity, saturation, the
// nonlinearity round trip, noise, boxcar, legacy divisors and the pixel count beyond 3700.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "sim_test_support.h"

namespace {

// The number of values a scan of the profiles used here returns.
constexpr int kPixels = 2048;
constexpr double kFullScale16 = 65535.0;

// Averages the half-open range [from, to); to must be greater than from.
double Mean(const std::vector<double>& v, std::size_t from, std::size_t to)
{
    return std::accumulate(v.begin() + from, v.begin() + to, 0.0) / (to - from);
}

// Subtracts element by element over a's length, so b must be at least as long as a.
std::vector<double> Minus(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> d(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        d[i] = a[i] - b[i];
    return d;
}

// Leaves readings below 40000 unchanged. Above that, it adds c0 + c1·r + … + c5·r^5; power is
// multiplied by r after each term, so term i uses r^i.
double Correct(double reading, const double* c)
{
    if (reading < 40000.0)
        return reading;
    double power = 1.0;
    double sum = 0.0;
    for (int i = 0; i < 6; ++i, power *= reading)
        sum += c[i] * power;
    return reading + sum;
}

}  // namespace

class SpectrometerSignal : public SimTest {};

TEST_F(SpectrometerSignal, DarkIsOffsetWithPatternDarkCurrentAndTwoHotPixels)
{
    const SP_HANDLE h = Open();
    const std::vector<double> dark = SceneScan(h, "dark", 4000);
    ASSERT_EQ(dark.size(), static_cast<std::size_t>(kPixels));
    EXPECT_NEAR(Mean(dark, 0, kPixels), 1000.0, 10.0);
    // The pattern is small; two pixels stand far out.
    const auto hot = std::count_if(dark.begin(), dark.end(), [](double v) { return v > 1100.0; });
    // Exactly two pixels lie more than 100 counts above the offset.
    EXPECT_EQ(hot, 2);
    EXPECT_GT(*std::max_element(dark.begin(), dark.end()), 1200.0);
    EXPECT_GT(*std::min_element(dark.begin(), dark.end()), 990.0);

    // Dark current grows with the exposure: about 400 counts per second (the typical pixel).
    std::vector<double> growth = Minus(Scan(h, 1'004'000), dark);
    // The median at index 1024 ignores the two hot pixels, whose dark current need not be typical.
    std::nth_element(growth.begin(), growth.begin() + kPixels / 2, growth.end());
    EXPECT_NEAR(growth[kPixels / 2], 400.0, 2.0);
}

TEST_F(SpectrometerSignal, LampPeaksNear30000CountsAboveDarkAt4ms)
{
    const SP_HANDLE h = Open();
    const std::vector<double> dark = SceneScan(h, "dark", 4000);
    const std::vector<double> lamp = SceneScan(h, "lamp", 4000);
    const std::vector<double> net = Minus(lamp, dark);
    const auto peak = std::max_element(net.begin(), net.end());
    EXPECT_NEAR(*peak, 30000.0, 300.0);
    // The index is converted back to a 1-based pixel number before asking for its wavelength.
    const double peakNm = SPPixelToWaveLength(h, static_cast<int>(peak - net.begin()) + 1);
    EXPECT_GT(peakNm, 600.0);
    EXPECT_LT(peakNm, 1000.0);
}

TEST_F(SpectrometerSignal, NetSignalIsLinearInIntegrationTime)
{
    const SP_HANDLE h = Open();
    const std::vector<double> dark1 = SceneScan(h, "dark", 1000);
    const std::vector<double> dark3 = Scan(h, 3000);
    const std::vector<double> lamp1 = SceneScan(h, "lamp", 1000);
    const std::vector<double> lamp3 = Scan(h, 3000);
    const std::vector<double> net1 = Minus(lamp1, dark1);
    // With the dark of each exposure removed, three times the exposure must give three times the
    // net.
    const std::vector<double> net3 = Minus(lamp3, dark3);
    double worst = 0.0;
    for (int i = 0; i < kPixels; ++i)
        worst = std::max(worst, std::fabs(net3[i] - 3.0 * net1[i]));
    // Each reading is rounded to a count: at most 0.5 + 3 x 0.5, plus the dark's rounding.
    EXPECT_LE(worst, 4.0);
    // Makes sure the linearity was checked on a strong signal, not just near zero.
    EXPECT_GT(*std::max_element(net3.begin(), net3.end()), 20000.0);
}

TEST_F(SpectrometerSignal, OverexposureSaturatesAtTheAdcFullScale)
{
    struct Case {
        const char* profile;
        double fullScale;
    };
    // The full scale is 2^16 − 1 for default, 2^12 − 1 for adc12 and 2^18 − 1 for adc18.
    for (const Case c : {Case{"default", kFullScale16}, Case{"adc12", 4095.0}, Case{"adc18", 262143.0}}) {
        SCOPED_TRACE(c.profile);
        SPSimReset();
        // The virtual clock is set again after each reset.
        SPSimSetRealtime(0);
        ASSERT_EQ(SPSimAttach(1001, c.profile), 1);
        const SP_HANDLE h = Open(1001);
        // Noise on: the plateau must hold exactly at full scale anyway.
        const std::vector<double> values = SceneScan(h, "overexposed", 20000);
        EXPECT_EQ(*std::max_element(values.begin(), values.end()), c.fullScale);
        const auto first = std::find(values.begin(), values.end(), c.fullScale);
        // Counts consecutive full-scale pixels from the first one; scattered clipped pixels would
        // give a short run.
        const auto afterPlateau = std::find_if(first, values.end(), [&](double v) { return v != c.fullScale; });
        EXPECT_GT(afterPlateau - first, 300) << "a wide plateau, not scattered pixels";
    }
}

TEST_F(SpectrometerSignal, NonlinearityCoefficientsRestoreTheTrueCounts)
{
    const SP_HANDLE h = Open();
    double c[SP_NL_BUFFER_SIZE] = {};
    int count = 0;
    ASSERT_EQ(SPReadNLCalData(h, c, &count), 1);
    ASSERT_EQ(count, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(c[i], 0.0) << "c" << i;

    // True counts at 8 ms follow from a linear 2 ms scan (below the threshold everywhere).
    const std::vector<double> dark2 = SceneScan(h, "dark", 2000);
    const std::vector<double> dark8 = Scan(h, 8000);
    const std::vector<double> lamp2 = SceneScan(h, "lamp", 2000);
    const std::vector<double> lamp8 = Scan(h, 8000);
    // At 8 ms the net is four times the 2 ms net, which stays below 40000 everywhere. For example,
    // a dark of 1000 and a 2 ms net of 12000 give a truth of 49000.
    auto truth = [&](int i) { return dark8[i] + 4.0 * (lamp2[i] - dark2[i]); };
    int compressed = 0;
    for (int i = 0; i < kPixels; ++i) {
        // The truth carries the rounding of three scans, the 2 ms ones four times over.
        if (truth(i) < 40000.0) {
            EXPECT_NEAR(lamp8[i], truth(i), 5.0) << "pixel " << i + 1;
            continue;
        }
        ++compressed;
        // Above 45000 the compression is large enough to be seen beyond the rounding.
        if (truth(i) > 45000.0) {
            EXPECT_LT(lamp8[i], truth(i) - 10.0) << "compressed at pixel " << i + 1;
        }
        EXPECT_NEAR(Correct(lamp8[i], c), truth(i), 6.0) << "pixel " << i + 1;
    }
    EXPECT_GT(compressed, 200);
    // The brightest pixel (about 61000 true counts) is compressed by more than a thousand.
    const auto brightest = std::max_element(lamp8.begin(), lamp8.end()) - lamp8.begin();
    // The brightest reading is still below full scale, so the shortfall comes from compression,
    // not saturation.
    EXPECT_LT(lamp8[brightest], kFullScale16);
    EXPECT_GT(truth(static_cast<int>(brightest)) - lamp8[brightest], 1000.0);
}

TEST_F(SpectrometerSignal, DevicesWithoutNonlinearityDataStayLinear)
{
    ASSERT_EQ(SPSimAttach(1001, "nononlinear"), 1);
    const SP_HANDLE h = Open(1001);
    double c[SP_NL_BUFFER_SIZE] = {};
    // Set to -7 to show that a failed call leaves count untouched.
    int count = -7;
    EXPECT_EQ(SPReadNLCalData(h, c, &count), 0);
    EXPECT_EQ(count, -7);
    const std::vector<double> dark2 = SceneScan(h, "dark", 2000);
    const std::vector<double> dark7 = Scan(h, 7000);
    const std::vector<double> lamp2 = SceneScan(h, "lamp", 2000);
    const std::vector<double> lamp7 = Scan(h, 7000);
    for (int i = 0; i < kPixels; ++i)
        ASSERT_NEAR(lamp7[i], dark7[i] + 3.5 * (lamp2[i] - dark2[i]), 4.5) << "pixel " << i + 1;
}

TEST_F(SpectrometerSignal, NoiseIsSeededAndAveragingReducesIt)
{
    SP_HANDLE h = Open();
    const std::vector<double> clean = SceneScan(h, "lamp", 4000);
    ASSERT_EQ(SPSimSetNoise(1), 1);
    ASSERT_EQ(SPSimSetSeed(7), 1);
    const std::vector<double> first = Scan(h, 4000);
    const std::vector<double> second = Scan(h, 4000);
    // Consecutive scans under one seed draw different noise.
    EXPECT_NE(first, second) << "every scan has its own noise";

    // RMS deviation from the noise-free scan taken before noise was switched on.
    auto rms = [&](const std::vector<double>& v) {
        double sum = 0.0;
        for (int i = 0; i < kPixels; ++i)
            sum += (v[i] - clean[i]) * (v[i] - clean[i]);
        return std::sqrt(sum / kPixels);
    };
    const double single = rms(first);
    EXPECT_GT(single, 20.0);
    EXPECT_LT(single, 200.0);

    constexpr int kAverage = 16;
    std::vector<double> mean(kPixels, 0.0);
    for (int k = 0; k < kAverage; ++k) {
        const std::vector<double> scan = Scan(h, 4000);
        for (int i = 0; i < kPixels; ++i)
            mean[i] += scan[i] / kAverage;
    }
    const double ratio = rms(mean) / single;
    EXPECT_GT(ratio, 0.18);
    // Averaging 16 scans divides the noise by √16 = 4, giving a ratio near 0.25.
    EXPECT_LT(ratio, 0.35) << "16 scans reduce the noise about four times";

    // The same seed from a fresh start gives the same scans; another seed does not.
    SPSimReset();
    SPSimSetRealtime(0);
    SPSimSetNoise(0);
    h = Open();
    // After a reset with noise off, the scan matches the first clean one; with seed 7 again, the
    // noisy scan repeats first.
    EXPECT_EQ(SceneScan(h, "lamp", 4000), clean);
    ASSERT_EQ(SPSimSetNoise(1), 1);
    ASSERT_EQ(SPSimSetSeed(7), 1);
    EXPECT_EQ(Scan(h, 4000), first);
    ASSERT_EQ(SPSimSetSeed(8), 1);
    EXPECT_NE(Scan(h, 4000), second);
}

// The noise's distribution, not one seed's numbers: at the shortest exposure in the dark only the
// read noise of 6 counts is left, and a scan's difference from the noise-free scan must be normal
// with that spread (the two roundings add 1/6 count^2) in its centre and in its tails.
TEST_F(SpectrometerSignal, NoiseIsNormalWithTheReadNoiseSpread)
{
    const SP_HANDLE h = Open();
    const std::vector<double> clean = SceneScan(h, "dark", 10);
    ASSERT_EQ(SPSimSetNoise(1), 1);
    ASSERT_EQ(SPSimSetSeed(11), 1);
    std::vector<double> d;
    for (int k = 0; k < 30; ++k) {
        const std::vector<double> scan = Scan(h, 10);
        for (int i = 0; i < kPixels; ++i)
            d.push_back(scan[i] - clean[i]);
    }
    const double n = static_cast<double>(d.size());
    double sum = 0.0;
    double sum2 = 0.0;
    double sum4 = 0.0;
    for (const double v : d) {
        sum += v;
        sum2 += v * v;
        sum4 += v * v * v * v;
    }
    // Read noise of 6 counts gives 36 count², plus 1/6 count² for the two roundings, so sigma is
    // about 6.014.
    const double sigma = std::sqrt(36.0 + 1.0 / 6.0);
    const double variance = sum2 / n;
    EXPECT_NEAR(sum / n, 0.0, 0.1);
    EXPECT_NEAR(std::sqrt(variance), sigma, 0.015 * sigma);
    // A normal distribution has a kurtosis of 3.
    EXPECT_NEAR(sum4 / n / (variance * variance), 3.0, 0.12) << "kurtosis";

    // Differences are whole counts: |d| >= k means beyond k - 1/2 for the normal distribution.
    const auto beyond = [&](int k) {
        return static_cast<double>(std::count_if(d.begin(), d.end(), [k](double v) { return std::fabs(v) >= k; }));
    };
    // Two-sided normal tail with a half-count continuity shift. For k = 7: 6.5 / 6.014 ≈ 1.08
    // sigma, about 28% of the 61440 differences.
    const auto expected = [&](int k) { return n * std::erfc((k - 0.5) / sigma / std::sqrt(2.0)); };
    for (const int k : {7, 13, 19}) {
        SCOPED_TRACE(k);
        // Allows five standard deviations of a count, taken as √expected, plus 2.
        EXPECT_NEAR(beyond(k), expected(k), 5.0 * std::sqrt(expected(k)) + 2.0);
    }
    EXPECT_LE(beyond(27), 10.0) << "about one in 10^5 lies beyond 4.4 sigma";
}

TEST_F(SpectrometerSignal, BoxcarIsACentredMovingAverage)
{
    const SP_HANDLE h = Open();
    const std::vector<double> raw = SceneScan(h, "lines", 4000, 1);
    for (const int width : {2, 5}) {
        SCOPED_TRACE(width);
        const std::vector<double> smooth = Scan(h, 4000, width);
        // Width 2 gives 0 pixels left and 1 right; width 5 gives 2 and 2. At the ends, the window
        // is cut and averaged over fewer pixels.
        const int left = (width - 1) / 2;
        const int right = width - 1 - left;
        for (int i = 0; i < kPixels; ++i) {
            const int from = std::max(0, i - left);
            const int to = std::min(kPixels - 1, i + right);
            const double expected = Mean(raw, from, to + 1);
            ASSERT_NEAR(smooth[i], expected, 1e-9) << "pixel " << i + 1;
        }
    }
}

TEST_F(SpectrometerSignal, LegacyProfilesDivideByTheirIntensityFactor)
{
    ASSERT_EQ(SPSimAttach(1001, "legacy3"), 1);
    ASSERT_EQ(SPSimAttach(1002, "legacy5"), 1);
    const SP_HANDLE standard = Open();
    const SP_HANDLE legacy3 = Open(1001);
    const SP_HANDLE legacy5 = Open(1002);
    const std::vector<double> reference = SceneScan(standard, "lamp", 4000);
    const std::vector<double> by3 = Scan(legacy3, 4000);
    const std::vector<double> by5 = Scan(legacy5, 4000);
    for (int i = 0; i < kPixels; ++i) {
        // A 1e-6 tolerance means the legacy values are divided exactly, with no rounding to whole
        // counts.
        ASSERT_NEAR(by3[i] * 3.0, reference[i], 1e-6) << "pixel " << i + 1;
        ASSERT_NEAR(by5[i] * 5.0, reference[i], 1e-6) << "pixel " << i + 1;
    }
}

TEST_F(SpectrometerSignal, AbsorberFollowsItsConcentration)
{
    const SP_HANDLE h = Open();
    const std::vector<double> dark = SceneScan(h, "dark", 4000);
    const std::vector<double> reference = SceneScan(h, "lamp", 4000);
    const int band = SPWaveLengthToPixel(h, 630.0) - 1;
    auto absorbance = [&](const std::vector<double>& sample) {
        // Absorbance is log10 of the reference net over the sample net at the 630 nm pixel.
        return std::log10((reference[band] - dark[band]) / (sample[band] - dark[band]));
    };
    const double one = absorbance(SceneScan(h, "absorber", 4000));
    EXPECT_NEAR(one, 1.1, 0.02);
    ASSERT_EQ(SPSimSetSetting("AbsorberConcentration", "2"), 1);
    EXPECT_NEAR(absorbance(Scan(h, 4000)), 2.0 * one, 0.02);

    // A ramp raises the concentration with the library's clock (virtual here).
    ASSERT_EQ(SPSimSetSetting("AbsorberConcentration", "0.5"), 1);
    ASSERT_EQ(SPSimSetSetting("AbsorberRamp", "0.1"), 1);
    const double early = absorbance(Scan(h, 4000));
    for (int i = 0; i < 5; ++i)
        (void)Scan(h, 1'000'000);  // five virtual seconds
    const double later = absorbance(Scan(h, 4000));
    // Five 1 s scans add 5 × 0.1 to the concentration, and each unit adds about 1.1 to the
    // absorbance, so 0.55.
    EXPECT_NEAR(later - early, 5.0 * 0.1 * 1.1, 0.05);
}

TEST_F(SpectrometerSignal, LargeDetectorReportsAllPixelsButWritesOnly3700)
{
    ASSERT_EQ(SPSimAttach(1001, "pixels3800"), 1);
    const SP_HANDLE h = Open(1001);
    int first = 0, second = 0, third = -1;
    ASSERT_EQ(SPGetCCDInfo(h, &first, &second, &third), 1);
    // The first value minus the second value from SPGetCCDInfo gives the 3800 pixels.
    EXPECT_EQ(first - second, 3800);
    ASSERT_EQ(SPConfig(h, 4000, 1, SP_TRIGGER_NORMAL), 1);
    // The 200 extra slots are filled with -1 so that any write past SP_MAX_SCAN_VALUES would show.
    std::vector<double> buffer(SP_MAX_SCAN_VALUES + 200, -1.0);
    EXPECT_EQ(SPReadDoubleCCD(h, buffer.data()), 3800);
    EXPECT_GT(buffer[SP_MAX_SCAN_VALUES - 1], 0.0);
    EXPECT_EQ(buffer[SP_MAX_SCAN_VALUES], -1.0) << "nothing written past the 3700 values";
}
