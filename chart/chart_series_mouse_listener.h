#pragma once

#include "chart/chart_geometry.h"
#include "chart/chart_mouse_event.h"

class CChartSerie;

// Told about mouse events on a serie's curve or points. Optional; a serie holds a non-owning
// pointer to it. User-interface thread only.
class IChartSeriesMouseListener {
public:
    // pointIndex is the point near the pointer, or -1 when the pointer is on the curve between
    // points.
    virtual void OnMouseEventSeries(ChartMouseEvent event, ChartPoint point, CChartSerie& serie, int pointIndex) = 0;

protected:
    ~IChartSeriesMouseListener() = default;
};
