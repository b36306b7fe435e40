#include "platform/spectrometer/nonlinearity.h"

#include <cmath>

namespace {

// The correction over u = (y - threshold) / kSpan: kAmplitude * (a2 u^2 + a3 u^3 + a4 u^4 + a5 u^5).
// It starts smoothly at the threshold (no constant or linear term in u) and restores about
// 3000 counts at the top of a 16-bit converter.
constexpr double kSpan = 25535.0;
constexpr double kAmplitude = 3000.0;
constexpr std::array<double, 6> kPolyInU{0.0, 0.0, 0.55, 0.30, 0.10, 0.05};

double Binomial(int n, int k)
{
    double value = 1.0;
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

// The same polynomial in powers of y, which is what the device reports.
std::array<double, 6> ExpandInY()
{
    std::array<double, 6> c{};
    for (int k = 0; k < 6; ++k) {
        const double scale = kAmplitude * kPolyInU[k] / std::pow(kSpan, k);
        for (int j = 0; j <= k; ++j)
            c[j] += scale * Binomial(k, j) * std::pow(-kNonlinearThreshold, k - j);
    }
    return c;
}

double CorrectionSlope(double reading)
{
    const double u = (reading - kNonlinearThreshold) / kSpan;
    double slope = 0.0;
    for (int k = 2; k < 6; ++k)
        slope += k * kPolyInU[k] * std::pow(u, k - 1);
    return kAmplitude * slope / kSpan;
}

}  // namespace

const std::array<double, 6>& NonlinearCoefficients()
{
    static const std::array<double, 6> coefficients = ExpandInY();
    return coefficients;
}

double NonlinearCorrection(double reading)
{
    const std::array<double, 6>& c = NonlinearCoefficients();
    const double y2 = reading * reading;
    return c[0] + c[1] * reading + c[2] * y2 + c[3] * y2 * reading + c[4] * y2 * y2 + c[5] * y2 * y2 * reading;
}

double CompressCounts(double trueCounts)
{
    if (!(trueCounts >= kNonlinearThreshold))
        return trueCounts;
    // Newton's method on g(y) = y + correction(y) - trueCounts. g is increasing and convex above
    // the threshold and g(trueCounts) >= 0, so starting at trueCounts it descends onto the root.
    constexpr int kMaxSteps = 60;
    constexpr double kToleranceCounts = 1e-9;
    double y = trueCounts;
    for (int step = 0; step < kMaxSteps; ++step) {
        const double g = y + NonlinearCorrection(y) - trueCounts;
        const double next = y - g / (1.0 + CorrectionSlope(y));
        const bool converged = std::fabs(next - y) < kToleranceCounts;
        y = next < kNonlinearThreshold ? kNonlinearThreshold : next;
        if (converged)
            break;
    }
    return y;
}
