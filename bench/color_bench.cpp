/*
 * Benchmarks the colour engine's full computation over a synthetic 3700-point lamp spectrum, and
 * separately the correlated-colour-temperature search for one fixed chromaticity. MakeSpectrum
 * fills both vectors once, before timing. The compute benchmark selects illuminant 4 first and
 * stops with an error if that is refused or if any result lacks a valid colour rendering index.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/color_engine.h"

namespace {

constexpr int kPoints = 3700;  // the capacity of every spectrum array

// A warm-white lamp over a 200..1125 nm detector with a fixed pseudo-random noise.
void MakeSpectrum(std::vector<double>& wavelengths, std::vector<double>& values) {
    std::uint32_t seed = 12345u;
    for (int i = 0; i < kPoints; ++i) {
        // Steps of 0.25 nm: i = 3699 gives 1124.75 nm, the top of the 200..1125 nm range.
        const double nm = 200.0 + 0.25 * i;
        const double m = nm * 1e-9;
        // Planck's law at 3200 K: 1.4388e-2 m·K is the second radiation constant, and expm1 keeps
        // the denominator accurate where the exponent is small.
        const double lamp = 1e-20 / (std::pow(m, 5) * std::expm1(1.4388e-2 / (m * 3200.0)));
        seed = seed * 1664525u + 1013904223u;
        wavelengths.push_back(nm);
        // The top 8 bits of the generator add between 0 and 255 counts of noise.
        values.push_back(lamp * 1000.0 + static_cast<double>(seed >> 24));
    }
}

void BM_ColorEngine_Compute3700Points(benchmark::State& state) {
    std::vector<double> wavelengths;
    std::vector<double> values;
    MakeSpectrum(wavelengths, values);
    CColorEngine engine;
    if (!engine.Calculator().SetIlluminant(4)) {
        state.SkipWithError("no illuminant");
        return;
    }
    for (auto _ : state) {
        ColorResult r = engine.Compute(values, wavelengths);
        benchmark::DoNotOptimize(r);
        if (!r.m_bCriValid) {
            state.SkipWithError("no colour rendering index");
            break;
        }
    }
}
BENCHMARK(BM_ColorEngine_Compute3700Points)->Unit(benchmark::kMicrosecond);

// The temperature-table search alone, for a warm white near the locus.
void BM_ColorCalculator_CorrelatedColorTemperature(benchmark::State& state) {
    const CColorCalculator calculator;
    double u = 0.2490;
    const double v = 0.3496;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculator.CorrelatedColorTemperature(u, v));
        // u is non-const and handed to DoNotOptimize each round, so the search's input cannot be
        // folded into a constant.
        benchmark::DoNotOptimize(u);
    }
}
BENCHMARK(BM_ColorCalculator_CorrelatedColorTemperature);

}  // namespace
