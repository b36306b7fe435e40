#pragma once

#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/window.h>

#include "chart/chart_ctrl_model.h"
#include "chart/chart_pointer_shape.h"
#include "chart/chart_surface.h"

typedef struct _cairo_region cairo_region_t;

class wxDC;
class wxMemoryDC;
class CChartWxCanvas;

// The chart control window: a child window that shows a CChartCtrlModel. Every redraw goes into
// an off-screen bitmap of the client size (never smaller than 1 x 1, rebuilt after a resize);
// the paint handler only copies that bitmap to the window and draws the zoom rectangle over
// it while it is dragged, so a drag does not redraw the chart. The first paint draws the chart
// when nothing has yet. A second bitmap of the same size keeps the static layer (background,
// title, axes, grid, plot border), which the model draws anew only when it changes; a redraw for
// new data starts from a copy of it.
//
// The model's whole interface is the window's (axes, series, cursor, legend, title, peaks,
// RefreshCtrl, EnableRefresh, UndoZoom, ...). The mouse handlers are virtual hooks bound in this
// class' event table: here they only pass double clicks on as chart mouse events; the mouse
// gestures override them (press, move, release, right button) and use the capture and pointer
// helpers below together with the gesture state the model keeps (mouse mode, button flags, zoom
// rectangle, pan point, axis drag).
//
// Created with its parent (two-step: construct, then Create); the parent deletes it.
// User-interface thread only.
class CChartCtrl : public wxWindow, public CChartCtrlModel, private IChartSurface {
public:
    // The control id the views give their chart.
    static constexpr int kViewControlId = 1000;

    CChartCtrl();
    ~CChartCtrl() override;

    // Creates the visible child window "ChartCtrl" over the rectangle (clipping its children;
    // an empty rectangle is fine, the owner sizes the chart later) and draws the chart at once.
    [[nodiscard]] bool Create(wxWindow* parent, const wxRect& rect, int id);

    // tooltip: one tip for the whole window; empty text shows none
    void SetTipText(const std::wstring& text);
    std::wstring GetTipText() const;

    // The mouse pointer over the chart.
    void SetPointerShape(ChartPointerShape shape);
    ChartPointerShape GetPointerShape() const { return m_pointerShape; }

    // off-screen bitmap
    // Its size; 0 x 0 while there is none (before the first redraw and after a resize).
    wxSize GetMemoryBitmapSize() const;
    // How many times the bitmap was made.
    int GetBitmapBuildCount() const { return m_nBitmapBuilds; }
    // A copy of the bitmap (what the window shows, without the zoom rectangle); invalid while
    // there is none.
    wxImage GetChartImage();
    bool HasBeenPainted() const { return m_bPaintedOnce; }

protected:
    // event handlers
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnEraseBkgnd(wxEraseEvent& event);
    virtual void OnSize(wxSizeEvent& event);
    // mouse hooks: each skips the event unless it says otherwise
    virtual void OnMouseMove(wxMouseEvent& event);
    virtual void OnLButtonDown(wxMouseEvent& event);
    virtual void OnLButtonUp(wxMouseEvent& event);
    // Sends a left double click to the chart's mouse listener and series.
    virtual void OnLButtonDblClk(wxMouseEvent& event);
    virtual void OnRButtonDown(wxMouseEvent& event);
    virtual void OnRButtonUp(wxMouseEvent& event);
    // Sends a right double click to the chart's mouse listener and series.
    virtual void OnRButtonDblClk(wxMouseEvent& event);
    // The platform took the mouse away: the button flags and the axis drag end.
    virtual void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    // helpers for the gestures
    // Captures the mouse unless this window holds it already.
    void CaptureChartMouse();
    // Lets the mouse go when this window holds it.
    void ReleaseChartMouse();
    static ChartPoint ToChartPoint(const wxPoint& point) { return ChartPoint{point.x, point.y}; }
    // Draws the zoom rectangle's outline over what is painted (1 pixel, the zoom rectangle colour).
    void DrawZoomRect(wxDC& dc);

private:
    // IChartSurface
    bool SurfaceExists() const override;
    ChartRect GetSurfaceClientRect() const override;
    CChartCanvas* PrepareSurfaceCanvas() override;
    CChartCanvas* GetSurfaceCanvas() override;
    void InvalidateSurface() override;
    void InvalidateSurfaceRects(std::span<const ChartRect> rects) override;
    CChartCanvas* PrepareLayerCanvas(bool& isNew) override;
    void CopyLayerToSurface(std::span<const ChartRect> rects) override;

    void DropMemoryBitmap();
    // Paints the bitmap's pixels within `region` onto the window at once and leaves in `region`
    // what is still to be repainted (the parts under other windows); false when it cannot be done
    // here (the whole region is then to be repainted).
    bool PaintOnWindow(GdkWindow* window, cairo_region_t* region);

    wxBitmap m_memoryBitmap;
    std::unique_ptr<wxMemoryDC> m_pMemoryDC;
    std::unique_ptr<CChartWxCanvas> m_pMemoryCanvas;
    wxBitmap m_layerBitmap;
    std::unique_ptr<wxMemoryDC> m_pLayerDC;
    std::unique_ptr<CChartWxCanvas> m_pLayerCanvas;
    bool m_bIsCreated = false;
    bool m_bPaintedOnce = false;
    bool m_bIsPainting = false;
    int m_nBitmapBuilds = 0;
    ChartPointerShape m_pointerShape = ChartPointerShape::Arrow;

    wxDECLARE_EVENT_TABLE();
};
