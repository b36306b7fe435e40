// The irradiance of the live spectrum on the redraw path of the irradiance views, at the full
// 3700 points.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/bench_spectrum.h"
#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"

namespace {

constexpr int kIntegrationTimeUs = 20000;

// A store with a background and a live spectrum on a 3700-point grid, and a view's calibration
// of `kind` on the same grid.
bool Prepare(CSpectrumStore& store, CalibrationKind kind, CalibrationFactors& calibration) {
  std::vector<double> grid;
  std::vector<double> live;
  MakeBenchSpectrum(MAX_SPECTRUM_POINTS, grid, live);
  const std::vector<double> dark(MAX_SPECTRUM_POINTS, 1000.0);
  std::vector<double> factors(MAX_SPECTRUM_POINTS);
  for (int i = 0; i < MAX_SPECTRUM_POINTS; ++i) factors[static_cast<size_t>(i)] = 1e-6 * (1 + i % 50);
  calibration = CalibrationFactors::Make(kind, grid, std::move(factors)).value();
  return store.SetSpectrum(grid.data(), dark.data(), MAX_SPECTRUM_POINTS) && store.SaveBackground() &&
         store.SetSpectrum(nullptr, live.data(), MAX_SPECTRUM_POINTS);
}

template <typename Compute>
void RunIrradiance(benchmark::State& state, CalibrationKind kind, Compute compute) {
  CNullLogSink log;
  CSpectrumStore store(log);
  CIrradianceCalibration calibration(store, log);
  CalibrationFactors factors;
  if (!Prepare(store, kind, factors)) {
    state.SkipWithError("store refused the set-up");
    return;
  }
  // The view's own background, as a view keeps it.
  const SpectrumSlot background = store.CurrentBackground();
  std::vector<double> wave(MAX_SPECTRUM_POINTS);
  std::vector<double> value(MAX_SPECTRUM_POINTS);
  for (auto _ : state) {
    int n = 0;
    benchmark::DoNotOptimize(compute(calibration, factors, background, wave.data(), value.data(), n));
    benchmark::DoNotOptimize(value.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * MAX_SPECTRUM_POINTS);
}

// Includes the checks that the cached bandwidth still belongs to the background's grid and that
// the factors kept on the grid still belong to the spectrum's grid and the view's calibration.
void BM_IrradianceCalibration_AbsoluteIrradiance(benchmark::State& state) {
  RunIrradiance(state, CalibrationKind::Absolute,
                [](CIrradianceCalibration& calibration, const CalibrationFactors& factors,
                   const SpectrumSlot& background, double* wave, double* value, int& n) {
                  return calibration.ComputeAbsoluteIrradiance(factors, background, kIntegrationTimeUs, wave, value, n);
                });
}
BENCHMARK(BM_IrradianceCalibration_AbsoluteIrradiance);

void BM_IrradianceCalibration_RelativeIrradiance(benchmark::State& state) {
  RunIrradiance(state, CalibrationKind::Relative,
                [](CIrradianceCalibration& calibration, const CalibrationFactors& factors,
                   const SpectrumSlot& background, double* wave, double* value,
                   int& n) { return calibration.ComputeRelativeIrradiance(factors, background, wave, value, n); });
}
BENCHMARK(BM_IrradianceCalibration_RelativeIrradiance);

}  // namespace
