#pragma once

#include "chart/chart_geometry.h"

class CChartCanvas;
class CChartSerie;

// What axes and series need from the chart that owns them (the chart control implements it):
// redraw requests, the plotting rectangle, and the off-screen canvas for incremental drawing.
// Axes and series hold a non-owning pointer to their host; it outlives them.
// User-interface thread only.
class IChartHost {
public:
    // Redraws the whole chart (or only marks a redraw pending while refreshing is held).
    virtual void RefreshCtrl() = 0;
    // false holds redrawing, true releases one level and redraws once when a redraw is pending.
    virtual void EnableRefresh(bool enable) = 0;
    // The rectangle, in client pixels, where the series are drawn.
    virtual ChartRect GetPlottingRect() const = 0;
    // After a scroll step: refreshes every axis' scroll bar and the automatic range of the axes
    // that follow the visible points.
    virtual void RefreshAxesAfterScroll() = 0;
    // The canvas over the chart's off-screen bitmap, or null while there is none; points added
    // one by one are drawn straight onto it.
    virtual CChartCanvas* GetMemoryCanvas() = 0;
    // Asks for the window to be repainted from the off-screen bitmap (no redraw of the chart).
    virtual void InvalidateCtrl() = 0;
    // Called by a line serie that carries the peak markers, right after its curve is drawn; the
    // chart draws the peak annotations it shows on that serie's points and axes.
    virtual void DrawPeakAnnotations(CChartCanvas& canvas, const CChartSerie& serie) = 0;

protected:
    ~IChartHost() = default;
};
