// The derived quantities on the redraw path of their views, at the full 3700 points.

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "core/single_precision_absorbance.h"
#include "core/spectrum_store.h"

namespace {

// A store with a background, a reference and a live spectrum whose ratios spread over (0, 1].
bool Prepare(CSpectrumStore& store) {
  // The background is a flat 500 counts. The reference is always above it, at 40000 to 40960.
  std::vector<double> grid(MAX_SPECTRUM_POINTS);
  std::vector<double> dark(MAX_SPECTRUM_POINTS, 500.0);
  std::vector<double> ref(MAX_SPECTRUM_POINTS);
  std::vector<double> live(MAX_SPECTRUM_POINTS);
  for (int i = 0; i < MAX_SPECTRUM_POINTS; ++i) {
    grid[i] = 200.0 + 0.25 * i;
    ref[i] = 40000.0 + (i % 97) * 10.0;
    // (live - dark) / (ref - dark) is 0.001 + (i % 1000) / 1000: i = 0 gives 0.001 and i = 999
    // gives 1.0, repeating every 1000 points.
    live[i] = 500.0 + (ref[i] - 500.0) * (0.001 + (i % 1000) / 1000.0);
  }
  // The && chain stops at the first refusal. Only the first SetSpectrum passes the grid; the later
  // ones pass nullptr for it. Each spectrum is saved as background or reference before the next
  // one replaces it, and the live spectrum is set last.
  return store.SetSpectrum(grid.data(), dark.data(), MAX_SPECTRUM_POINTS) && store.SaveBackground() &&
         store.SetSpectrum(nullptr, ref.data(), MAX_SPECTRUM_POINTS) && store.SaveReference() &&
         store.SetSpectrum(nullptr, live.data(), MAX_SPECTRUM_POINTS);
}

// Runs one of the store's derived-quantity getters over the full spectrum.
template <typename Getter>
void RunDerived(benchmark::State& state, Getter get) {
  CNullLogSink log;
  CSpectrumStore store(log);
  if (!Prepare(store)) {
    state.SkipWithError("store refused the set-up");
    return;
  }
  std::vector<double> value(MAX_SPECTRUM_POINTS);
  std::vector<double> wave(MAX_SPECTRUM_POINTS);
  for (auto _ : state) {
    // n is reset before each call and receives the point count the getter reports.
    int n = 0;
    // The getter's success result is kept alive so the call is not dropped. The value buffer is
    // then marked as used and memory is clobbered so the writes stay.
    benchmark::DoNotOptimize(get(store, value.data(), wave.data(), n));
    benchmark::DoNotOptimize(value.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * MAX_SPECTRUM_POINTS);
}

void BM_SpectrumStore_Absorbance(benchmark::State& state) {
  RunDerived(state, [](CSpectrumStore& store, double* value, double* wave, int& n) {
    return store.GetAbsorbance(value, wave, n);
  });
}
BENCHMARK(BM_SpectrumStore_Absorbance);

// The absorbance's logarithm alone, over ratios spread across (0, 1].
void BM_SinglePrecisionAbsorbance_3700Points(benchmark::State& state) {
  std::vector<double> ratios(MAX_SPECTRUM_POINTS);
  // These are the same ratios that Prepare builds into the store.
  for (int i = 0; i < MAX_SPECTRUM_POINTS; ++i) ratios[i] = 0.001 + (i % 1000) / 1000.0;
  std::vector<double> values(MAX_SPECTRUM_POINTS);
  for (auto _ : state) {
    // The same vector is both input and output, so the ratios are copied back before each call.
    // The copy is inside the timed region.
    values = ratios;
    SinglePrecisionAbsorbance(values);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * MAX_SPECTRUM_POINTS);
}
BENCHMARK(BM_SinglePrecisionAbsorbance_3700Points);

void BM_SpectrumStore_Transmissivity(benchmark::State& state) {
  RunDerived(state, [](CSpectrumStore& store, double* value, double* wave, int& n) {
    return store.GetTransmissivity(value, wave, n);
  });
}
BENCHMARK(BM_SpectrumStore_Transmissivity);

void BM_SpectrumStore_ComputeConcentration(benchmark::State& state) {
  CNullLogSink log;
  CSpectrumStore store(log);
  if (!Prepare(store)) {
    state.SkipWithError("store refused the set-up");
    return;
  }
  // Concentration settings are written straight into the store's fields: not direct, method codes
  // 2 and 1, bounds 400 and 900, and K1 of 1.
  store.m_conc.m_bDirect = false;
  store.m_conc.m_nDealMethod = 2;
  store.m_conc.m_dIntLo = 400.0;
  store.m_conc.m_dIntHi = 900.0;
  store.m_conc.m_nIntMethod = 1;
  store.m_conc.m_dK1 = 1.0;
  double result = 0.0;
  for (auto _ : state) {
    // The same result variable is overwritten on each pass and kept alive after the call.
    benchmark::DoNotOptimize(store.ComputeConcentration(result));
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_SpectrumStore_ComputeConcentration);

}  // namespace
