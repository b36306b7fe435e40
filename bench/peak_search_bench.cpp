/*
 * Measures the full peak search and the main-peak search over one synthetic 3700-point spectrum of
 * ten Gaussian lines. Each run builds the curve and its base once outside timing, reuses one peak
 * vector across iterations, and flags an error afterwards if the last search gave another count.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_lines.h"
#include "core/peak_search.h"

namespace {

constexpr int POINTS = 3700;

// A CCD-like spectrum: ten emission lines of different heights and widths.
BenchCurve TenPeakSpectrum() {
  // Each line is given as centre nm, FWHM nm and peak counts, and all centres lie inside the
  // curve's 200..1100 nm.
  const BenchLine lines[] = {{253.7, 1.2, 42000.0}, {313.2, 1.5, 9000.0},  {365.0, 1.4, 21000.0},
                             {404.7, 1.3, 15000.0}, {435.8, 1.3, 52000.0}, {546.1, 1.6, 60000.0},
                             {577.0, 1.8, 18000.0}, {696.5, 2.0, 7000.0},  {763.5, 2.2, 26000.0},
                             {912.3, 2.5, 11000.0}};
  return MakeLinesCurve(POINTS, lines);
}

// The base is the lowest sample of the whole curve, clamped at 0. With a dark level of 1000 ± 20
// it lands near 980. It falls back to 0 if FindMinimum fails.
double ViewBase(const BenchCurve& s) {
  int index = 0;
  double minimum = 0.0;
  if (!FindMinimum(s.y, 0, POINTS - 1, index, minimum)) return 0.0;
  return minimum < 0.0 ? 0.0 : minimum;
}

// Runs one search over the ten-peak spectrum; `expected` is how many peaks it must give.
template <typename Search>
void RunSearch(benchmark::State& state, Search search, std::size_t expected) {
  const BenchCurve s = TenPeakSpectrum();
  const double base = ViewBase(s);
  std::vector<PeakInfo> peaks;
  for (auto _ : state) {
    // The default PeakSearchParams are used, and indices 0..POINTS-1 cover every sample.
    benchmark::DoNotOptimize(search(s.x, s.y, 0, POINTS - 1, base, PeakSearchParams{}, peaks));
    benchmark::DoNotOptimize(peaks.data());
  }
  // Only the result of the final iteration is checked.
  if (peaks.size() != expected) state.SkipWithError("the spectrum gave another number of peaks");
}

void BM_PeakSearch_TenPeaks3700Points(benchmark::State& state) {
  // The generic lambda forwards the arguments to FindPeaks, so RunSearch can take either search as
  // one callable.
  RunSearch(state, [](auto&&... args) { return FindPeaks(args...); }, 10);
}
BENCHMARK(BM_PeakSearch_TenPeaks3700Points)->Unit(benchmark::kMicrosecond);

void BM_PeakSearch_MainPeak3700Points(benchmark::State& state) {
  RunSearch(state, [](auto&&... args) { return FindMainPeak(args...); }, 1);
}
BENCHMARK(BM_PeakSearch_MainPeak3700Points)->Unit(benchmark::kMicrosecond);

}  // namespace
