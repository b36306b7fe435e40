#pragma once

#include <vector>

#include "chart/chart_host.h"

class CChartCanvas;
class CChartSerie;

// A stand-in for the chart control: a fixed plotting rectangle, and counters of what the axes
// and series asked of it.
class CChartTestHost final : public IChartHost {
public:
    void RefreshCtrl() override { ++refreshCount; }
    void EnableRefresh(bool enable) override { enableCalls.push_back(enable); }
    ChartRect GetPlottingRect() const override { return plot; }
    void RefreshAxesAfterScroll() override { ++scrollRefreshCount; }
    CChartCanvas* GetMemoryCanvas() override { return memoryCanvas; }
    void InvalidateCtrl() override { ++invalidateCount; }
    void DrawPeakAnnotations(CChartCanvas&, const CChartSerie& serie) override { annotatedSeries.push_back(&serie); }

    ChartRect plot{60, 20, 560, 420};
    CChartCanvas* memoryCanvas = nullptr;
    int refreshCount = 0;
    int scrollRefreshCount = 0;
    int invalidateCount = 0;
    std::vector<bool> enableCalls;
    std::vector<const CChartSerie*> annotatedSeries;
};
