// Drawing costs of the chart model onto the recording canvas (no display).

#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_spectrum.h"
#include "chart/chart_host.h"
#include "chart/chart_line_serie.h"
#include "chart/chart_recording_canvas.h"
#include "chart/chart_standard_axis.h"

namespace {

constexpr int kSpectrumPoints = 3700;

// A chart of 1200 x 800 pixels with its plot inset for the axes.
class BenchHost final : public IChartHost {
public:
    void RefreshCtrl() override {}
    void EnableRefresh(bool) override {}
    ChartRect GetPlottingRect() const override { return ChartRect{70, 40, 1160, 760}; }
    void RefreshAxesAfterScroll() override {}
    CChartCanvas* GetMemoryCanvas() override { return nullptr; }
    void InvalidateCtrl() override {}
    void DrawPeakAnnotations(CChartCanvas&, const CChartSerie&) override {}
};

struct BenchChart {
    BenchChart()
    {
        const ChartRect chart{3, 3, 1197, 797};
        bottom.AttachToChart(&host, ChartAxisPosition::Bottom);
        left.AttachToChart(&host, ChartAxisPosition::Left);
        bottom.SetMinMax(200, 1100);
        left.SetMinMax(0, 35000);
        bottom.SetGeometry(host.GetPlottingRect(), chart);
        left.SetGeometry(host.GetPlottingRect(), chart);
        for (CChartStandardAxis* axis : {&bottom, &left}) {
            axis->RefreshTickIncrement();
            axis->RefreshFirstTick();
        }
        serie.SetHorizontalAxis(&bottom);
        serie.SetVerticalAxis(&left);
        bottom.RegisterSerie(&serie);
        left.RegisterSerie(&serie);
        serie.SetPlottingRect(host.GetPlottingRect());
        std::vector<double> xs;
        std::vector<double> ys;
        MakeBenchSpectrum(kSpectrumPoints, xs, ys);
        if (!serie.SetPoints(xs, ys)) {
            std::abort();
        }
    }

    BenchHost host;
    CChartStandardAxis bottom;
    CChartStandardAxis left;
    CChartLineSerie serie{&host};
    CChartRecordingCanvas canvas;
};

void RunLineSerieDraw(benchmark::State& state, double xMin, double xMax)
{
    BenchChart chart;
    chart.bottom.SetZoomMinMax(xMin, xMax);
    for (auto _ : state) {
        chart.canvas.ClearOps();
        chart.serie.DrawAll(chart.canvas);
        benchmark::DoNotOptimize(chart.canvas.GetOps().data());
    }
}

} // namespace

// One full spectrum, all 3700 points visible: visible-range search, pixel mapping, same-pixel
// dropping and the recorded polyline.
static void BM_ChartLineSerie_Draw3700Points(benchmark::State& state)
{
    RunLineSerieDraw(state, 200, 1100);
}
BENCHMARK(BM_ChartLineSerie_Draw3700Points);

// The same spectrum zoomed onto 500..600 nm: only the visible tenth is mapped.
static void BM_ChartLineSerie_Draw3700PointsZoomed(benchmark::State& state)
{
    RunLineSerieDraw(state, 500, 600);
}
BENCHMARK(BM_ChartLineSerie_Draw3700PointsZoomed);

// Both axes with their ticks, labels, title and grid, as every redraw lays them out.
static void BM_ChartStandardAxis_DrawBottomAndLeft(benchmark::State& state)
{
    BenchChart chart;
    for (auto _ : state) {
        chart.canvas.ClearOps();
        for (CChartStandardAxis* axis : {&chart.bottom, &chart.left}) {
            axis->RefreshTickIncrement();
            axis->RefreshFirstTick();
            ChartRect plot = chart.host.GetPlottingRect();
            benchmark::DoNotOptimize(axis->ReservePlotMargin(plot, chart.canvas, ChartRect{3, 3, 1197, 797}));
            axis->Draw(chart.canvas);
        }
        benchmark::DoNotOptimize(chart.canvas.GetOps().data());
    }
}
BENCHMARK(BM_ChartStandardAxis_DrawBottomAndLeft);
