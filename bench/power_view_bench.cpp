// The power view's update without its table window at the full 3700 points: the absolute
// irradiance of the live spectrum with the view's own calibration, its band integral, the table's
// cells read back and the value texts made.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_spectrum.h"
#include "core/calibration_factors.h"
#include "core/integrate_band.h"
#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"
#include "views/model/power_table.h"

namespace {

constexpr int kIntegrationTimeUs = 20000;

void BM_PowerView_Update(benchmark::State& state) {
  const auto method = static_cast<int>(state.range(0));
  CNullLogSink log;
  CSpectrumStore store(log);
  CIrradianceCalibration calibration(store, log);
  std::vector<double> grid;
  std::vector<double> live;
  MakeBenchSpectrum(MAX_SPECTRUM_POINTS, grid, live);
  const std::vector<double> dark(MAX_SPECTRUM_POINTS, 1000.0);
  const CalibrationFactors factors =
      CalibrationFactors::Make(CalibrationKind::Absolute, grid, std::vector<double>(MAX_SPECTRUM_POINTS, 1e-6)).value();
  if (!store.SetSpectrum(grid.data(), dark.data(), MAX_SPECTRUM_POINTS) || !store.SaveBackground() ||
      !store.SetSpectrum(nullptr, live.data(), MAX_SPECTRUM_POINTS)) {
    state.SkipWithError("store refused the set-up");
    return;
  }
  // The view's own background, as the view keeps it.
  const SpectrumSlot background = store.CurrentBackground();
  const double from = grid[100];
  const double to = grid[MAX_SPECTRUM_POINTS - 100];
  const PowerTableText cells{L"400.000", L"700.000", PowerMethodText(method), L"3", L"20"};
  std::vector<double> wave(MAX_SPECTRUM_POINTS);
  std::vector<double> irradiance(MAX_SPECTRUM_POINTS);
  for (auto _ : state) {
    int n = 0;
    if (!calibration.ComputeAbsoluteIrradiance(factors, background, kIntegrationTimeUs, wave.data(), irradiance.data(),
                                               n)) {
      state.SkipWithError("no irradiance");
      return;
    }
    const double radiant =
        IntegrateBand(wave.data(), irradiance.data(), n, IntegrationMethodFromCode(method), from, to) / 1000.0;
    const PowerValues v = ReadPowerTable(cells, radiant);
    benchmark::DoNotOptimize(PowerInputText(v));
    benchmark::DoNotOptimize(PowerRadiantText(v));
    benchmark::DoNotOptimize(PowerEfficiencyText(v));
  }
}
BENCHMARK(BM_PowerView_Update)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
