// The store on the acquisition path: one spectrum stored and read back dark-corrected per
// iteration, at the full 3700 points, with the nonlinearity correction on. And a standard-lamp
// table resampled onto that grid, as loading a lamp file does.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/spectrum_store.h"

namespace {

void BM_SpectrumStore_SetAndGetDarkCorrected(benchmark::State& state) {
  CNullLogSink log;
  CSpectrumStore store(log);
  store.m_nIntensityScale = 3;
  std::vector<double> values(MAX_SPECTRUM_POINTS);
  for (int i = 0; i < MAX_SPECTRUM_POINTS; ++i) values[i] = 1000.0 + (i * 37) % 60000;
  if (!store.SetSpectrum(nullptr, values.data(), MAX_SPECTRUM_POINTS) || !store.SaveBackground()) {
    state.SkipWithError("store refused the set-up");
    return;
  }
  store.SetNonlinearCoefficients(std::array<double, 6>{1.0, 1e-4, 1e-9, 1e-14, 1e-19, 1e-24});
  store.m_bNonlinearCorrection = true;

  std::vector<double> x(MAX_SPECTRUM_POINTS);
  std::vector<double> y(MAX_SPECTRUM_POINTS);
  for (auto _ : state) {
    int n = 0;
    const bool stored = store.SetSpectrum(nullptr, values.data(), MAX_SPECTRUM_POINTS);
    const bool read = store.GetDarkCorrectedSpectrum(x.data(), y.data(), n);
    benchmark::DoNotOptimize(stored && read);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * MAX_SPECTRUM_POINTS);
}
BENCHMARK(BM_SpectrumStore_SetAndGetDarkCorrected);

// A lamp table of 91 rows, 300-1200 nm in steps of 10 nm, onto a 3700-pixel grid over 200-1100 nm.
void BM_SpectrumStore_LoadStandardLamp(benchmark::State& state) {
  CNullLogSink log;
  CSpectrumStore store(log);
  std::vector<double> grid(MAX_SPECTRUM_POINTS);
  for (int i = 0; i < MAX_SPECTRUM_POINTS; ++i) grid[i] = 200.0 + 900.0 * i / (MAX_SPECTRUM_POINTS - 1);
  std::vector<double> lampX;
  std::vector<double> lampY;
  for (int row = 0; row < 91; ++row) {
    lampX.push_back(300.0 + 10.0 * row);
    lampY.push_back(0.2 + 0.01 * row + 0.05 * std::sin(row * 0.3));
  }
  if (!store.SetSpectrum(grid.data(), nullptr, MAX_SPECTRUM_POINTS)) {
    state.SkipWithError("store refused the grid");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.LoadStandardLamp(lampX.data(), lampY.data(), static_cast<int>(lampX.size())));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * MAX_SPECTRUM_POINTS);
}
BENCHMARK(BM_SpectrumStore_LoadStandardLamp);

}  // namespace
