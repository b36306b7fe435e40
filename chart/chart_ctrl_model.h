#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_axis.h"
#include "chart/chart_canvas.h"
#include "chart/chart_color.h"
#include "chart/chart_geometry.h"
#include "chart/chart_host.h"
#include "chart/chart_mouse_event.h"
#include "chart/chart_mouse_mode.h"
#include "chart/chart_peak_info.h"
#include "chart/chart_recording_canvas.h"
#include "chart/chart_standard_axis.h"

class CChartCursor;
class CChartDragLineCursor;
class CChartLegend;
class CChartLineSerie;
class CChartPointsSerie;
class CChartSerie;
class CChartTitle;
class IChartMouseListener;
class IChartSurface;

// How a gradient background runs: 0 left to right, 1 top to bottom, 2 left to the middle and
// back, 3 top to the middle and back.
enum class ChartGradientType { LeftToRight = 0, TopToBottom = 1, LeftToMiddleAndBack = 2, TopToMiddleAndBack = 3 };

// The ten serie colours, handed out in this order.
inline constexpr std::array<ChartColor, 10> kSerieColorPalette{
    ChartRgb(255, 0, 0),   ChartRgb(0, 150, 0),   ChartRgb(0, 0, 255),   ChartRgb(255, 128, 0),
    ChartRgb(128, 0, 128), ChartRgb(128, 128, 0), ChartRgb(255, 0, 255), ChartRgb(255, 255, 0),
    ChartRgb(0, 255, 255), ChartRgb(64, 128, 128),
};

// The button-face colour of the classic desktop theme, the back colour until the window sets the
// platform's own.
constexpr ChartColor kChartButtonFaceColor = ChartRgb(240, 240, 240);
// The cursor line is always drawn in this colour, 1 pixel wide.
constexpr ChartColor kChartCursorLineColor = ChartRgb(0, 100, 100);
// The chart is drawn this far inside the window's edge.
constexpr int kChartEdgeInsetPx = 3;
// The key under which the chart keeps its one drag-line cursor.
constexpr unsigned kChartCursorKey = 0;

// The zoom rectangle while the left button drags it: the press point and the current end point.
struct ChartZoomRect {
    ChartPoint press;
    ChartPoint end;

    friend bool operator==(const ChartZoomRect&, const ChartZoomRect&) = default;
};

// The chart control without its window: up to four axes, the series, the legend, the title, the
// cursors and the peak list, the redraw pipeline into the off-screen canvas and its batching
// counter, the serie colour palette, and the mouse-gesture state. The window (CChartCtrl)
// derives from it, supplies the surface (client rectangle, off-screen canvas, repaint) and turns
// its input into calls here; tests drive it with a recording canvas.
//
// Changes are made through the accessors and end in RefreshCtrl, which redraws at once unless
// refreshing is held: a batch of changes is bracketed with EnableRefresh(false) ...
// EnableRefresh(true) and costs one redraw. The model owns its axes, series, cursors, legend and
// title. User-interface thread only.
class CChartCtrlModel : public IChartHost {
public:
    CChartCtrlModel();
    virtual ~CChartCtrlModel();
    CChartCtrlModel(const CChartCtrlModel&) = delete;
    CChartCtrlModel& operator=(const CChartCtrlModel&) = delete;

    // The window that shows the chart; null detaches it (nothing is drawn then).
    void SetSurface(IChartSurface* surface) { m_pSurface = surface; }

    // axes
    // Creates an axis at the position, replacing (and deleting) one that stood there.
    CChartStandardAxis* CreateStandardAxis(ChartAxisPosition position);
    // The axis at a position, or null.
    CChartAxis* GetAxis(ChartAxisPosition position) const;

    // series
    // A line serie (pen width 1, solid, not smoothed, no shadow), added with AddSerie.
    CChartLineSerie* CreateLineSerie();
    // A points serie (5 x 5 pixels, ellipse, black border), added with AddSerie.
    CChartPointsSerie* CreatePointsSerie();
    // Takes a serie created for this chart: gives it the plot rectangle, the next palette colour
    // and the Left and Bottom axes, registers it with both (refreshing their automatic range) and
    // redraws once. Null for a null serie or one whose parent is another chart.
    CChartSerie* AddSerie(std::unique_ptr<CChartSerie> serie);
    // Releases the serie's colour, unregisters it from its axes (refreshing their automatic
    // range), deletes it and redraws once; nothing when no serie has the id.
    void RemoveSerie(unsigned serieId);
    CChartSerie* GetSerie(unsigned serieId) const;
    // The series in ascending id order, the order they are drawn in.
    std::vector<CChartSerie*> GetSeries() const;
    std::size_t GetSerieCount() const { return m_mapSeries.size(); }

    // cursors
    // A drag-line cursor on the Bottom axis, stored under kChartCursorKey in place of one stored
    // there before.
    CChartDragLineCursor* CreateDragLineCursor();
    CChartCursor* GetChartCursor(unsigned key) const;
    // The drag-line cursor under kChartCursorKey, or null.
    CChartDragLineCursor* GetDragLineCursor() const;
    // Every cursor, by key.
    std::vector<CChartCursor*> GetChartCursors() const;

    // legend and title (always present)
    CChartLegend* GetLegend() const { return m_pLegend.get(); }
    CChartTitle* GetTitle() const { return m_pTitle.get(); }

    // redrawing
    // Redraws the whole chart into the off-screen canvas and asks for a repaint; only marks a
    // redraw pending while refreshing is held; nothing while the window does not exist.
    void RefreshCtrl() override;
    // false holds refreshing one level more, true releases one level; when refreshing is allowed
    // again (counter at least 1) and a redraw is pending, it redraws once.
    void EnableRefresh(bool enable) override;
    int GetRefreshCounter() const { return m_nRefreshCounter; }
    bool IsRefreshPending() const { return m_bRefreshPending; }
    // Full redraws done so far.
    int GetRedrawCount() const { return m_nRedrawCount; }
    // How often the window's static layer was drawn anew: when the surface keeps one, a redraw
    // that finds background, title, axes and border as they were draws only the series and what
    // lies over them onto a copy of the layer.
    int GetLayerDrawCount() const { return m_nLayerDrawCount; }
    // Every axis back to its un-zoomed range (Bottom, Left, Top, Right), with one redraw.
    void UndoZoom();
    void RefreshAxesAfterScroll() override;

    // serie colours
    // The first palette colour no serie of this chart holds (the first one when all ten are
    // held), recorded as held.
    ChartColor NextSerieColor();
    // Removes the colour from the held colours: each entry equal to it, scanning from the front,
    // where the entry that moves into a removed entry's place is not looked at.
    void ReleaseSerieColor(ChartColor color);
    const std::vector<ChartColor>& GetUsedColors() const { return m_vecUsedColors; }

    // appearance; the setters that redraw say so
    void SetBackColor(ChartColor color);       // also turns the gradient off; redraws
    ChartColor GetBackColor() const { return m_crBackColor; }
    void SetBorderColor(ChartColor color);     // redraws
    ChartColor GetBorderColor() const { return m_crBorderColor; }
    void SetZoomRectColor(ChartColor color);   // redraws
    ChartColor GetZoomRectColor() const { return m_crZoomRectColor; }
    void SetGradient(bool hasGradient);        // redraws
    bool HasGradient() const { return m_bGradient; }
    void SetGradientColors(ChartColor first, ChartColor second); // redraws
    void SetGradientType(ChartGradientType type); // redraws
    ChartGradientType GetGradientType() const { return m_gradientType; }
    void SetEdgeType(ChartEdgeStyle edge);     // redraws
    ChartEdgeStyle GetEdgeType() const { return m_edgeType; }
    // Sets the back and gradient colours that stand for the platform's button face, without a
    // redraw; the window calls it once on construction.
    void SetDefaultFaceColor(ChartColor color);

    // peak annotations; the views set them after each peak search and then redraw
    void SetPeaks(std::vector<ChartPeakInfo> peaks) { m_vecPeaks = std::move(peaks); }
    const std::vector<ChartPeakInfo>& GetPeaks() const { return m_vecPeaks; }
    void SetPeakDisplay(const ChartPeakDisplay& display) { m_peakDisplay = display; }
    const ChartPeakDisplay& GetPeakDisplay() const { return m_peakDisplay; }

    // print texts (the printout draws them)
    void SetPrintTitle(const std::wstring& title) { m_strPrintTitle = title; }
    const std::wstring& GetPrintTitle() const { return m_strPrintTitle; }
    void SetPrintSubTitle(const std::wstring& notes) { m_strPrintSubTitle = notes; }
    const std::wstring& GetPrintSubTitle() const { return m_strPrintSubTitle; }

    // mouse-gesture state, kept here for the window's handlers
    void SetMouseMode(ChartMouseMode mode) { m_nMouseMode = mode; }
    ChartMouseMode GetMouseMode() const { return m_nMouseMode; }
    void SetZoomEnabled(bool isEnabled) { m_bZoomEnabled = isEnabled; }
    void SetLeftButtonDown(bool isDown) { m_bLMouseDown = isDown; }
    void SetAxisDragActive(bool isActive) { m_bAxisDragActive = isActive; }
    bool IsAxisDragActive() const { return m_bAxisDragActive; }
    void SetPanPoint(ChartPoint point) { m_ptPanStart = point; }
    ChartPoint GetPanPoint() const { return m_ptPanStart; }
    void SetZoomRect(const ChartZoomRect& rect) { m_rectZoomArea = rect; }
    const ChartZoomRect& GetZoomRect() const { return m_rectZoomArea; }
    // Whether the paint draws the zoom rectangle: zoom enabled and the left button down.
    bool IsZoomRectShown() const { return m_bZoomEnabled && m_bLMouseDown; }
    // The zoom rectangle's outline, from the press point round to it again.
    std::array<ChartPoint, 5> GetZoomRectOutline() const;

    // mouse events
    void SetMouseListener(IChartMouseListener* listener) { m_pMouseListener = listener; }
    IChartMouseListener* GetMouseListener() const { return m_pMouseListener; }
    // Tells the mouse listener (when set) about the event in each chart area holding the point
    // (title, legend, Left, Bottom, Right and Top axis band, plot), then offers it to the series
    // in descending id order until one takes it; true when a serie took it.
    bool SendMouseEvent(ChartPoint point, ChartMouseEvent event);

    // drawing, called by RefreshCtrl and by printing
    // Title, legend layout, axes (two passes), plot border, series, point objects, legend entries:
    // DrawChartFrame and then DrawChartData. RefreshCtrl calls the two parts itself when the
    // surface keeps a static layer (the frame goes into the layer, the data over a copy of it).
    virtual void DrawChart(CChartCanvas& canvas, const ChartRect& rect);
    // Title, legend layout, axes (two passes), plot border; lays the plot rectangle out.
    void DrawChartFrame(CChartCanvas& canvas, const ChartRect& rect);
    // Series, point objects and legend entries on the plot laid out by DrawChartFrame.
    void DrawChartData(CChartCanvas& canvas);
    // The back colour (or the gradient) over the rectangle, then the edge around it.
    virtual void DrawBackground(CChartCanvas& canvas, const ChartRect& rect);
    // The cursor line across the plot when the cursor is visible. The line's pixel is first
    // brought in line with the axis as just laid out, unless the line is being dragged.
    void DrawCursorLine(CChartCanvas& canvas);
    // The peak table at the top right of the plot.
    void DrawPeakTable(CChartCanvas& canvas);

    // IChartHost
    ChartRect GetPlottingRect() const override { return m_rcPlot; }
    CChartCanvas* GetMemoryCanvas() override;
    void InvalidateCtrl() override;
    void DrawPeakAnnotations(CChartCanvas& canvas, const CChartSerie& serie) override;

private:
    static constexpr std::array<ChartAxisPosition, kChartAxisPositionCount> kLayoutOrder{
        ChartAxisPosition::Left, ChartAxisPosition::Bottom, ChartAxisPosition::Right, ChartAxisPosition::Top};

    void SetupAxesForLayout(ChartRect& plot, CChartCanvas& canvas, const ChartRect& chartRect, bool isFinalPass);
    // The cursor line, the scroll bars' places and the peak table, drawn over the chart.
    void DrawOverlay(CChartCanvas& canvas);
    // A redraw with the surface's static layer: the background and DrawChartFrame go into the
    // layer when they differ from what it shows; the areas of the off-screen canvas the last data
    // covered (all of it after a change of the layer) are copied back from the layer, and
    // DrawChartData and the overlay are drawn over them; nothing is drawn when they are what the
    // canvas shows already. Returns the parts of the window to repaint (an empty list: nothing),
    // or none for all of it.
    std::optional<std::vector<ChartRect>> DrawLayered(CChartCanvas& canvas, CChartCanvas& layer, bool isNewLayer,
                                                      const ChartRect& client);
    std::vector<const CChartSerie*> GetConstSeries() const;

    IChartSurface* m_pSurface = nullptr;
    std::wstring m_strPrintSubTitle;
    std::wstring m_strPrintTitle;
    std::vector<ChartPeakInfo> m_vecPeaks;
    ChartMouseMode m_nMouseMode = ChartMouseMode::Normal;
    ChartPeakDisplay m_peakDisplay;
    std::vector<ChartColor> m_vecUsedColors;
    int m_nRefreshCounter = 1;
    bool m_bRefreshPending = false;
    bool m_bIsDrawing = false;
    int m_nRedrawCount = 0;
    int m_nLayerDrawCount = 0;
    CChartRecordingCanvas m_layerRecording;  // the static part of the current redraw
    CChartRecordingCanvas m_dataRecording;   // the data and overlay of the current redraw
    std::vector<ChartCanvasOp> m_vecLayerOps;  // what the surface's static layer shows
    std::vector<ChartCanvasOp> m_vecDataOps;   // the data and overlay the off-screen canvas shows
    std::vector<ChartRect> m_vecLastDataAreas;  // what the last data and overlay covered
    bool m_bSurfaceDrawnOn = false;          // the off-screen canvas was handed out since
    bool m_bGradient = false;
    ChartColor m_crGradientColor1 = kChartButtonFaceColor;
    ChartColor m_crGradientColor2 = kChartButtonFaceColor;
    ChartGradientType m_gradientType = ChartGradientType::TopToBottom;
    ChartColor m_crBackColor = kChartButtonFaceColor;
    ChartColor m_crBorderColor = kChartBlack;
    ChartEdgeStyle m_edgeType = ChartEdgeStyle::Raised;
    ChartRect m_rcPlot;
    std::map<unsigned, std::unique_ptr<CChartSerie>> m_mapSeries;
    std::array<std::unique_ptr<CChartAxis>, kChartAxisPositionCount> m_pAxes;
    std::unique_ptr<CChartLegend> m_pLegend;
    std::unique_ptr<CChartTitle> m_pTitle;
    bool m_bAxisDragActive = false;
    ChartPoint m_ptPanStart;
    bool m_bZoomEnabled = true;
    bool m_bLMouseDown = false;
    ChartZoomRect m_rectZoomArea;
    ChartColor m_crZoomRectColor = kChartWhite;
    std::map<unsigned, std::unique_ptr<CChartCursor>> m_mapCursors;
    IChartMouseListener* m_pMouseListener = nullptr;
};
