#pragma once

#include "chart/chart_color.h"
#include "chart/chart_xy_serie.h"

// Marker shapes of a points serie.
enum class PointShape { Ellipse = 0, Rectangle = 1, Triangle = 2 };

// A serie drawn as one marker per point, filled in the serie colour and outlined in the border
// colour; the concentration standard curve shows its calibration points with it.
// User-interface thread only.
class CChartPointsSerie final : public CChartXYSerie {
public:
    static constexpr int kDefaultPointSizePx = 5;

    explicit CChartPointsSerie(IChartHost* parent);
    ~CChartPointsSerie() override;

    // marker
    void SetPointSize(int widthPx, int heightPx);
    int GetPointWidth() const { return m_nPointWidth; }
    int GetPointHeight() const { return m_nPointHeight; }
    void SetPointType(PointShape shape) { m_shape = shape; }
    PointShape GetPointType() const { return m_shape; }
    void SetBorderColor(ChartColor color) { m_crBorderColor = color; }
    ChartColor GetBorderColor() const { return m_crBorderColor; }
    // The marker rectangle around a pixel: width and height halved (whole pixels) on each side.
    ChartRect GetMarkerRect(ChartPoint center) const;

    // overrides
    [[nodiscard]] bool IsPointOnSerie(ChartPoint point, int& index) const override;
    void DrawLegend(CChartCanvas& canvas, const ChartRect& rect) const override;
    void DrawNewPoints(CChartCanvas& canvas) override;
    void DrawAll(CChartCanvas& canvas) override;

private:
    void DrawShape(CChartCanvas& canvas, const ChartRect& rect) const;
    void DrawMarker(CChartCanvas& canvas, ChartPoint center) const;

    int m_nPointWidth = kDefaultPointSizePx;
    int m_nPointHeight = kDefaultPointSizePx;
    PointShape m_shape = PointShape::Ellipse;
    ChartColor m_crBorderColor = kChartBlack;
};
