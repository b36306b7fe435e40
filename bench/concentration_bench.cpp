// The concentration view's own work besides the concentration and the chart: a whole run of
// samples into the list with its statistics, the number form of the read-out, and the data lines
// of a full run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "views/model/concentration_file.h"
#include "views/model/concentration_number.h"
#include "views/model/concentration_run.h"

namespace {

constexpr std::uint32_t kSamplePeriodMs = 200;

double SampleValue(int i) { return 1.0 + 0.5 * std::sin(i * 0.01); }

void BM_CConcentrationRun_FullRun(benchmark::State& state) {
  for (auto _ : state) {
    CConcentrationRun run;
    for (int i = 0; i < kConcentrationAutoSaveSamples; ++i)
      benchmark::DoNotOptimize(run.Add(SampleValue(i), static_cast<std::uint64_t>(i), kSamplePeriodMs * i));
    benchmark::DoNotOptimize(run.Average());
  }
  state.SetItemsProcessed(state.iterations() * kConcentrationAutoSaveSamples);
}
BENCHMARK(BM_CConcentrationRun_FullRun)->Unit(benchmark::kMicrosecond);

// One read-out: the latest value and the three statistics.
void BM_FormatConcentration_Readout(benchmark::State& state) {
  const double values[] = {12.5, 0.00012345, -0.00004, 1.23456789};
  for (auto _ : state)
    for (double v : values) benchmark::DoNotOptimize(FormatConcentration(v));
}
BENCHMARK(BM_FormatConcentration_Readout);

void BM_ConcentrationDataLines_FullRun(benchmark::State& state) {
  CConcentrationRun run;
  for (int i = 0; i < kConcentrationAutoSaveSamples; ++i)
    (void)run.Add(SampleValue(i), static_cast<std::uint64_t>(i), kSamplePeriodMs * i);
  for (auto _ : state) benchmark::DoNotOptimize(ConcentrationDataLines(run.Samples()));
}
BENCHMARK(BM_ConcentrationDataLines_FullRun)->Unit(benchmark::kMillisecond);

}  // namespace
