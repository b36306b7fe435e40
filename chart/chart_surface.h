#pragma once

#include "chart/chart_geometry.h"

class CChartCanvas;

// What the chart model needs from the window that shows it: whether the window exists, its client
// rectangle, the canvas over its off-screen bitmap, and a repaint request. The window implements
// it and hands itself to the model; tests supply their own. User-interface thread only.
class IChartSurface {
public:
    // Whether the window exists; before that (or after a failed creation) nothing is drawn.
    virtual bool SurfaceExists() const = 0;
    // The client rectangle, (0, 0) at the top left.
    virtual ChartRect GetSurfaceClientRect() const = 0;
    // The canvas over the off-screen bitmap, creating both at the client size (never smaller than
    // one pixel) when there is none; null when no bitmap can be made.
    virtual CChartCanvas* PrepareSurfaceCanvas() = 0;
    // The canvas over the off-screen bitmap, or null while there is none.
    virtual CChartCanvas* GetSurfaceCanvas() = 0;
    // Asks for the window to be repainted from the off-screen bitmap.
    virtual void InvalidateSurface() = 0;

protected:
    ~IChartSurface() = default;
};
