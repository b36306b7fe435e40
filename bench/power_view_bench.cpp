// The power view's update without its table window: the band integral of the store's absolute
// irradiance at the full 3700 points, the table's cells read back and the value texts made.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_spectrum.h"
#include "core/integrate_band.h"
#include "core/spectrum_store.h"
#include "views/model/power_table.h"

namespace {

void BM_PowerView_Update(benchmark::State& state) {
  const auto method = static_cast<int>(state.range(0));
  CNullLogSink log;
  CSpectrumStore store(log);
  std::vector<double> grid;
  std::vector<double> values;
  MakeBenchSpectrum(MAX_SPECTRUM_POINTS, grid, values);
  if (!store.SetAbsIrradiance(grid.data(), values.data(), MAX_SPECTRUM_POINTS)) {
    state.SkipWithError("store refused the irradiance");
    return;
  }
  const double from = grid[100];
  const double to = grid[MAX_SPECTRUM_POINTS - 100];
  const PowerTableText cells{L"400.000", L"700.000", PowerMethodText(method), L"3", L"20"};
  for (auto _ : state) {
    const double radiant = store.IntegrateAbsIrradiance(IntegrationMethodFromCode(method), from, to) / 1000.0;
    const PowerValues v = ReadPowerTable(cells, radiant);
    benchmark::DoNotOptimize(PowerInputText(v));
    benchmark::DoNotOptimize(PowerRadiantText(v));
    benchmark::DoNotOptimize(PowerEfficiencyText(v));
  }
}
BENCHMARK(BM_PowerView_Update)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
