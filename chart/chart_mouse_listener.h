#pragma once

#include "chart/chart_geometry.h"
#include "chart/chart_mouse_event.h"

class CChartAxis;

// Told about the chart's mouse events per chart area: the title, the legend, each axis band and
// the plot. Optional; the chart holds a non-owning pointer to it. User-interface thread only.
class IChartMouseListener {
public:
    virtual void OnMouseEventTitle(ChartMouseEvent event, ChartPoint point) = 0;
    virtual void OnMouseEventLegend(ChartMouseEvent event, ChartPoint point) = 0;
    virtual void OnMouseEventAxis(ChartMouseEvent event, ChartPoint point, CChartAxis& axis) = 0;
    virtual void OnMouseEventPlotArea(ChartMouseEvent event, ChartPoint point) = 0;

protected:
    ~IChartMouseListener() = default;
};
