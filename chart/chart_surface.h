#pragma once

#include <span>

#include "chart/chart_geometry.h"

class CChartCanvas;

// What the chart model needs from the window that shows it: whether the window exists, its client
// rectangle, the canvas over its off-screen bitmap, and a repaint request; and, when the window
// keeps one, its static layer: a second off-screen bitmap holding what changes rarely (the
// background, title, axes with their grid and the plot border), so that a redraw for new data
// copies it and draws only the series and what lies over them. The window implements it and hands
// itself to the model; tests supply their own. User-interface thread only.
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
    // The same for parts of the window only, in one request (the whole of it by default).
    virtual void InvalidateSurfaceRects(std::span<const ChartRect>) { InvalidateSurface(); }

    // static layer
    // The canvas over the static layer, made at the off-screen bitmap's size when there is none
    // (`isNew` then tells that it holds nothing yet); null when the window keeps no static layer,
    // and the whole chart is drawn at every redraw.
    virtual CChartCanvas* PrepareLayerCanvas(bool& isNew)
    {
        isNew = false;
        return nullptr;
    }
    // Copies the static layer over parts of the off-screen bitmap.
    virtual void CopyLayerToSurface(std::span<const ChartRect>) {}

protected:
    ~IChartSurface() = default;
};
