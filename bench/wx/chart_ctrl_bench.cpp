// A full redraw of the chart window into its memory bitmap, as the views' 50 ms timers cause it.
// Needs a display: run under xvfb-run.

#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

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

// A 1200 x 800 chart with Bottom and Left axes (titles, ticks, grid), one 3700-point serie, the
// legend and the cursor, set up as a view sets up its chart.
struct BenchChart {
    BenchChart()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        chart = new CChartCtrl();
        if (!chart->Create(frame, wxRect(0, 0, kWidthPx, kHeightPx), CChartCtrl::kViewControlId)) {
            return;
        }
        chart->SetSize(0, 0, kWidthPx, kHeightPx);
        chart->EnableRefresh(false);
        CChartAxis* bottom = chart->CreateStandardAxis(ChartAxisPosition::Bottom);
        CChartAxis* left = chart->CreateStandardAxis(ChartAxisPosition::Left);
        bottom->SetMinMax(200, 1100);
        left->SetMinMax(0, 35000);
        bottom->GetLabel()->SetText(L"Wavelength(nm)");
        left->GetLabel()->SetText(L"Intensity(count)");
        chart->CreateDragLineCursor()->SetPosition(620);
        chart->SetBackColor(ChartRgb(0, 0, 0));
        chart->GetTitle()->AddLine(L"Spectrum View 1");
        CChartLineSerie* serie = chart->CreateLineSerie();
        serie->SetName(L"C:\\Spectra\\Mercury argon lamp.data");
        std::vector<double> xs;
        std::vector<double> ys;
        MakeBenchSpectrum(kSpectrumPoints, xs, ys);
        isReady = serie->SetPoints(xs, ys);
        chart->GetLegend()->SetVisible(true);
        chart->EnableRefresh(true);
        isReady = isReady && chart->GetMemoryBitmapSize() == wxSize(kWidthPx, kHeightPx);
    }

    ~BenchChart() { frame->Destroy(); }

    wxFrame* frame = nullptr;
    CChartCtrl* chart = nullptr;
    bool isReady = false;
};

// The application object wx needs before any window exists.
class BenchApp final : public wxApp {
public:
    bool OnInit() override { return true; }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

// One full RefreshCtrl: background and edge, title, legend, both axes with labels and grid, the
// 3700-point polyline, the cursor line, into the memory bitmap.
static void BM_ChartCtrl_RefreshCtrl1200x800(benchmark::State& state)
{
    BenchChart bench;
    if (!bench.isReady) {
        state.SkipWithError("the chart could not be set up at 1200 x 800");
        return;
    }
    for (auto _ : state) {
        bench.chart->RefreshCtrl();
    }
    state.counters["redraws"] = bench.chart->GetRedrawCount();
}
BENCHMARK(BM_ChartCtrl_RefreshCtrl1200x800)->Unit(benchmark::kMillisecond);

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
