// The per-refresh work a view adds after its curve: the peak routine over the visible range and
// the data-list refresh, on a 3700-point spectrum; the colour view's diagram fill.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_lines.h"
#include "views/model/chromaticity_diagram.h"
#include "views/model/data_list_refresh.h"
#include "views/model/view_peaks.h"

namespace {

constexpr int kPoints = 3700;

// Eight lines 1.5 nm wide and 8000 counts high.
BenchCurve LinesCurve() {
  const double centres[] = {404.66, 435.83, 546.07, 576.96, 579.07, 696.54, 763.51, 811.53};
  std::vector<BenchLine> lines;
  for (const double centre : centres) lines.push_back({centre, 1.5, 8000.0});
  return MakeLinesCurve(kPoints, lines);
}

// The FWHM search over the whole curve, its peaks listed as found (range -1) or searched in nm and
// taken to wavenumbers for the chart (range 4: the transmissivity view showing cm-1).
void BM_ViewPeaks_FwhmOverTheWholeCurve(benchmark::State& state) {
  const BenchCurve curve = LinesCurve();
  ViewPeakSearch search;
  search.x = curve.x;
  search.y = curve.y;
  search.points = kPoints;
  search.range = {0, kPoints - 1};
  search.display = {false, true, false};
  if (state.range(0) >= 0) search.chartUnit = static_cast<int>(state.range(0));
  std::vector<PeakInfo> found;
  std::vector<ChartPeakInfo> chart;
  for (auto _ : state) {
    SearchViewPeaks(search, found, chart);
    benchmark::DoNotOptimize(chart.data());
  }
}
BENCHMARK(BM_ViewPeaks_FwhmOverTheWholeCurve)->Arg(-1)->Arg(4);

// `counter` 1: the first pass after a reset (row numbers, X and values); 10: values only.
void BM_DataListRefresh_Rows(benchmark::State& state) {
  const BenchCurve curve = LinesCurve();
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

// The colour view's locus fill at a size (made again only when the diagram's size changes): the
// locus polygon, its crossings with every row and the colour of every pixel inside.
void BM_ChromaticityDiagram_Fill(benchmark::State& state) {
  const ViewRect rect{50, 50, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  for (auto _ : state) {
    const CDiagramRegion region = LocusRegion(rect);
    unsigned sum = 0;
    for (int row = 0; row < rect.height; ++row) {
      const std::vector<double> crossings = region.RowCrossings(rect.y + row + 0.5);
      const double y = kDiagramYSpan - (row + 0.5) * kDiagramYSpan / rect.height;
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const int from = static_cast<int>(crossings[k]) - rect.x;
        const int to = static_cast<int>(crossings[k + 1]) - rect.x;
        for (int column = from; column < to; ++column)
          sum += ApproximateSrgb((column + 0.5) * kDiagramXSpan / rect.width, y).g;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ChromaticityDiagram_Fill)->Args({193, 215})->Args({700, 600})->Unit(benchmark::kMillisecond);

}  // namespace
