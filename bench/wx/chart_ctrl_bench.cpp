// The chart window's redraws as the views' 50 ms timers cause them: into the memory bitmap, then
// painted to the window (the blit). Needs a display: run under xvfb-run.

#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "bench/bench_spectrum.h"
#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_legend.h"
#include "chart/chart_line_serie.h"
#include "chart/chart_title.h"
#include "chart/wx/chart_ctrl.h"

namespace {

constexpr int kSpectrumPoints = 3700;
constexpr int kWidthPx = 1200;
constexpr int kHeightPx = 800;
// Two Y ranges with the same ticks' layout, so that switching between them redraws the static
// layer (a zoom) without changing how much there is to draw.
constexpr double kYMaxA = 35000;
constexpr double kYMaxB = 36000;
constexpr int kShowWaitSteps = 400;
constexpr int kShowWaitStepMs = 5;

// A 1200 x 800 chart with Bottom and Left axes (titles, ticks, grid), one 3700-point serie, the
// legend and the cursor, set up as a view sets up its chart, in a frame on the screen.
struct BenchChart {
    BenchChart()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        // As the program's windows around a view's chart (main frame, tabs, page, view window):
        // none is erased, so a chart repaint makes no drawing context for the frame.
        frame->SetBackgroundStyle(wxBG_STYLE_PAINT);
        frame->SetClientSize(kWidthPx, kHeightPx);
        chart = new CChartCtrl();
        if (!chart->Create(frame, wxRect(0, 0, kWidthPx, kHeightPx), CChartCtrl::kViewControlId)) {
            return;
        }
        chart->SetSize(0, 0, kWidthPx, kHeightPx);
        // Every paint counted; the chart's own handler still paints.
        chart->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
        frame->Show();
        chart->EnableRefresh(false);
        CChartAxis* bottom = chart->CreateStandardAxis(ChartAxisPosition::Bottom);
        left = chart->CreateStandardAxis(ChartAxisPosition::Left);
        bottom->SetMinMax(200, 1100);
        left->SetMinMax(0, kYMaxA);
        bottom->GetLabel()->SetText(L"Wavelength(nm)");
        left->GetLabel()->SetText(L"Intensity(count)");
        chart->CreateDragLineCursor()->SetPosition(620);
        chart->SetBackColor(ChartRgb(0, 0, 0));
        chart->GetTitle()->AddLine(L"Spectrum View 1");
        serie = chart->CreateLineSerie();
        serie->SetName(L"C:\\Spectra\\Mercury argon lamp.data");
        MakeBenchSpectrum(kSpectrumPoints, xs, ys);
        // The next scan: the same curve one sample on, so every column changes.
        shifted = ys;
        std::rotate(shifted.begin(), shifted.begin() + 1, shifted.end());
        isReady = serie->SetPoints(xs, ys);
        chart->GetLegend()->SetVisible(true);
        chart->EnableRefresh(true);
        // Shown on the screen before the first paint; from then on Update paints at once.
        for (int i = 0; i < kShowWaitSteps && !chart->HasBeenPainted(); ++i) {
            wxTheApp->Yield();
            wxMilliSleep(kShowWaitStepMs);
        }
        isReady = isReady && chart->HasBeenPainted() && chart->GetMemoryBitmapSize() == wxSize(kWidthPx, kHeightPx);
    }

    ~BenchChart() { frame->Destroy(); }

    wxFrame* frame = nullptr;
    CChartCtrl* chart = nullptr;
    CChartAxis* left = nullptr;
    CChartLineSerie* serie = nullptr;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> shifted;
    int paints = 0;
    bool isReady = false;
};

// The application object wx needs before any window exists.
class BenchApp final : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Runs `change` and then shows it on the window (a paint, where the redraw asks for one) once per
// iteration, with the redraws, static-layer draws and paints per iteration as counters.
template <typename Change>
void RunRedraws(benchmark::State& state, Change change)
{
    BenchChart bench;
    if (!bench.isReady) {
        state.SkipWithError("the chart could not be set up at 1200 x 800");
        return;
    }
    const int redraws = bench.chart->GetRedrawCount();
    const int layerDraws = bench.chart->GetLayerDrawCount();
    const int paints = bench.paints;
    bool isOdd = false;
    for (auto _ : state) {
        isOdd = !isOdd;
        bench.chart->EnableRefresh(false);
        change(bench, isOdd);
        bench.chart->EnableRefresh(true);
        bench.chart->Update();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["redraws/it"] = (bench.chart->GetRedrawCount() - redraws) / iterations;
    state.counters["layer/it"] = (bench.chart->GetLayerDrawCount() - layerDraws) / iterations;
    state.counters["paints/it"] = (bench.paints - paints) / iterations;
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

// A full redraw, as after a zoom, a resize or a colour change: background and edge, title,
// legend, both axes with labels and grid (the static layer), the 3700-point polyline, the cursor
// line, into the memory bitmap; then the paint.
static void BM_ChartCtrl_RefreshCtrl1200x800(benchmark::State& state)
{
    RunRedraws(state, [](BenchChart& bench, bool isOdd) { bench.left->SetMinMax(0, isOdd ? kYMaxB : kYMaxA); });
}
BENCHMARK(BM_ChartCtrl_RefreshCtrl1200x800)->Unit(benchmark::kMillisecond);

// A redraw for a new scan, as the live spectrum view makes twenty times a second: the static layer
// copied back where the last curve was, the new 3700-point curve and the cursor line; then the
// paint of what changed.
static void BM_ChartCtrl_DataRedraw1200x800(benchmark::State& state)
{
    RunRedraws(state, [](BenchChart& bench, bool isOdd) {
        benchmark::DoNotOptimize(bench.serie->SetPoints(bench.xs, isOdd ? bench.shifted : bench.ys));
        bench.chart->RefreshCtrl();
    });
}
BENCHMARK(BM_ChartCtrl_DataRedraw1200x800)->Unit(benchmark::kMillisecond);

// One more sample on a time curve that already holds 18000 (the concentration view's limit between
// two automatic saves), as its sampling timer adds them: only the new point is drawn into the
// memory bitmap; then the paint.
static void BM_ChartCtrl_AddPointAfter18000Samples(benchmark::State& state)
{
    constexpr int kSamples = 18000;
    constexpr double kSamplePeriodS = 0.2;
    RunRedraws(state, [](BenchChart& bench, bool) {
        if (bench.serie->GetPointsCount() == static_cast<unsigned>(kSpectrumPoints)) {
            std::vector<double> times(kSamples);
            std::vector<double> values(kSamples);
            for (int i = 0; i < kSamples; ++i) {
                times[static_cast<size_t>(i)] = i * kSamplePeriodS;
                values[static_cast<size_t>(i)] = 1000.0 + 500.0 * std::sin(i * 0.01);
            }
            benchmark::DoNotOptimize(bench.serie->SetPoints(times, values));
            bench.chart->GetAxis(ChartAxisPosition::Bottom)->SetMinMax(0, 2 * kSamples * kSamplePeriodS);
            bench.chart->RefreshCtrl();
        }
        const unsigned n = bench.serie->GetPointsCount();
        bench.serie->AddPoint(n * kSamplePeriodS, 1000.0 + 500.0 * std::sin(n * 0.01));
    });
}
BENCHMARK(BM_ChartCtrl_AddPointAfter18000Samples)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
