// The store on the acquisition path: one spectrum stored and read back dark-corrected per
// iteration, at the full 3700 points, with the nonlinearity correction on.

#include <benchmark/benchmark.h>

#include <array>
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

}  // namespace
