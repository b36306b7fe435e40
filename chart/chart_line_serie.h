#pragma once

#include <vector>

#include "chart/chart_canvas.h"
#include "chart/chart_xy_serie.h"

// A serie drawn as one polyline through its points, the form of every spectrum and derived
// curve. A full drawing covers the visible points plus one beyond each edge, so the curve runs
// to the plot border, and drops every point that lands on the pixel of the point kept before it.
// User-interface thread only.
class CChartLineSerie final : public CChartXYSerie {
public:
    static constexpr int kDefaultPenWidthPx = 1;

    explicit CChartLineSerie(IChartHost* parent);
    ~CChartLineSerie() override;

    // pen and smoothing
    // Refused (false) for a negative width; 0 is the thinnest line.
    [[nodiscard]] bool SetWidth(int widthPx);
    int GetWidth() const { return m_nPenWidth; }
    void SetPenStyle(ChartPenStyle style) { m_penStyle = style; }
    ChartPenStyle GetPenStyle() const { return m_penStyle; }
    // Draws the curve through all points as a chain of cubic Bezier segments.
    void SetSmooth(bool isSmooth) { m_bSmooth = isSmooth; }
    bool IsSmooth() const { return m_bSmooth; }

    // overrides
    [[nodiscard]] bool IsPointOnSerie(ChartPoint point, int& index) const override;
    void DrawLegend(CChartCanvas& canvas, const ChartRect& rect) const override;
    void DrawNewPoints(CChartCanvas& canvas) override;
    void DrawAll(CChartCanvas& canvas) override;

private:
    // The visible range widened by one point on each side; false when hidden, empty or when it
    // holds a single point.
    bool GetDrawnRange(unsigned& first, unsigned& last) const;
    // Maps points first .. last into m_vecPolyline, dropping NaN points and every point on the
    // pixel of the point kept before it.
    void BuildPolyline(unsigned first, unsigned last);
    template <typename XMap, typename YMap>
    void AppendPolyline(const CChartPointsArray& points, unsigned first, unsigned last, const XMap& xMap,
                        const YMap& yMap);
    ChartPen MakePen(ChartColor color) const;
    void DrawSmooth(CChartCanvas& canvas);

    int m_nPenWidth = kDefaultPenWidthPx;
    ChartPenStyle m_penStyle = ChartPenStyle::Solid;
    bool m_bSmooth = false;
    std::vector<ChartPoint> m_vecPolyline; // reused from drawing to drawing
    std::vector<ChartPoint> m_vecShadow;
};
