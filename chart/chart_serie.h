#pragma once

#include <string>

#include "chart/chart_color.h"
#include "chart/chart_geometry.h"
#include "chart/chart_mouse_event.h"
#include "chart/chart_xy_point.h"

class CChartAxis;
class CChartCanvas;
class IChartHost;

// One plotted data set of a chart: a named, coloured set of points mapped to pixels through a
// horizontal and a vertical axis. This base holds what every serie has (name, colour, shadow,
// visibility, axes, plot rectangle, id) and declares the operations of the concrete series.
//
// The chart owns its series and keeps them by id; ids come from one counter shared by all
// charts of the program, so they are never reused. Axes and chart are only referenced; a serie
// unregisters itself from its axes when it is destroyed. User-interface thread only.
class CChartSerie {
public:
    static constexpr ChartColor kDefaultShadowColor = ChartRgb(150, 150, 150);
    static constexpr int kDefaultShadowDepthPx = 2;

    explicit CChartSerie(IChartHost* parent);
    virtual ~CChartSerie();
    CChartSerie(const CChartSerie&) = delete;
    CChartSerie& operator=(const CChartSerie&) = delete;

    // points and extremes; an extremes query writes its results only when it returns true
    virtual unsigned GetPointsCount() const = 0;
    virtual ChartPoint GetPointScreenCoord(unsigned index) const = 0;
    // false when the serie is hidden or empty
    [[nodiscard]] virtual bool GetSerieYMinMax(double& minValue, double& maxValue) const = 0;
    [[nodiscard]] virtual bool GetSerieXMinMax(double& minValue, double& maxValue) const = 0;
    // Extremes over the visible points: X for a serie ordered by Y, Y for one ordered by X.
    [[nodiscard]] virtual bool GetVisibleXMinMax(double& minValue, double& maxValue) const = 0;
    [[nodiscard]] virtual bool GetVisibleYMinMax(double& minValue, double& maxValue) const = 0;
    // Hit test: true when the pixel is on the serie; index is the point near it, or -1.
    [[nodiscard]] virtual bool IsPointOnSerie(ChartPoint point, int& index) const = 0;
    // The points next to the edges of the visible range, by bisection on the ordering's key.
    [[nodiscard]] virtual bool GetVisiblePoints(unsigned& first, unsigned& last) const = 0;

    // drawing
    virtual void DrawLegend(CChartCanvas& canvas, const ChartRect& rect) const = 0;
    // Draws the points added since the last drawing.
    virtual void DrawNewPoints(CChartCanvas& canvas) = 0;
    // Draws the whole visible part.
    virtual void DrawAll(CChartCanvas& canvas) = 0;
    virtual void DrawPointObjects(CChartCanvas& canvas) const = 0;

    // Passes a mouse event to the serie's mouse listener when the pointer is on the serie;
    // true when the listener was told.
    virtual bool OnMouseEvent(ChartMouseEvent event, ChartPoint point) = 0;
    virtual void SetPointsOrdering(PointsOrdering ordering) = 0;

    // commands
    // Refreshes the automatic range of the horizontal, then the vertical axis, with one redraw.
    void RefreshAutoAxes();
    // Removes every point and point object, then refreshes the automatic axes.
    void ClearSerie();

    // accessors; SetName, SetColor and SetVisible redraw the chart
    void SetName(const std::wstring& name);
    std::wstring GetName() const { return m_strSerieName; }
    void SetColor(ChartColor color);
    ChartColor GetColor() const { return m_crSerieColor; }
    void SetVisible(bool isVisible);
    bool IsVisible() const { return m_bIsVisible; }
    void SetShadow(bool hasShadow) { m_bShadow = hasShadow; }
    bool HasShadow() const { return m_bShadow; }
    void SetShadowColor(ChartColor color) { m_crShadowColor = color; }
    ChartColor GetShadowColor() const { return m_crShadowColor; }
    void SetShadowDepth(int depthPx) { m_nShadowDepth = depthPx; }
    int GetShadowDepth() const { return m_nShadowDepth; }
    // The serie that carries the chart's peak annotations.
    void SetPeakMarker(bool hasPeakMarker) { m_bPeakMarker = hasPeakMarker; }
    bool HasPeakMarker() const { return m_bPeakMarker; }
    void SetPlottingRect(const ChartRect& rect) { m_rcPlotting = rect; }
    const ChartRect& GetPlottingRect() const { return m_rcPlotting; }
    unsigned GetSerieId() const { return m_uSerieId; }
    IChartHost* GetParent() const { return m_pParent; }
    void SetNotifyOnClick(bool isNotified) { m_bNotifyOnClick = isNotified; }
    bool IsNotifiedOnClick() const { return m_bNotifyOnClick; }
    void SetNotifyOnMove(bool isNotified) { m_bNotifyOnMove = isNotified; }
    bool IsNotifiedOnMove() const { return m_bNotifyOnMove; }

    // axes; the chart sets them and registers the serie with them
    void SetVerticalAxis(CChartAxis* axis) { m_pVerticalAxis = axis; }
    CChartAxis* GetVerticalAxis() const { return m_pVerticalAxis; }
    void SetHorizontalAxis(CChartAxis* axis) { m_pHorizontalAxis = axis; }
    CChartAxis* GetHorizontalAxis() const { return m_pHorizontalAxis; }
    // Forgets an axis that is going away.
    void DetachAxis(const CChartAxis* axis);

    // The id the next serie will get; tests set it to start from a known value.
    static unsigned GetNextSerieId();
    static void ResetSerieIdCounter(unsigned nextId = 0);

protected:
    virtual void ClearPoints() = 0;
    void RequestRefresh() const;

private:
    bool m_bPeakMarker = false;
    IChartHost* m_pParent = nullptr;
    CChartAxis* m_pVerticalAxis = nullptr;
    CChartAxis* m_pHorizontalAxis = nullptr;
    std::wstring m_strSerieName;
    bool m_bIsVisible = true;
    bool m_bShadow = false;
    ChartColor m_crSerieColor = kChartBlack;
    ChartColor m_crShadowColor = kDefaultShadowColor;
    int m_nShadowDepth = kDefaultShadowDepthPx;
    ChartRect m_rcPlotting;
    unsigned m_uSerieId = 0;
    bool m_bNotifyOnClick = true;
    bool m_bNotifyOnMove = false;
};
