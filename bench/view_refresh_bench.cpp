// The per-refresh work a view adds after its curve: the peak routine over the visible range and
// the data-list refresh, on a 3700-point spectrum.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "views/model/data_list_refresh.h"
#include "views/model/view_peaks.h"

namespace {

constexpr int kPoints = 3700;

struct Curve {
  std::vector<double> x;
  std::vector<double> y;
};

// Eight lines 1.5 nm wide on a dark level of 1000 counts with +-20 counts of fixed-seed noise.
Curve LinesCurve() {
  const double centres[] = {404.66, 435.83, 546.07, 576.96, 579.07, 696.54, 763.51, 811.53};
  Curve c;
  std::uint32_t state = 12345u;
  const double sigma = 1.5 / 2.3548200450309493;
  for (int i = 0; i < kPoints; ++i) {
    const double x = 200.0 + 900.0 * i / (kPoints - 1);
    state = state * 1664525u + 1013904223u;
    double y = 1000.0 + 40.0 * (static_cast<double>(state >> 8) / 16777216.0 - 0.5);
    for (const double centre : centres) y += 8000.0 * std::exp(-(x - centre) * (x - centre) / (2.0 * sigma * sigma));
    c.x.push_back(x);
    c.y.push_back(y);
  }
  return c;
}

void BM_ViewPeaks_FwhmOverTheWholeCurve(benchmark::State& state) {
  const Curve curve = LinesCurve();
  ViewPeakSearch search;
  search.x = curve.x;
  search.y = curve.y;
  search.points = kPoints;
  search.range = {0, kPoints - 1};
  search.display = {false, true, false};
  std::vector<PeakInfo> found;
  std::vector<ChartPeakInfo> chart;
  for (auto _ : state) {
    SearchViewPeaks(search, found, chart);
    benchmark::DoNotOptimize(chart.data());
  }
}
BENCHMARK(BM_ViewPeaks_FwhmOverTheWholeCurve);

// `counter` 1: the first pass after a reset (row numbers, X and values); 10: values only.
void BM_DataListRefresh_Rows(benchmark::State& state) {
  const Curve curve = LinesCurve();
  CListTable list;
  list.AppendColumn(L"#", 40);
  list.AppendColumn(L"X", 60);
  list.AppendColumn(L"Intensity", 60);
  (void)RefreshListRows(list, curve.x, curve.y, kPoints, 1, L"%.1f", L"X");
  const int counter = static_cast<int>(state.range(0));
  for (auto _ : state) {
    (void)RefreshListRows(list, curve.x, curve.y, kPoints, counter, L"%.1f", L"X");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DataListRefresh_Rows)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
