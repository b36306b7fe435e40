#pragma once

#include <vector>

#include "chart/chart_ctrl_model.h"
#include "chart/chart_recording_canvas.h"
#include "chart/chart_surface.h"

// A stand-in for the chart window: a fixed client rectangle, a recording canvas as the
// off-screen bitmap, and counters of the repaints asked for.
class CChartTestSurface final : public IChartSurface {
public:
    bool SurfaceExists() const override { return exists; }
    ChartRect GetSurfaceClientRect() const override { return client; }
    CChartCanvas* PrepareSurfaceCanvas() override
    {
        hasCanvas = true;
        return &canvas;
    }
    CChartCanvas* GetSurfaceCanvas() override { return hasCanvas ? &canvas : nullptr; }
    void InvalidateSurface() override { ++invalidateCount; }

    bool exists = true;
    bool hasCanvas = false;
    ChartRect client{0, 0, 800, 600};
    CChartRecordingCanvas canvas;
    int invalidateCount = 0;
};

// The same with a static layer, as the chart window keeps one: a second recording canvas, and
// the parts copied from it and repainted.
class CChartLayeredTestSurface final : public IChartSurface {
public:
    bool SurfaceExists() const override { return true; }
    ChartRect GetSurfaceClientRect() const override { return client; }
    CChartCanvas* PrepareSurfaceCanvas() override { return &canvas; }
    CChartCanvas* GetSurfaceCanvas() override { return &canvas; }
    void InvalidateSurface() override { repaints.push_back(client); }
    void InvalidateSurfaceRects(std::span<const ChartRect> rects) override
    {
        repaints.insert(repaints.end(), rects.begin(), rects.end());
    }
    CChartCanvas* PrepareLayerCanvas(bool& isNew) override
    {
        isNew = !hasLayer;
        hasLayer = true;
        return &layer;
    }
    void CopyLayerToSurface(std::span<const ChartRect> rects) override
    {
        copies.insert(copies.end(), rects.begin(), rects.end());
    }

    // Forgets what was drawn, copied and repainted.
    void Clear()
    {
        canvas.ClearOps();
        layer.ClearOps();
        copies.clear();
        repaints.clear();
    }

    ChartRect client{0, 0, 800, 600};
    CChartRecordingCanvas canvas;
    CChartRecordingCanvas layer;
    bool hasLayer = false;  // false again: the window made a new layer (after a resize)
    std::vector<ChartRect> copies;
    std::vector<ChartRect> repaints;
};

// A chart model on the test surface with Bottom (400..800) and Left (0..1000) axes.
struct ChartModelSetup {
    ChartModelSetup()
    {
        model.SetSurface(&surface);
        bottom = model.CreateStandardAxis(ChartAxisPosition::Bottom);
        left = model.CreateStandardAxis(ChartAxisPosition::Left);
        bottom->SetMinMax(400, 800);
        left->SetMinMax(0, 1000);
    }

    // Redraws and returns what was drawn.
    const std::vector<ChartCanvasOp>& Redraw()
    {
        surface.canvas.ClearOps();
        surface.invalidateCount = 0;
        model.RefreshCtrl();
        return surface.canvas.GetOps();
    }

    CChartTestSurface surface;
    CChartCtrlModel model;
    CChartAxis* bottom = nullptr;
    CChartAxis* left = nullptr;
};
