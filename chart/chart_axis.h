#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_color.h"
#include "chart/chart_font.h"
#include "chart/chart_geometry.h"
#include "chart/chart_zoom_range.h"

class CChartAxisLabel;
class CChartCanvas;
class CChartGrid;
class CChartScrollBar;
class CChartSerie;
class IChartHost;

// Where an axis stands; Bottom and Top are horizontal, Right and Top secondary (drawn on the far
// side of the plot). Also the index of the chart's four axis slots.
enum class ChartAxisPosition { Left = 0, Bottom = 1, Right = 2, Top = 3 };
constexpr std::size_t kChartAxisPositionCount = 4;

// How an axis finds its range: 0 only through SetMinMax, zoom and pan; 1 over all points of its
// series; 2 over the points inside the other axis' visible range.
enum class AxisAutoMode { Manual = 0, AllPoints = 1, VisiblePoints = 2 };

// The mapping of a continuous axis from values to pixels, as a value: a loop over many points
// keeps it in registers instead of calling the axis for each. One definition of the arithmetic,
// which the axis itself uses too.
struct ChartAxisScreenMap {
    // Added before a pixel offset is floored, so a value that maps exactly onto a pixel boundary
    // is not pushed one pixel back by rounding (ScreenToValue then ValueToScreen gives the pixel
    // back).
    static constexpr double kPixelRounding = 1e-7;

    double lengthPx = 0.0;
    double minValue = 0.0;
    double range = 1.0;  // max - min
    // Half the minimum and half the range: finite for any two finite ends, where max - min or a
    // value's distance from the minimum may overflow.
    double halfMin = 0.0;
    double halfRange = 0.5;
    int startPos = 0;
    int endPos = 0;
    bool isHorizontal = true;
    bool isInverted = false;

    int operator()(double value) const
    {
        double offsetPx = lengthPx * (value - minValue) / range;
        if (!std::isfinite(offsetPx) && std::isfinite(value)) {
            // The distance or its product with the length overflowed (values near the ends of
            // the double range): the same offset from the halves, divided first.
            offsetPx = lengthPx * ((value * 0.5 - halfMin) / halfRange);
        }
        const int offset = ClampPixelOffset(FloorPx(offsetPx + kPixelRounding));
        if (isHorizontal) {
            return isInverted ? endPos - offset : startPos + offset;
        }
        return isInverted ? endPos + offset : startPos - offset;
    }

};

// One axis of a chart: it maps values to pixels in one direction of the plot, keeps the visible
// and the un-zoomed range, lays itself out beside the plot and draws its line, ticks, labels,
// title and grid. The tick arithmetic is left to the concrete axis (CChartStandardAxis).
//
// The chart owns its axes; an axis owns its grid, title and scroll bar and references the series
// attached to it (each serie detaches itself when it goes, and the axis detaches itself from
// its series when it goes first). User-interface thread only.
class CChartAxis {
public:
    CChartAxis();
    virtual ~CChartAxis();
    CChartAxis(const CChartAxis&) = delete;
    CChartAxis& operator=(const CChartAxis&) = delete;

    // creation, by the chart right after construction: sets the parent chart of the axis, its
    // grid and its title, the orientation from the position, and places the scroll bar
    void AttachToChart(IChartHost* parent, ChartAxisPosition position);
    ChartAxisPosition GetPosition() const { return m_position; }
    IChartHost* GetParent() const { return m_pParent; }

    // range
    // Visible and un-zoomed range; refreshes the scroll bar and redraws. min = max is allowed
    // (every value maps to the axis middle); a non-finite value changes nothing.
    void SetMinMax(double minValue, double maxValue);
    double GetMinValue() const { return m_dMinValue; }
    double GetMaxValue() const { return m_dMaxValue; }
    double GetUnzoomMin() const { return m_dUnzoomMin; }
    double GetUnzoomMax() const { return m_dUnzoomMax; }
    // Zoom (rectangle zoom, panning, scrolling): sets the visible range only, raising the
    // maximum to min + the zoom limit when the span is smaller; does nothing while zoom is
    // disabled, while the current range is empty, or for non-finite values. Refreshes the scroll
    // bar, does not redraw.
    virtual void SetZoomMinMax(double minValue, double maxValue);
    // Zooms that also become the range to return to (click, wheel and axis-band zooms): sets the
    // visible and the un-zoomed range, with the same floor on the span, refreshes the scroll bar
    // and redraws. Does nothing for non-finite values.
    void ZoomToRange(double minValue, double maxValue);
    // Sets only the range that UndoZoom returns to (the views keep it at their curve's range, so
    // the Recover command comes back to it); the visible range stays. Nothing redraws. Does
    // nothing for non-finite values.
    void SetUnzoomRange(double minValue, double maxValue);
    // Puts the un-zoomed range back, refreshes the scroll bar and redraws.
    void UndoZoom();
    // Shifts the range by the values between two pixels, so the content follows the pointer.
    virtual void PanAxis(int fromPx, int toPx);
    void SetZoomEnabled(bool isEnabled) { m_bZoomEnabled = isEnabled; }
    bool IsZoomEnabled() const { return m_bZoomEnabled; }
    // The smallest span a zoom leaves; refused (false) unless positive and finite.
    [[nodiscard]] bool SetZoomLimit(double minSpan);
    double GetZoomLimit() const { return m_dZoomLimit; }

    // automatic range
    void SetAutomaticMode(AxisAutoMode mode) { m_autoMode = mode; }
    AxisAutoMode GetAutomaticMode() const { return m_autoMode; }
    // Refreshes the scroll bar; in automatic modes the range (and the un-zoomed range) follow
    // the series, with a redraw when they changed.
    void RefreshAutoAxis();
    // The union of the extremes of the attached series (X on a horizontal axis, Y on a vertical
    // one), 0..0 without series. A first serie without extremes (hidden or empty) leaves 0 in
    // the union.
    void GetSeriesMinMax(double& minValue, double& maxValue) const;
    // The same over the points inside the other axis' visible range.
    void GetVisibleSeriesMinMax(double& minValue, double& maxValue) const;
    void RegisterSerie(CChartSerie* serie);
    void UnregisterSerie(CChartSerie* serie);
    const std::vector<CChartSerie*>& GetSeries() const { return m_vecSeries; }

    // appearance; the setters redraw
    void SetInverted(bool isInverted);
    bool IsInverted() const { return m_bIsInverted; }
    void SetVisible(bool isVisible);
    bool IsVisible() const { return m_bIsVisible; }
    bool IsHorizontal() const { return m_bIsHorizontal; }
    bool IsSecondary() const { return m_bIsSecondary; }
    virtual void SetDiscrete(bool isDiscrete);
    bool IsDiscrete() const { return m_bIsDiscrete; }
    void SetAutoTicks(bool isAutomatic);
    bool IsAutoTicks() const { return m_bAutoTicks; }
    void SetTextColor(ChartColor color);
    ChartColor GetTextColor() const { return m_crTextColor; }
    void SetAxisColor(ChartColor color);
    ChartColor GetAxisColor() const { return m_crAxisColor; }
    void SetFont(int sizeTenthsPt, const std::wstring& face);
    // The tick-label font.
    ChartFont GetFont() const;
    // false: the margin set here is used instead of the one measured from the labels.
    void SetAutoMargin(bool isAutomatic) { m_bAutoMargin = isAutomatic; }
    bool IsAutoMargin() const { return m_bAutoMargin; }
    void SetMargin(int marginPx) { m_nMargin = marginPx; }
    int GetMargin() const { return m_nMargin; }
    CChartGrid* GetGrid() const { return m_pGrid.get(); }
    CChartAxisLabel* GetLabel() const { return m_pAxisLabel.get(); }
    CChartScrollBar* GetScrollBar() const { return m_pScrollBar.get(); }

    // mapping between values and pixels
    // The pixel of a value; the axis middle while min = max.
    int ValueToScreen(double value) const;
    virtual double ScreenToValue(int screenPx) const;
    virtual int ValueToScreenStandard(double value) const;
    // The mapping ValueToScreen makes, for a continuous axis whose min and max differ; none for
    // a discrete axis or an empty range (ValueToScreen then decides point by point).
    std::optional<ChartAxisScreenMap> GetScreenMap() const;
    virtual int ValueToScreenDiscrete(double value) const = 0;
    virtual int GetTickPos(double value) const = 0;

    // ticks
    virtual double GetFirstTickValue() const = 0;
    virtual bool GetNextTickValue(double currentValue, double& nextValue) const = 0;
    virtual std::wstring GetTickLabel(double value) const = 0;
    virtual void RefreshTickIncrement() = 0;
    virtual void RefreshFirstTick() = 0;
    // The values the axis draws ticks for: the first tick and every following one, or the
    // minimum alone while min = max; never more than kMaxTickCount.
    std::vector<double> GetTickValues() const;

    // scrolling (the bookkeeping of the scroll bar)
    virtual void GetScrollbarSteps(int& steps, int& position) const;
    virtual void SetAxisToScrollStep(int previousStep, int currentStep, bool isReversed);
    void CreateScrollBar();
    // Moves the scroll bar along the axis' edge of the chart's plotting rectangle.
    void PlaceScrollBar();
    void RefreshScrollBar();

    // layout and drawing, called by the chart for every redraw
    // Start and end pixel from the plot, and the axis band from the chart rectangle.
    void SetGeometry(const ChartRect& plot, const ChartRect& chart);
    // Measures labels and title and moves the plot edges in so that they fit; returns the
    // margin (0 for a hidden axis, which changes nothing).
    int ReservePlotMargin(ChartRect& plot, CChartCanvas& canvas, const ChartRect& chart);
    // Axis line, tick marks and labels, title and grid; nothing for a hidden axis.
    void Draw(CChartCanvas& canvas);
    // The widest and the tallest label of the ticks whose label lies on the axis.
    ChartSize MaxTickLabelSize(CChartCanvas& canvas) const;
    int GetStartPos() const { return m_nStartPos; }
    int GetEndPos() const { return m_nEndPos; }
    const ChartRect& GetAxisRect() const { return m_rcAxisRect; }
    // Whether a pixel lies between the start and the end pixel (in either order).
    bool IsOnAxis(int screenPx) const;

protected:
    void RequestRefresh() const;

private:
    ChartAxisScreenMap MakeScreenMap() const;
    ChartSize MaxTickLabelSize(CChartCanvas& canvas, const std::vector<double>& tickValues) const;
    // Places and draws the title; returns its size.
    ChartSize DrawAxisTitle(CChartCanvas& canvas, const ChartSize& maxLabelSize) const;

    IChartHost* m_pParent = nullptr;
    ChartAxisPosition m_position = ChartAxisPosition::Bottom;
    bool m_bIsHorizontal = true;
    bool m_bIsInverted = false;
    AxisAutoMode m_autoMode = AxisAutoMode::Manual;
    bool m_bIsVisible = true;
    bool m_bIsSecondary = false;
    double m_dMaxValue = 0.0;
    double m_dMinValue = 0.0;
    double m_dUnzoomMin = 0.0;
    double m_dUnzoomMax = 0.0;
    bool m_bAutoTicks = true;
    bool m_bIsDiscrete = false;
    int m_nStartPos = 0;
    int m_nEndPos = 0;
    ChartRect m_rcAxisRect;
    int m_nFontSize = kChartDefaultFontSizeTenthsPt;
    std::wstring m_strFontName = kChartDefaultFontFace;
    ChartColor m_crTextColor = kChartBlack;
    ChartColor m_crAxisColor = kChartBlack;
    std::unique_ptr<CChartGrid> m_pGrid;
    std::unique_ptr<CChartAxisLabel> m_pAxisLabel;
    std::vector<CChartSerie*> m_vecSeries;
    bool m_bAutoMargin = true;
    int m_nMargin = 0;
    bool m_bZoomEnabled = true;
    double m_dZoomLimit = kDefaultMinZoomRange;
    std::unique_ptr<CChartScrollBar> m_pScrollBar;
};
